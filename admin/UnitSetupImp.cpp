#include "admin/UnitSetupImp.h"

#include "core/ui/ColumnLimit.h"

#include "admin/PrinterSetup.h"
#include "admin/UnitAjuImp.h"
#include "core/data/Session.h"
#include "core/report/RichCupom.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

TFormSetupImp::TFormSetupImp(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormSetupImp");
    setWindowTitle("Configuração da Impressora");
    setFixedSize(344, 270);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(3);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);

    auto* heading = new QLabel("Porta de Comunicação da Impressora", panel);
    SetBoldFont(heading);
    layout->addWidget(heading);

    auto* mainLabel = new QLabel("Informe porta de comunicação / Impressora Principal", panel);
    mainLabel->setFont(small);
    layout->addWidget(mainLabel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName("Edit1");
    Edit1->setToolTip(QStringList({"Se voce estiver usando Windows XP ou 2000",
                                   "é oprigatorio selecionar a porta de Impressão", "Ex: LPT1   porta local",
                                   "Ex: //servidor/epson   impressora rede",
                                   "Windows 95/98/ME não é necessario configurar"})
                          .join('\n'));
    layout->addWidget(Edit1);
    auto* kitchenLabel = new QLabel("Informe porta de comunicação / Impressora Cozinha", panel);
    kitchenLabel->setFont(small);
    layout->addWidget(kitchenLabel);
    Edit2 = new QLineEdit(panel);
    Edit2->setObjectName("Edit2");
    // Ports or printer queue names, which hold at most 127 characters.
    LimitToLength(Edit1, 127);
    LimitToLength(Edit2, 127);
    layout->addWidget(Edit2);

    // Printer names are spelt as the system spells them, so the fields keep the letter case.
    auto* printers = new QStringListModel(InstalledPrinterNames(), this);
    for (QLineEdit* edit : {Edit1, Edit2}) {
        auto* completer = new QCompleter(printers, edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        edit->setCompleter(completer);
        offerPrinters(edit, completer);
    }

    RadioGroup1 = new QGroupBox("Tipo de Impressora", panel);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setToolTip("Selecione se é Matricial ou Jato de Tinta sua Impressora");
    auto* radios = new QHBoxLayout(RadioGroup1);
    RadioMatricial = new QRadioButton("Matricial", RadioGroup1);
    RadioMatricial->setObjectName("RadioMatricial");
    RadioJato = new QRadioButton("Jato de tinta", RadioGroup1);
    RadioJato->setObjectName("RadioJato");
    radios->addWidget(RadioMatricial);
    radios->addWidget(RadioJato);
    auto* group = new QButtonGroup(this);
    group->addButton(RadioMatricial, 0);
    group->addButton(RadioJato, 1);
    layout->addWidget(RadioGroup1);

    auto* buttons = new QHBoxLayout;
    ButtonAjuda = new QPushButton("Ajuda", panel);
    ButtonAjuda->setObjectName("ButtonAjuda");
    ButtonAjuda->setAutoDefault(false);
    ButtonConfirmar = new QPushButton("Confirmar", panel);
    ButtonConfirmar->setObjectName("ButtonConfirmar");
    ButtonConfirmar->setToolTip("Confirme");
    ButtonConfirmar->setAutoDefault(false);
    buttons->addWidget(ButtonAjuda);
    buttons->addStretch();
    buttons->addWidget(ButtonConfirmar);
    layout->addLayout(buttons);

    const SalonSession& s = Session();
    Edit1->setText(s.PrinterPort);
    Edit2->setText(s.KitchenPrinterPort);
    (PrinterTypeIndex(s.PrinterType) == 0 ? RadioMatricial : RadioJato)->setChecked(true);

    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        // A completion chosen with Enter stays in the field; the next Enter moves on.
        if (Edit1->completer() && Edit1->completer()->popup()->isVisible())
            return;
        ButtonConfirmar->setFocus();
    });
    connect(ButtonAjuda, &QPushButton::clicked, this, [this] {
        TFormAjuImp help(this);
        help.exec();
    });
    connect(ButtonConfirmar, &QPushButton::clicked, this, &TFormSetupImp::confirmar);
}

int TFormSetupImp::typeIndex() const
{
    return RadioJato->isChecked() ? 1 : 0;
}

void TFormSetupImp::offerPrinters(QLineEdit* edit, QCompleter* completer)
{
    QAction* list = edit->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    list->setToolTip("Impressoras instaladas");
    connect(list, &QAction::triggered, edit, [edit, completer] {
        edit->setFocus();
        completer->setCompletionPrefix(QString());
        completer->complete();
    });
}

void TFormSetupImp::confirmar()
{
    const PrinterSetupSave r = SavePrinterSetup(Session(), Edit1->text(), typeIndex(), Edit2->text());
    if (!r.ok) {
        ShowMessageForm("ATENÇÃO", r.message, "1", "1", this);
        return;
    }
    accept();
}
