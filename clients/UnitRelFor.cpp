#include "clients/UnitRelFor.h"

#include "clients/GeneralListings.h"
#include "clients/ListingWindowKit.h"
#include "clients/UnitForQui.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"

#include <QProgressBar>
#include <QVBoxLayout>

TFormRelFor::TFormRelFor(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormRelFor");
    setCaption("Listagem de Fornecedor");
    setWindowTitle("Relacao de Fornecedor");
    setFormSize(560, 360);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(listingkit::Heading("Listagem de Fornecedor", "Label1", content));
    layout->addWidget(listingkit::EmptyProgressBar(content));
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormRelFor::SpeedButtonColor14Click);
}

void TFormRelFor::SpeedButtonColor14Click()
{
    SpeedButtonColor14->setEnabled(false);
    const bool done = listingkit::RunReport(this, [&] {
        TFormForQui layout(listings::SupplierRows(), ReadCompanyHeading().name);
        report::Show(layout, report::OutputChoice::Preview, this);
    });
    if (!done)
        SpeedButtonColor14->setEnabled(true);
}

void OpenFormRelFor(QWidget* parent)
{
    TFormRelFor f(parent);
    f.exec();
}
