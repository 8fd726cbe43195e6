#include "stock/UnitFicMovX.h"

#include "core/data/Session.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/text/NumberFormat.h"
#include "core/ui/PeriodRow.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/uMensagem.h"
#include "stock/PayablesReports.h"
#include "stock/StockWindowKit.h"
#include "stock/UnitFicPQui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormFicMovX::TFormFicMovX(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormFicMovX");
    setCaption("Ficha de Movimento");
    setFormSize(640, 420);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    QToolButton* search = nullptr;
    m_supplier = AddSupplierField(fields, 0, "Codigo do  Fornecedor", content, &search);
    fields->addWidget(new QLabel("Periodo", content), 1, 0);
    auto* dates = NewPeriodRow(content, &m_first, &m_last);
    fields->addLayout(dates, 1, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    m_output = new report::OutputChoiceGroup("Opção", content);
    m_output->setObjectName("RadioGroup1");
    layout->addWidget(m_output, 0, Qt::AlignLeft);

    m_progress = NewProgressBar(content);
    layout->addWidget(m_progress);

    m_print = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_print, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(m_print, &QAbstractButton::clicked, this, &TFormFicMovX::SpeedButtonColor14Click);
    connect(search, &QToolButton::clicked, this, &TFormFicMovX::SpeedButton1Click);
    for (QLineEdit* e : {m_supplier, m_first, m_last})
        e->installEventFilter(this);
    m_supplier->setFocus();
}

bool TFormFicMovX::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == m_supplier) {
            m_first->setFocus();
            return true;
        }
        if (watched == m_first) {
            m_last->setFocus();
            return true;
        }
        if (watched == m_last) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormFicMovX::SpeedButton1Click()
{
    const QString code = TFormBuscaFor::Execute(this);
    int c = 0;
    if (!code.isEmpty() && TryParseWholeNumber(code, &c))
        m_supplier->setText(FormatFloat("000000", c));
}

void TFormFicMovX::SpeedButtonColor14Click()
{
    if (!m_print->isEnabled())
        return;
    int supplier = 0;
    if (!payreports::ReadSupplier(m_supplier->text(), &supplier)) {
        ShowMessageForm("ATENÇÃO", payreports::kMsgBadSupplier, "1", "", this);
        m_supplier->setFocus();
        return;
    }
    if (supplier == 0) {
        accept();
        return;
    }
    const payreports::Period period = payreports::ReadPeriod(m_first->text(), m_last->text());
    if (!period.ok) {
        ShowMessageForm("ATENÇÃO", payreports::kMsgBadDates, "1", "", this);
        m_first->setFocus();
        return;
    }

    m_print->setEnabled(false);
    try {
        const payreports::CardQuery q = payreports::SupplierCardQuery(supplier, period.first, period.last);
        auto rows = std::make_shared<report::QueryRows>(q.sql, q.params);
        TFormFicPQui layout(rows);
        layout.periodLine->setText(m_first->text() + " A " + m_last->text());
        layout.supplierCaption->setText(payreports::SupplierLine(supplier));
        layout.companyCaption->setText(Session().CompanyName);
        report::Show(layout, m_output->choice(), this);
    } catch (const std::exception& e) {
        m_print->setEnabled(true);
        ShowMessageForm("ATENÇÃO",
                        report::FailureMessage("Não foi possível emitir a ficha.", payreports::FailureReason(e), e),
                        "1", "", this);
        return;
    }
    accept();
}
