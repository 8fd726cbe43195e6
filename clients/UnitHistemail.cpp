#include "clients/UnitHistemail.h"

#include "clients/ClientReturns.h"
#include "clients/ListingWindowKit.h"
#include "clients/MailingLists.h"
#include "core/text/Dates.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormHistemail::TFormHistemail(QWidget* parent) : TSalonDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormHistemail");
    setWindowTitle("::  Gerar E-mails (endereços) ::");
    // Fixed colours of its own, whatever the colour scheme.
    setStyleSheet("TFormHistemail { background: #F4F1EA; } QLabel#LabelTitle { color: white; background: #3D516B; }");
    setFixedSize(640, 460);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    auto* title = new QLabel("Gerar Email", this);
    title->setObjectName("LabelTitle");
    title->setFont(ArialFont(21, true));
    title->setContentsMargins(20, 12, 20, 12);
    layout->addWidget(title);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 8, 24, 0);
    body->setSpacing(10);
    auto* heading = new QLabel("Informe o período de retorno", this);
    heading->setObjectName("Label1");
    SetBoldFont(heading);
    body->addWidget(heading);
    auto* period = new QHBoxLayout;
    auto* periodCaption = new QLabel("Periodo", this);
    periodCaption->setObjectName("Label2");
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName("MaskEdit1");
    SetDateMask(MaskEdit1);
    auto* to = new QLabel("a", this);
    to->setObjectName("Label3");
    MaskEdit2 = new QLineEdit(this);
    MaskEdit2->setObjectName("MaskEdit2");
    SetDateMask(MaskEdit2);
    period->addWidget(periodCaption);
    period->addWidget(MaskEdit1);
    period->addWidget(to);
    period->addWidget(MaskEdit2);
    period->addStretch(1);
    body->addLayout(period);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    body->addWidget(Memo1, 1);
    auto* hint = new QLabel("Tecla Ctrl C nos endereços de emails e cole no seu webmail", this);
    hint->setObjectName("Label4");
    body->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton("&Retorno", this);
    back->setObjectName("BitBtn2");
    auto* confirm = new QPushButton("&Confirme", this);
    confirm->setObjectName("BitBtn1");
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(confirm);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    InstallEnterOrder({MaskEdit1, MaskEdit2}, confirm);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &TFormHistemail::BitBtn1Click);
    Memo1->clear();
    MaskEdit1->setFocus();
}

void TFormHistemail::BitBtn1Click()
{
    // Dates that do not convert are refused here, as the return labels refuse them.
    const QDate first = ParseDate(MaskEdit1->text());
    const QDate last = ParseDate(MaskEdit2->text());
    if (!first.isValid() || !last.isValid()) {
        ShowPlatformMessage(returns::kMsgBadDate, this);
        return;
    }
    Memo1->clear();
    listingkit::RunReport(this, [&] { Memo1->appendPlainText(mailing::ReturnEmailLine(first, last)); });
}

void OpenFormHistemail(QWidget* parent)
{
    TFormHistemail f(parent);
    f.exec();
}
