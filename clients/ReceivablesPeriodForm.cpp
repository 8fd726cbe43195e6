#include "clients/ReceivablesPeriodForm.h"

#include "core/data/Sql.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/text/NumberFormat.h"
#include "core/ui/InputFilters.h"
#include "core/ui/PeriodRow.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RadioGroupBox.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/uMensagem.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QString FailureReason(const std::exception& e)
{
    return QString::fromStdString(e.what()).section('\n', 0, 0);
}

TReceivablesPeriodForm::TReceivablesPeriodForm(const Setup& setup, ClientSearch search, QWidget* parent)
    : TThemedForm(parent), m_setup(setup), m_search(search ? std::move(search) : ClientSearch([](QWidget* p) {
                                                       return TFormBusca::Execute(p);
                                                   }))
{
    setObjectName(setup.objectName);
    setCaption(setup.caption);
    setFormSize(680, setup.statusChoice ? 480 : 430);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    int row = 0;
    if (!setup.clientLabel.isEmpty()) {
        fields->addWidget(new QLabel(setup.clientLabel, content), row, 0);
        m_client = new QLineEdit("0", content);
        m_client->setObjectName("Edit1");
        m_client->setMaximumWidth(110);
        fields->addWidget(m_client, row, 1);
        auto* searchButton = new QToolButton(content);
        searchButton->setObjectName("SpeedButton1");
        searchButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        searchButton->setToolTip("Procurar cliente");
        searchButton->setFocusPolicy(Qt::NoFocus);
        fields->addWidget(searchButton, row, 2, Qt::AlignLeft);
        connect(searchButton, &QToolButton::clicked, this, &TReceivablesPeriodForm::SpeedButton1Click);
        ++row;
    }
    fields->addWidget(new QLabel("Periodo", content), row, 0);
    fields->addLayout(NewPeriodRow(content, &m_first, &m_last), row, 1, 1, 2);
    ++row;
    if (setup.typeChoice) {
        fields->addWidget(new QLabel("Tipo", content), row, 0);
        m_types = new QComboBox(content);
        m_types->setObjectName("ComboBox1");
        m_types->addItems(recreports::TypeItems());
        m_types->setCurrentIndex(0);
        fields->addWidget(m_types, row, 1);
        ++row;
    }
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    auto* options = new QHBoxLayout;
    m_output = new report::OutputChoiceGroup("Opção", content);
    m_output->setObjectName("RadioGroup1");
    options->addWidget(m_output);
    if (setup.statusChoice)
        options->addWidget(NewRadioGroupBox("Opção", "RadioGroup2", {"So em aberto", "Baixados", "Todos"}, 0, false,
                                            content, &m_status));
    layout->addLayout(options);

    m_progress = NewProgressBar(content);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton("&Imprimir", content);
    m_print->setObjectName("BitBtn2");
    auto* back = new QPushButton("&Retornar", content);
    back->setObjectName("BitBtn1");
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(back);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    addCardWidget(content);

    connect(m_print, &QPushButton::clicked, this, &TReceivablesPeriodForm::BitBtn2Click);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    QList<QWidget*> order;
    if (m_client) {
        order << m_client;
        m_client->installEventFilter(this);
    }
    order << m_first << m_last;
    InstallEnterOrder(order, m_print);
    (m_client ? m_client : m_first)->setFocus();
}

recreports::Request TReceivablesPeriodForm::request() const
{
    recreports::Request r;
    r.firstDate = m_first->text();
    r.lastDate = m_last->text();
    if (m_client)
        r.client = QString::number(recreports::ClientOf(m_client->text()));
    if (m_types)
        r.typeItem = m_types->currentText();
    r.status = m_status ? static_cast<recreports::Status>(m_status->checkedId()) : recreports::Status::All;
    return r;
}

bool TReceivablesPeriodForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client) {
        if (event->type() == QEvent::FocusIn) {
            m_entered = watched;
        } else if (m_entered == watched && isVisible() && IsFieldLeft(event)) {
            m_entered = nullptr;
            int code = 0;
            if (m_setup.closesOnBadClient && !TryParseWholeNumber(m_client->text(), &code))
                QTimer::singleShot(0, this, &QDialog::reject);
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TReceivablesPeriodForm::SpeedButton1Click()
{
    const QString code = m_search(this);
    int c = 0;
    if (!code.isEmpty() && TryParseWholeNumber(code, &c))
        m_client->setText(QString::number(c));
    m_client->setFocus();
}

void TReceivablesPeriodForm::BitBtn2Click()
{
    if (!m_print->isEnabled())
        return;
    const recreports::Request r = request();
    const QString refusal = recreports::CheckRequest(r);
    if (!refusal.isEmpty()) {
        ShowMessageForm("ATENÇÃO", refusal, "1", "", this);
        m_first->setFocus();
        return;
    }
    m_print->setEnabled(false);
    m_progress->setValue(0);
    const bool printed = print(r);
    m_print->setEnabled(true);
    if (printed)
        accept();
}
