#include "admin/UnitAjuAcesso.h"

#include "core/data/DatabaseCreator.h"
#include "core/ui/UiFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* line(const QString& text, QWidget* parent, QVBoxLayout* layout, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setFont(ArialFont(15, bold));
    l->setTextFormat(Qt::PlainText);
    layout->addWidget(l);
    return l;
}
}

TFormAjuAcesso::TFormAjuAcesso(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormAjuAcesso");
    setWindowTitle("Ajuda ao Primeiro acesso.");
    setFixedSize(497, 236);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    line("Senha padrão", this, layout, true);
    LabelNome = line("Nome  " + FirstAccessUser(), this, layout);
    LabelNome->setObjectName("LabelNome");
    LabelSenha = line("Senha " + FirstAccessPassword(), this, layout);
    LabelSenha->setObjectName("LabelSenha");
    line("Apos o primeiro acesso,  essa senha pode ser", this, layout);
    line("trocada por outra, utilizando no memu, ", this, layout);
    line("Manutenção de Senha", this, layout);
    line("www.morlest.com.br", this, layout);
    line("suporte@morlest.com.br", this, layout);
    layout->addStretch();

    Button1 = new QPushButton("Fechar", this);
    Button1->setObjectName("Button1");
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}
