#include "admin/UnitSetuprede.h"

#include "core/ui/ColumnLimit.h"

#include "admin/NetworkSetup.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

TFormSetupRede::TFormSetupRede(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormSetupRede");
    setCaption("Configura Rede");
    setWindowTitle("..::  Setup da Rede::..");
    setFormSize(428, 371);
    QWidget* c = card();

    auto* box = new QGroupBox("Informe o Endereco IP do Servidor", c);
    box->setObjectName("GroupBox1");
    box->setGeometry(10, 20, 348, 62);
    auto* label = new QLabel("Endereco IP", box);
    label->setGeometry(12, 26, 90, 24);
    Edit1 = new QLineEdit(box);
    Edit1->setObjectName("Edit1");
    // The start-up reads a dotted address, with the server's port after a "/" when it is not
    // 3050 ("192.168.0.10/3051"); it drops a host name, so "Confirme " refuses one, and writes
    // the address trimmed. The limit is generous only so that blanks typed around it fit.
    LimitToLength(Edit1, 255);
    Edit1->setGeometry(104, 24, 230, 26);

    Memo1 = new QTextEdit(c);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setGeometry(10, 88, 348, 108);
    Memo1->setPlainText(QStringList({"=======   SOMENTE NO SERVIDOR  =======", "Se esse computador for o SERVIDOR",
                                     "- Não esquecer de instalar o Firebird",
                                     "- Abrir a porte no FIREWALL do windows 3050", "- Excluir os arquivos na pasta",
                                     "  C:\\Morlest\\varar", "     - aliases.conf,  firebird.conf ,  gds32.dll"})
                            .join('\n'));
    useCardColour(Memo1);

    SpeedButtonColor1 = new TSpeedButtonColor1("Confirme ", c);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setGeometry(224, 204, 134, 40);

    Edit1->setText(InitialServerAddress());
    enableEnterAsTab();
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormSetupRede::confirme);
}

void TFormSetupRede::confirme()
{
    const ServerAddressSave r = SaveServerAddress(Edit1->text());
    if (!r.restartRequired()) {
        ShowMessageForm("ATENÇÃO", r.message, "1", "1", this);
        Edit1->setFocus();
        return;
    }
    ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
    m_restart = true;
    accept();
}
