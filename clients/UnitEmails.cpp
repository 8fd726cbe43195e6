#include "clients/UnitEmails.h"

#include "clients/ListingWindowKit.h"
#include "clients/MailingLists.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormEmails::TFormEmails(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormEmails");
    setCaption("Gerar endereços de e-mails clientes");
    setWindowTitle(":: Gerar Endereços de E-mails ::");
    setFormSize(760, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(10);
    auto* confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(confirm, 0, Qt::AlignLeft);
    auto* hint = new QLabel("Deve copiar e colar no seu programa de e-mails os endereços", content);
    hint->setObjectName("Label1");
    layout->addWidget(hint);
    Memo1 = new QPlainTextEdit(content);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    addCardWidget(content, 1);

    connect(confirm, &QAbstractButton::clicked, this, &TFormEmails::SpeedButtonColor14Click);
    Memo1->clear();
}

void TFormEmails::SpeedButtonColor14Click()
{
    Memo1->clear();
    const bool done = listingkit::RunReport(this, [&] {
        for (const QString& line : mailing::ClientEmailLines())
            Memo1->appendPlainText(line);
    });
    if (done)
        ShowMessageForm("ATENÇÃO", " Final do relatório....  ", "1", "", this);
}

void OpenFormEmails(QWidget* parent)
{
    TFormEmails f(parent);
    f.exec();
}
