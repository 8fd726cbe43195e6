#include "admin/UnitAjuImp.h"

#include "core/data/Session.h"
#include "core/ui/Pictures.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const char* const kHelpText[] = {
    "CONFIGURAÇÃO DA IMPRESSORA(S)",
    "",
    "-- Impressora Principal",
    "   Normalmente ligada na porta LPT1.",
    "-- Impressora Cozinha",
    "   Normalmente ligada na porta LPT2.",
    "",
    "Qualquer uma delas pode ser também uma impressora da rede, informada pelo seu endereço na rede.",
    "",
    "- COMO CONFIGURAR A IMPRESSORA PELA USB ",
    "",
    "A impressão das comandas e cupons foi projetada para impressoras matriciais. Para usar uma impressora "
    "ligada na USB, compartilhe a impressora no Windows com o nome de compartilhamento HP.",
    "",
    "- COMO TRABALHAR COM IMPRESSORA NA REDE",
    "",
    "Descubra o nome do computador onde a impressora está compartilhada e digite, nesta tela de configuração "
    "da impressora, no lugar de LPT1: duas barras invertidas, o nome do computador, uma barra invertida e o "
    "nome do compartilhamento.",
    "   Ex: \\\\CAIXA\\HP",
};
}

QString TFormAjuImp::designCaption()
{
    return QStringLiteral("Configuração da Impressora");
}

TFormAjuImp::TFormAjuImp(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormAjuImp");
    setWindowTitle("Ajuda na Configuração da Impressora");
    setFixedSize(544, 394);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QFrame(this);
    header->setObjectName("Panel1");
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    header->setFixedHeight(90);
    auto* headerLayout = new QHBoxLayout(header);
    Label1 = new QLabel(designCaption(), header);
    Label1->setObjectName("Label1");
    SetBoldFont(Label1, 2);
    Label1->setWordWrap(true);
    Image1 = new QLabel(header);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(120, 80);
    Image1->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(Label1, 1);
    headerLayout->addWidget(Image1);
    layout->addWidget(header);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    QStringList text;
    for (const char* line : kHelpText)
        text << QString::fromUtf8(line);
    Memo1->setPlainText(text.join('\n'));
    layout->addWidget(Memo1, 1);

    ButtonRetornar = new QPushButton("Retornar", this);
    ButtonRetornar->setObjectName("ButtonRetornar");
    layout->addWidget(ButtonRetornar, 0, Qt::AlignRight);
    connect(ButtonRetornar, &QPushButton::clicked, this, &QDialog::accept);

    const SalonSession& s = Session();
    if (!s.PrinterHelpPicture.isEmpty()) {
        const QPixmap picture = LoadPicture(s.PrinterHelpPicture);
        if (picture.isNull()) {
            // Without its picture the header keeps its own text.
            ShowPlatformWarning("Não foi possível abrir a imagem\n" + s.PrinterHelpPicture, parent);
            return;
        }
        Image1->setPixmap(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    Label1->setText(s.PrinterHelpCaption.isEmpty() ? designCaption() : s.PrinterHelpCaption);
}
