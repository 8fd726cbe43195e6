#include "stock/PayablesPeriodForm.h"

#include "core/data/Session.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/text/NumberFormat.h"
#include "core/ui/PeriodRow.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RadioGroupBox.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/uMensagem.h"
#include "core/ui/ColumnLimit.h"
#include "stock/StockWindowKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TPayablesPeriodForm::TPayablesPeriodForm(const Setup& setup, QWidget* parent) : TThemedForm(parent), m_setup(setup)
{
    setObjectName(setup.objectName);
    setCaption(setup.caption);
    setFormSize(680, setup.statusChoice ? 500 : 450);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* heading = new QLabel(setup.heading, content);
    heading->setObjectName("Label1");
    SetBoldFont(heading, 2);
    layout->addWidget(heading, 0, Qt::AlignHCenter);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    int row = 0;
    if (!setup.supplierLabel.isEmpty()) {
        QToolButton* search = nullptr;
        m_supplier = AddSupplierField(fields, row, setup.supplierLabel, content, &search);
        connect(search, &QToolButton::clicked, this, &TPayablesPeriodForm::SpeedButton1Click);
        ++row;
    }
    fields->addWidget(new QLabel("Periodo", content), row, 0);
    auto* dates = NewPeriodRow(content, &m_first, &m_last);
    fields->addLayout(dates, row, 1, 1, 2);
    ++row;
    if (setup.supplierLabel.isEmpty()) {
        fields->addWidget(new QLabel("Tipo", content), row, 0);
        m_types = new QComboBox(content);
        m_types->setObjectName("ComboBox1");
        m_types->setEditable(true);
        m_types->setInsertPolicy(QComboBox::NoInsert);
        fields->addWidget(m_types, row, 1, 1, 2);
        ++row;
    }
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    auto* options = new QHBoxLayout;
    m_output = new report::OutputChoiceGroup("Opção", content);
    m_output->setObjectName("RadioGroup1");
    options->addWidget(m_output);
    if (setup.statusChoice) {
        auto* box = NewRadioGroupBox("Opção", "RadioGroup2", {"So em aberto", "Baixados", "Todos"}, 0, false, content,
                                     &m_status);
        options->addWidget(box);
    }
    layout->addLayout(options);

    m_progress = NewProgressBar(content);
    layout->addWidget(m_progress);

    m_confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_confirm, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(m_confirm, &QAbstractButton::clicked, this, &TPayablesPeriodForm::SpeedButtonColor14Click);
    for (QWidget* w : {static_cast<QWidget*>(m_supplier), static_cast<QWidget*>(m_first),
                       static_cast<QWidget*>(m_last), static_cast<QWidget*>(m_types)})
        if (w)
            w->installEventFilter(this);

    Tabela->TabBalancete.clear();
    if (m_types) {
        try {
            m_types->addItems(payreports::TypeItems());
        } catch (const DatabaseError& e) {
            m_types->addItem(payreports::kAllTypes);
            ShowMessageForm("ATENÇÃO", "Não foi possível ler os tipos de baixa.\r\n" + ShortReason(e), "1", "",
                            this);
        }
        LimitToLongestItem(m_types, {payreports::kTypePrompt});
        m_types->setCurrentIndex(0);
    }
    (m_supplier ? m_supplier : m_first)->setFocus();
}

TPayablesPeriodForm::~TPayablesPeriodForm()
{
    Tabela->TabBalancete.clear();
}

payreports::Request TPayablesPeriodForm::request() const
{
    payreports::Request r;
    r.kind = m_setup.kind;
    r.firstDate = m_first->text();
    r.lastDate = m_last->text();
    if (m_supplier)
        r.supplier = m_supplier->text().trimmed();
    if (m_types)
        r.typeItem = m_types->currentText();
    if (m_status)
        r.status = static_cast<payreports::Status>(m_status->checkedId());
    return r;
}

bool TPayablesPeriodForm::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        QWidget* next = nullptr;
        if (watched == m_supplier)
            next = m_first;
        else if (watched == m_first)
            next = m_last;
        else if (watched == m_last)
            next = m_types;
        if (next) {
            next->setFocus();
        } else if (watched == m_last || watched == m_types) {
            SpeedButtonColor14Click();
        } else {
            return TThemedForm::eventFilter(watched, event);
        }
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TPayablesPeriodForm::SpeedButton1Click()
{
    const QString code = TFormBuscaFor::Execute(this);
    int c = 0;
    if (!code.isEmpty() && TryParseWholeNumber(code, &c)) {
        m_supplier->setText(m_setup.supplierUnformatted ? QString::number(c) : FormatFloat("000000", c));
        if (m_setup.supplierUnformatted)
            m_supplier->setFocus();
    }
}

void TPayablesPeriodForm::SpeedButtonColor14Click()
{
    if (!m_confirm->isEnabled())
        return;
    // A supplier code that is not a number is read as "0", every supplier, and shown so.
    if (m_supplier)
        m_supplier->setText(payreports::SupplierFieldText(m_supplier->text()));
    const payreports::Request r = request();
    const QString refusal = payreports::CheckRequest(r);
    if (!refusal.isEmpty()) {
        ShowMessageForm("ATENÇÃO", refusal, "1", "", this);
        if (refusal == payreports::kMsgBadDates)
            m_first->setFocus();
        else if (m_types)
            m_types->setFocus();
        return;
    }

    m_confirm->setEnabled(false);
    m_progress->setValue(0);
    try {
        payreports::StageTitles(r, Tabela->TabBalancete);
        m_progress->setValue(100);
        auto rows = std::make_shared<report::BalanceteRows>(Tabela->TabBalancete);
        std::unique_ptr<report::Layout> layout =
            m_setup.makeLayout(rows, payreports::PeriodText(r), Session().CompanyName);
        report::Show(*layout, m_output->choice(), this);
    } catch (const std::exception& e) {
        m_confirm->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível emitir o relatório.", payreports::FailureReason(e), e), "1", "", this);
        return;
    }
    m_confirm->setEnabled(true);
    if (!m_setup.staysOpen)
        accept();
}
