/*
 * Runs the small "Apura Resultado" window: the user gives a first and last register number, typed
 * or picked through TFormVerCaixa, and prints. Printing checks the range with
 * cashresults::ReadResultRange, queries the rows with ResultSql and ResultParams, lays them out in
 * TFormApuQui, fills its range line and previews it. The window closes with accept only after a
 * preview that threw nothing.
 */
#include "sales/UnitApura.h"

#include "core/data/Session.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/uMensagem.h"
#include "sales/CashRangeRow.h"
#include "sales/CashResults.h"
#include "core/report/CompanyHeading.h"
#include "sales/UnitApuQui.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormApura::TFormApura(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormApura");
    setWindowTitle("Apura Resultado");
    setFixedSize(460, 220);

    auto* layout = new QVBoxLayout(this);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* range = new QGridLayout(bevel);
    // The helper creates the two number fields and their picker buttons inside the bevel's grid.
    const CashRangeRow row = AddCashRangeRow(range, bevel, "Caixa de numeros ", "Label1", "Label2");
    m_first = row.first;
    m_last = row.last;
    layout->addWidget(bevel, 1);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton("&Imprimir", this);
    m_print->setObjectName("BitBtn1");
    auto* back = new QPushButton("&Retornar", this);
    back->setObjectName("BitBtn2");
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(row.pickFirst, &QToolButton::clicked, this, &TFormApura::SpeedButton1Click);
    connect(row.pickLast, &QToolButton::clicked, this, &TFormApura::SpeedButton2Click);
    connect(m_print, &QPushButton::clicked, this, &TFormApura::BitBtn1Click);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    m_first->installEventFilter(this);
    m_last->installEventFilter(this);
    m_first->setFocus();
}

bool TFormApura::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves from the first number to the last and from there to "&Imprimir"; returning true
    // keeps the key from reaching the dialog.
    if ((watched == m_first || watched == m_last) && IsEnterPress(event)) {
        if (watched == m_first)
            m_last->setFocus();
        else
            m_print->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormApura::pickInto(QLineEdit* edit)
{
    // The shared code is cleared first, so a picker that sets nothing empties the field instead of
    // leaving a stale code in it.
    Session().SelectedCode.clear();
    TFormVerCaixa::Execute(this);
    edit->setText(Session().SelectedCode);
}

void TFormApura::SpeedButton1Click()
{
    pickInto(m_first);
}

void TFormApura::SpeedButton2Click()
{
    pickInto(m_last);
}

void TFormApura::BitBtn1Click()
{
    int first = 0, last = 0;
    // Invalid or empty numbers stop here and the window stays open for correction.
    if (!cashresults::ReadResultRange(m_first->text(), m_last->text(), &first, &last))
        return;
    try {
        // The query rows are shared with the layout, which reads them during the preview.
        auto rows = std::make_shared<report::QueryRows>(cashresults::ResultSql(),
                                                        cashresults::ResultParams(first, last));
        TFormApuQui layout(rows, ReadCompanyHeading());
        // The range line shows the trimmed texts as typed, not the parsed numbers.
        layout.rangeLine->setText(
            cashresults::ResultRangeLine(m_first->text().trimmed(), m_last->text().trimmed()));
        report::Preview(layout, this);
    } catch (const std::exception&) {
        // Any std::exception from the query, the layout or the preview gets the same report-error
        // message and keeps the window open.
        ShowMessageForm("ATENÇÃO", cashresults::kMsgReportError, "1", "", this);
        return;
    }
    // Reached only after the preview returned without throwing.
    accept();
}
