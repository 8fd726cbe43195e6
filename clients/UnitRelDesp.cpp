#include "clients/UnitRelDesp.h"

#include "clients/GeneralListings.h"
#include "clients/UnitDespQui.h"
#include "core/data/Session.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"

#include <QProgressBar>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFormRelDesp::TFormRelDesp(QWidget* parent, listingkit::CashPicker picker)
    : TThemedForm(parent), m_picker(std::move(picker))
{
    setObjectName("FormRelDesp");
    setCaption("Relatório de Despesas");
    setWindowTitle(".: Relatório de despesas :.");
    setFormSize(600, 380);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(listingkit::Heading("Relatório de Despesas", "Label1", content));
    auto* range = new QGridLayout;
    auto* from = new QLabel("Caixa Numero de ", content);
    from->setObjectName("Label2");
    Edit1 = new QLineEdit("0", content);
    Edit1->setObjectName("Edit1");
    auto* pick1 = listingkit::PickerButton("SpeedButton1", "Escolher o caixa", content);
    auto* to = new QLabel("a", content);
    to->setObjectName("Label3");
    Edit2 = new QLineEdit("0", content);
    Edit2->setObjectName("Edit2");
    auto* pick2 = listingkit::PickerButton("SpeedButton2", "Escolher o caixa", content);
    range->addWidget(from, 0, 0);
    range->addWidget(Edit1, 0, 1);
    range->addWidget(pick1, 0, 2);
    range->addWidget(to, 0, 3);
    range->addWidget(Edit2, 0, 4);
    range->addWidget(pick2, 0, 5);
    range->setColumnStretch(6, 1);
    layout->addLayout(range);
    layout->addWidget(listingkit::EmptyProgressBar(content));
    SpeedButtonColor14 = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);
    enableEnterAsTab();

    connect(pick1, &QToolButton::clicked, this, &TFormRelDesp::SpeedButton1Click);
    connect(pick2, &QToolButton::clicked, this, &TFormRelDesp::SpeedButton2Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormRelDesp::SpeedButtonColor14Click);
    Edit1->setFocus();
}

void TFormRelDesp::SpeedButton1Click() { Edit1->setText(listingkit::PickCash(m_picker, this)); }
void TFormRelDesp::SpeedButton2Click() { Edit2->setText(listingkit::PickCash(m_picker, this)); }

void TFormRelDesp::SpeedButtonColor14Click()
{
    // A typed text that is no number counts as 0, as the picker's does.
    Edit1->setText(listings::WholeOrZero(Edit1->text()));
    Edit2->setText(listings::WholeOrZero(Edit2->text()));
    SpeedButtonColor14->setEnabled(false);
    const bool done = listingkit::RunReport(this, [&] {
        TFormDespQui layout(listings::ExpenseRows(Edit1->text().toInt(), Edit2->text().toInt()),
                            Session().CompanyName, listings::ExpensePeriodText(Edit1->text(), Edit2->text()));
        report::Show(layout, report::OutputChoice::Preview, this);
    });
    if (!done) {
        SpeedButtonColor14->setEnabled(true);
        return;
    }
    accept();
}

void OpenFormRelDesp(QWidget* parent)
{
    TFormRelDesp f(parent);
    f.exec();
}
