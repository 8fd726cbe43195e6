#include "clients/UnitAniv.h"

#include "clients/GeneralListings.h"
#include "clients/ListingWindowKit.h"
#include "clients/UnitAnivQui.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"

#include <QProgressBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormAniv::TFormAniv(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormAniv");
    setCaption("Listagem Aniversariante");
    setWindowTitle(".: Listagem dos Aniversariantes :.");
    setFormSize(580, 380);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->addWidget(listingkit::Heading("Informe o mês", "Label1", content));
    Edit1 = new QLineEdit("1", content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(60);
    row->addWidget(Edit1);
    row->addStretch(1);
    layout->addLayout(row);
    auto* progress = new QLabel("Progresso", content);
    progress->setObjectName("Label2");
    layout->addWidget(progress);
    layout->addWidget(listingkit::EmptyProgressBar(content));
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);
    SetEnterPresses(Edit1, SpeedButtonColor14);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormAniv::SpeedButtonColor14Click);
    Edit1->setFocus();
}

void TFormAniv::SpeedButtonColor14Click()
{
    Edit1->setText(listings::BirthdayMonth(Edit1->text()));
    listingkit::RunReport(this, [&] {
        TFormAnivQui layout(listings::Birthdays(Edit1->text()), ReadCompanyHeading());
        report::Show(layout, report::OutputChoice::Preview, this);
    });
}

void OpenFormAniv(QWidget* parent)
{
    TFormAniv f(parent);
    f.exec();
}
