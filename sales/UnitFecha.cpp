#include "sales/UnitFecha.h"

#include "core/data/Session.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/OutputTextReport.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"
#include "sales/CashClosingReport.h"
#include "sales/CashRangeRow.h"
#include "sales/CashRegister.h"
#include "core/report/CompanyHeading.h"
#include "sales/TicketSettings.h"
#include "sales/UnitFecQui80.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QRadioButton* radio(const QString& caption, const QString& name, QWidget* parent, QVBoxLayout* layout)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    layout->addWidget(r);
    return r;
}

}  // namespace

TFormFecha::TFormFecha(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormFecha");
    setCaption("Relatório Fechamento do Caixa");
    setWindowTitle("Fechamento do Caixa");
    setFormSize(560, 520);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);

    auto* title = new QLabel("Movimento do  Caixa - Não Fiscal", content);
    title->setObjectName("Label1");
    SetBoldFont(title);
    layout->addWidget(title);

    auto* numberRow = new QHBoxLayout;
    auto* numberLabel = new QLabel("Numero do caixa", content);
    numberLabel->setObjectName("Label2");
    m_number = new QLineEdit(content);
    m_number->setObjectName("Edit1");
    numberLabel->setBuddy(m_number);
    // Pasted text obeys the same rule as typed keys.
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_number));
    m_pick = new QToolButton(content);
    m_pick->setObjectName("SpeedButton1");
    m_pick->setText("...");
    m_pick->setToolTip("Escolher o caixa");
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(m_pick);
    layout->addLayout(numberRow);

    auto* types = new QGroupBox("| Tipos de Relatorios |", content);
    types->setObjectName("RadioGroup1");
    auto* tl = new QVBoxLayout(types);
    m_summary = radio("1 - Resumido 40 (Mini Impressora)", "RadioButtonResumido", types, tl);
    m_complete = radio("2 - Completo  80 Colulas  (jato de tinta)", "RadioButtonCompleto", types, tl);
    m_summary->setChecked(true);
    layout->addWidget(types);

    auto* output = new QGroupBox("Opção de Impressão", content);
    output->setObjectName("RadioGroup2");
    auto* ol = new QVBoxLayout(output);
    m_view = radio("Visualizar", "RadioButtonVisualizar", output, ol);
    m_print = radio("Imprimir", "RadioButtonImprimir", output, ol);
    m_view->setChecked(true);
    layout->addWidget(output);

    m_printButton = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_printButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(m_pick, &QToolButton::clicked, this, &TFormFecha::SpeedButton1Click);
    connect(m_printButton, &QAbstractButton::clicked, this, &TFormFecha::SpeedButtonColor14Click);
    m_number->installEventFilter(this);

    // The number starts with the open register (0 when closed); one that could not be read
    // is left for the user to type, not shown as closed.
    try {
        m_number->setText(QString::number(cash::ReadState().openNumber));
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível ler o caixa.\r\n" + e.text());
    }
    m_number->setFocus();
}

void TFormFecha::showMessage(const QString& text)
{
    ShowMessageForm("ATENÇÃO", text, "1", "", this);
}

void TFormFecha::SpeedButton1Click()
{
    m_number->setText(PickCashNumber(this));
}

void TFormFecha::SpeedButtonColor14Click()
{
    const int n = cashreport::CashNumberFromText(m_number->text());
    if (m_complete->isChecked())
        previewForm(n);
    else
        printText(n);
}

void TFormFecha::printText(int cashNumber)
{
    cashreport::CashClosing closing;
    try {
        closing = cashreport::ReadCashClosing(cashNumber);
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível ler o movimento do caixa.\r\n" + e.text());
        return;
    }
    if (!closing.notAdded.isEmpty())
        showMessage(cashreport::NotAddedMessage(closing));

    const SalonSession& s = Session();
    cashreport::TextHeading heading;
    heading.normalCode = s.PrintNormalCode;
    heading.companyName = s.CompanyName;
    heading.companyAddress = s.CompanyAddress;
    heading.companyCity = s.CompanyCity;
    heading.companyState = s.CompanyState;

    // The settings are read at every print, so a changed printer applies at once.
    TicketSettings settings;
    const bool haveSettings = settings.load();
    m_richCupom.clear();
    m_richCupom.setDocumentName(QStringLiteral("o fechamento do caixa"));
    m_richCupom.setFontSize(haveSettings ? settings.fontSize() : 7);
    for (const QString& line : cashreport::ClosingTextLines(closing, heading))
        m_richCupom.add(line);
    const QString destination = m_view->isChecked() ? TicketSettings::kPreview
                                : haveSettings      ? settings.line(TicketSettings::Printer)
                                                    : QString();
    try {
        OutputTextReport(m_richCupom, destination, this);
    } catch (const PrintError& e) {
        showMessage(e.text());
    }
}

void TFormFecha::previewForm(int cashNumber)
{
    cashreport::CashClosing closing;
    std::vector<cashreport::SoldItem> items;
    CompanyHeading company;
    try {
        closing = cashreport::ReadCashClosing(cashNumber);
        items = cashreport::ReadSoldItems(cashNumber);
        company = ReadCompanyHeading();
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível ler o movimento do caixa.\r\n" + e.text());
        return;
    }
    if (!closing.notAdded.isEmpty())
        showMessage(cashreport::NotAddedMessage(closing));
    TFormfecQui80 form(closing, std::move(items), company);
    try {
        report::Preview(form, this);
    } catch (const report::ReportError& e) {
        showMessage(e.text());
    }
}

bool TFormFecha::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key)) {
            SpeedButtonColor14Click();
            return true;
        }
        // Only the digits are typed; every other character, backspace included, is ignored.
        // Keys that type no character (arrows, Delete) keep their work.
        const QString typed = key->text();
        if (key->key() != Qt::Key_Delete && !typed.isEmpty() &&
            !(typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9'))
            return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormFecha(QWidget* parent)
{
    TFormFecha f(parent);
    f.exec();
}
