#include "clients/UnitListGeral.h"

#include "clients/GeneralListings.h"
#include "clients/ListingWindowKit.h"
#include "clients/UnitLGeral.h"
#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/ProductGroupBox.h"
#include "core/ui/SpeedButtonColor1.h"

#include <QProgressBar>
#include <QLabel>
#include <QVBoxLayout>

TFormListGeral::TFormListGeral(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormListGeral");
    setCaption("Listagem dos Produtos");
    setWindowTitle("Listagem Geral dos Produtos");
    setFormSize(600, 400);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(listingkit::Heading("Grupo / Família", "Label1", content));
    ComboBox1 = new ProductGroupBox(content);
    ComboBox1->setObjectName("ComboBox1");
    layout->addWidget(ComboBox1);
    auto* progress = new QLabel("Progresso", content);
    progress->setObjectName("Label2");
    layout->addWidget(progress);
    layout->addWidget(listingkit::EmptyProgressBar(content));
    SpeedButtonColor14 = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    try {
        ComboBox1->reload();
    } catch (const DatabaseError&) {
        // The list keeps "0000 - Todos"; the products are read when the listing runs.
    }
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormListGeral::SpeedButtonColor14Click);
}

void TFormListGeral::SpeedButtonColor14Click()
{
    const bool done = listingkit::RunReport(this, [&] {
        TFormLGeral layout(listings::ProductRows(ComboBox1->selectedGroup()), ReadCompanyHeading());
        report::Show(layout, report::OutputChoice::Preview, this);
    });
    if (done)
        accept();
}

void OpenFormListGeral(QWidget* parent)
{
    TFormListGeral f(parent);
    f.exec();
}
