#include "clients/UnitHistEtiq.h"

#include "clients/BandHeightField.h"
#include "clients/ClientReturns.h"
#include "clients/ListingWindowKit.h"
#include "clients/MailingLists.h"
#include "clients/UnitHisEtiQui.h"
#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormHistEtiq::TFormHistEtiq(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormHistEtiq");
    setCaption("Gerar Etiquetas");
    setWindowTitle("::  Gera Etiquetas ::");
    setFormSize(620, 400);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(listingkit::Heading("Informe o período de retorno", "Label1", content));
    auto* grid = new QGridLayout;
    auto* period = new QLabel("Periodo", content);
    period->setObjectName("Label2");
    MaskEdit1 = new QLineEdit(content);
    MaskEdit1->setObjectName("MaskEdit1");
    SetDateMask(MaskEdit1);
    auto* to = new QLabel("a", content);
    to->setObjectName("Label3");
    MaskEdit2 = new QLineEdit(content);
    MaskEdit2->setObjectName("MaskEdit2");
    SetDateMask(MaskEdit2);
    auto* sizeCaption = new QLabel("Tamanho da Etiqueta (megapixal)", content);
    sizeCaption->setObjectName("Label4");
    Edit1 = new QLineEdit(content);
    Edit1->setObjectName("Edit1");
    grid->addWidget(period, 0, 0);
    grid->addWidget(MaskEdit1, 0, 1);
    grid->addWidget(to, 0, 2);
    grid->addWidget(MaskEdit2, 0, 3);
    grid->addWidget(sizeCaption, 1, 0, 1, 3);
    grid->addWidget(Edit1, 1, 3);
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);
    enableEnterAsTab();

    m_height = new BandHeightField(Edit1, this);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormHistEtiq::SpeedButtonColor14Click);
    MaskEdit1->setFocus();
}

void TFormHistEtiq::SpeedButtonColor14Click()
{
    const QDate first = ParseDate(MaskEdit1->text());
    const QDate last = ParseDate(MaskEdit2->text());
    if (!first.isValid() || !last.isValid()) {
        ShowPlatformMessage(returns::kMsgBadDate, this);
        return;
    }
    Edit1->setText(mailing::BandHeightOr100(Edit1->text()));
    const bool done = listingkit::RunReport(this, [&] {
        TFormHisEtiQui layout(mailing::ReturnAddresses(first, last), Edit1->text().toInt());
        report::Show(layout, report::OutputChoice::Preview, this);
    });
    if (done)
        accept();
}

void OpenFormHistEtiq(QWidget* parent)
{
    TFormHistEtiq f(parent);
    f.exec();
}
