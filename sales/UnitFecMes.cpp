#include "sales/UnitFecMes.h"

#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"
#include "sales/CashRangeRow.h"
#include "sales/CashResults.h"
#include "core/report/CompanyHeading.h"
#include "sales/UnitFecMesQui2.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormFecMes::TFormFecMes(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormFecMes");
    setCaption("FATURAMENTO POR PERÍODO");
    setWindowTitle("Faturamento por Periodo");
    setFormSize(560, 400);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);

    auto* heading = new QLabel("Fechamento do Caixa - Não Fiscal", content);
    heading->setObjectName("Label1");
    SetBoldFont(heading);
    layout->addWidget(heading);

    auto* range = new QGridLayout;
    const CashRangeRow row = AddCashRangeRow(range, content, "Caixa Numero de", "Label2", "Label3");
    m_first = row.first;
    m_last = row.last;
    layout->addLayout(range);

    m_progress = new QProgressBar(content);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    m_print = NewColorButton("Imprimir", "SpeedButtonColor11", content, 150);
    layout->addWidget(m_print, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(row.pickFirst, &QToolButton::clicked, this, &TFormFecMes::SpeedButton1Click);
    connect(row.pickLast, &QToolButton::clicked, this, &TFormFecMes::SpeedButton2Click);
    connect(m_print, &QAbstractButton::clicked, this, &TFormFecMes::SpeedButtonColor11Click);
    m_first->installEventFilter(this);
    m_last->installEventFilter(this);
    m_first->setFocus();
}

bool TFormFecMes::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_first || watched == m_last) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key)) {
            if (watched == m_first)
                m_last->setFocus();
            else
                SpeedButtonColor11Click();
            return true;
        }
        // Only digits are typed here; every other key (Backspace too) is ignored.
        const QString text = key->text();
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
            return false;
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormFecMes::pickInto(QLineEdit* edit)
{
    edit->setText(PickCashNumber(this));
}

void TFormFecMes::SpeedButton1Click()
{
    pickInto(m_first);
}

void TFormFecMes::SpeedButton2Click()
{
    pickInto(m_last);
}

void TFormFecMes::SpeedButtonColor11Click()
{
    const cashresults::Range range = cashresults::ReadBillingRange(m_first->text(), m_last->text());
    if (!range.ok()) {
        ShowMessageForm("ATENÇÃO", range.error, "1", "", this);
        return;
    }
    m_progress->setValue(0);
    try {
        const auto rows = cashresults::BuildBilling(range, [this](int pct) { m_progress->setValue(pct); });
        const QString notAdded = cashresults::BillingNotAddedMessage(rows);
        if (!notAdded.isEmpty())
            ShowMessageForm("ATENÇÃO", notAdded, "1", "", this);
        TFormFecMesQui2 layout(rows, cashresults::MethodTitles(), ReadCompanyHeading());
        layout.periodLine->setText(cashresults::BillingPeriodLine(m_first->text(), m_last->text()));
        report::Preview(layout, this);
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível mostrar o relatório.\r\n" + e.text(), "1", "", this);
    } catch (const std::runtime_error& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o faturamento.\r\n" + QString::fromStdString(e.what()),
                        "1", "", this);
    }
}
