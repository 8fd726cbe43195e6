#include "clients/UnitRelCli.h"

#include "clients/GeneralListings.h"
#include "clients/ListingWindowKit.h"
#include "clients/UnitListCliQui.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"

#include <QProgressBar>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFormRelCli::TFormRelCli(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormRelCli");
    setCaption("Listagem de Cliente");
    setWindowTitle("Relação de Clientes");
    setFormSize(560, 440);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(listingkit::Heading("Listagem de Clientes", "Label1", content));
    auto* order = new QGroupBox("| Ordem de Impressão |", content);
    order->setObjectName("RadioGroup1");
    auto* orderLayout = new QVBoxLayout(order);
    auto* byCode = new QRadioButton("Ordem de codigo", order);
    byCode->setObjectName("RadioGroup1Item0");
    byCode->setChecked(true);
    m_byName = new QRadioButton("Ordem alfabetica", order);
    m_byName->setObjectName("RadioGroup1Item1");
    orderLayout->addWidget(byCode);
    orderLayout->addWidget(m_byName);
    layout->addWidget(order);
    layout->addWidget(listingkit::EmptyProgressBar(content));
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);
    useCardColour(order);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormRelCli::SpeedButtonColor14Click);
}

void TFormRelCli::SpeedButtonColor14Click()
{
    SpeedButtonColor14->setEnabled(false);
    const auto order = m_byName->isChecked() ? listings::ClientOrder::Name : listings::ClientOrder::Code;
    const bool done = listingkit::RunReport(this, [&] {
        TFormListCliQui layout(listings::ClientRows(order), ReadCompanyHeading().name);
        report::Show(layout, report::OutputChoice::Preview, this);
    });
    if (!done) {
        SpeedButtonColor14->setEnabled(true);
        return;
    }
    accept();
}

void OpenFormRelCli(QWidget* parent)
{
    TFormRelCli f(parent);
    f.exec();
}
