#include "sales/UnitSetCom.h"

#include "core/ui/ColumnLimit.h"

#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/TransparentPanel.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>

TFormSetCom::TFormSetCom(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormSetCom");
    setCaption("Setup da Comanda");
    setFormSize(620, 520);
    picturePanel()->hide();

    auto* layout = cardLayout();
    layout->setContentsMargins(24, 16, 24, 16);
    auto* heading = new QLabel("| Configuração do Cupom / Pagamento ", card());
    SetBoldFont(heading);
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    ComboBoxImpressora = new QComboBox(card());
    ComboBoxImpressora->setObjectName("ComboBoxImpressora");
    ComboBoxImpressora->setEditable(true);
    ComboBoxImpressora->addItems(QPrinterInfo::availablePrinterNames());
    ComboBoxImpressora->addItems({TicketSettings::kNoPrint, TicketSettings::kPreview});
    ComboBoxFonte = new QComboBox(card());
    ComboBoxFonte->setObjectName("ComboBoxFonte");
    ComboBoxFonte->setEditable(true);
    ComboBoxFonte->addItems(TicketSettings::fontSizes());
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(card());
        e->setObjectName(name);
        installUpperCaseFilter(e);
        return e;
    };
    EditGaveta = edit("EditGaveta");
    EditAvanco = edit("EditAvanco");
    EditImprimir = edit("EditImprimir");
    EditMensagem1 = edit("EditMensagem1");
    EditMensagem2 = edit("EditMensagem2");
    // "S" or "N".
    LimitToLength(EditGaveta, 1);
    LimitToLength(EditImprimir, 1);
    // A printer's queue name holds at most 127 characters.
    LimitToLength(ComboBoxImpressora->lineEdit(), 127);
    form->addRow("Tipo de Impressora -", ComboBoxImpressora);
    form->addRow("Tamanho da fonte", ComboBoxFonte);
    form->addRow("Utiliza Gaveta Confirme (S/N)", EditGaveta);
    form->addRow("Avanço do Papel  (numero de Linhas / Padrão 7 linhas) ", EditAvanco);
    form->addRow("Imprimir Cupom / Pagamento Serviço  S/N", EditImprimir);
    form->addRow(new QLabel("| Mensagem Cupom  |", card()));
    form->addRow(EditMensagem1);
    form->addRow(EditMensagem2);
    layout->addLayout(form);
    layout->addStretch(1);

    SpeedButtonColor14 = new TSpeedButtonColor1("Confirme ", card());
    SpeedButtonColor14->setObjectName("SpeedButtonColor14");
    SpeedButtonColor14->setMinimumSize(140, 40);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignRight);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormSetCom::SpeedButtonColor14Click);

    setTabOrder(ComboBoxImpressora, ComboBoxFonte);
    setTabOrder(ComboBoxFonte, EditGaveta);
    setTabOrder(EditGaveta, EditAvanco);
    setTabOrder(EditAvanco, EditImprimir);
    setTabOrder(EditImprimir, EditMensagem1);
    setTabOrder(EditMensagem1, EditMensagem2);
    enableEnterAsTab();
    SetEnterPresses(EditMensagem2, SpeedButtonColor14);
    EditImprimir->installEventFilter(this);

    // A missing file leaves the defaults; the printer list starts empty then.
    m_settings.load();
    ComboBoxImpressora->setCurrentText(m_settings.line(TicketSettings::Printer));
    ComboBoxFonte->setCurrentText(m_settings.line(TicketSettings::FontSize));
    EditGaveta->setText(m_settings.line(TicketSettings::UseDrawer));
    EditAvanco->setText(m_settings.line(TicketSettings::PaperFeed));
    EditImprimir->setText(m_settings.line(TicketSettings::PrintReceipt));
    EditMensagem1->setText(m_settings.line(TicketSettings::Message1));
    EditMensagem2->setText(m_settings.line(TicketSettings::Message2));
    ComboBoxImpressora->setFocus();
}

void TFormSetCom::EditImprimirExit()
{
    EditImprimir->setText(TicketSettings::yesNoOrYes(EditImprimir->text()));
}

void TFormSetCom::fieldsToSettings()
{
    // "Confirme " takes no focus, so the field's rule is applied here too.
    EditImprimirExit();
    m_settings.setLine(TicketSettings::Printer, ComboBoxImpressora->currentText());
    m_settings.setLine(TicketSettings::FontSize, ComboBoxFonte->currentText());
    m_settings.setLine(TicketSettings::UseDrawer, EditGaveta->text());
    m_settings.setLine(TicketSettings::PaperFeed, EditAvanco->text());
    m_settings.setLine(TicketSettings::PrintReceipt, EditImprimir->text());
    m_settings.setLine(TicketSettings::Message1, EditMensagem1->text());
    m_settings.setLine(TicketSettings::Message2, EditMensagem2->text());
}

void TFormSetCom::SpeedButtonColor14Click()
{
    fieldsToSettings();
    QString error;
    if (!m_settings.save(&error)) {
        ShowMessageForm("ATENÇÃO", "Não foi possível gravar " + TicketSettings::filePath() + ": " + error, "1", "1",
                        this);
        return;
    }
    EditAvanco->setText(m_settings.line(TicketSettings::PaperFeed));
    accept();
}

bool TFormSetCom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditImprimir && event->type() == QEvent::FocusOut)
        EditImprimirExit();
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormSetCom(QWidget* parent)
{
    TFormSetCom f(parent);
    f.exec();
}
