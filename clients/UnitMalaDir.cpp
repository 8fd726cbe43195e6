#include "clients/UnitMalaDir.h"

#include "clients/BandHeightField.h"
#include "clients/ListingWindowKit.h"
#include "clients/MailingLists.h"
#include "clients/UnitHisEtiQui2.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/UiFonts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormMalaDir::TFormMalaDir(QWidget* parent) : TSalonDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormMalaDir");
    setWindowTitle(".: Mala Direta - Etiquetas Endereços :.");
    // Fixed colours of its own, whatever the colour scheme.
    setStyleSheet("TFormMalaDir { background: #F4F1EA; } QLabel#LabelTitle { color: white; background: #3D516B; }");
    setFixedSize(560, 400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    auto* title = new QLabel("Mala Direta", this);
    title->setObjectName("LabelTitle");
    title->setFont(ArialFont(21, true));
    title->setContentsMargins(20, 12, 20, 12);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 8, 24, 8);
    grid->setVerticalSpacing(10);
    auto* hint1 = new QLabel("Coordenadas informadas em Pixels", this);
    hint1->setObjectName("Label1");
    auto* hint2 = new QLabel("Somente informar numeros inteiros", this);
    hint2->setObjectName("Label2");
    auto* sizeCaption = new QLabel("Tamanho da Etiqueta (megapixal)", this);
    sizeCaption->setObjectName("Label3");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    auto* filterCaption = new QLabel("Filtro para impressão", this);
    filterCaption->setObjectName("Label4");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems(mailing::kMergeOptions);
    Label5 = new QLabel("Aniversariante do mes ", this);
    Label5->setObjectName("Label5");
    Edit2 = new QLineEdit("1", this);
    Edit2->setObjectName("Edit2");
    grid->addWidget(hint1, 0, 0, 1, 2);
    grid->addWidget(hint2, 1, 0, 1, 2);
    grid->addWidget(sizeCaption, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(filterCaption, 3, 0);
    grid->addWidget(ComboBox1, 3, 1);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(Edit2, 4, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    auto* restore = new QPushButton("Restaurar Padrão", this);
    restore->setObjectName("BitBtn1");
    auto* back = new QPushButton("Retornar", this);
    back->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton("Confirmar", this);
    BitBtn3->setObjectName("BitBtn3");
    buttons->addWidget(restore);
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);

    Label5->hide();
    Edit2->hide();
    m_height = new BandHeightField(Edit1, this);
    connect(restore, &QPushButton::clicked, this, &TFormMalaDir::BitBtn1Click);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormMalaDir::BitBtn3Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFormMalaDir::optionChanged);
    ComboBox1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

void TFormMalaDir::optionChanged()
{
    Label5->hide();
    Edit2->hide();
    switch (mailing::MergeFilterOf(ComboBox1->currentText())) {
    case mailing::MergeFilter::All:
        return;
    case mailing::MergeFilter::BirthMonth:
        Label5->setText("Aniversariante do mes ");
        Edit2->setText("01");
        break;
    case mailing::MergeFilter::ClientCode:
        Label5->setText("Codigo do Cliente ");
        Edit2->setText("0");
        break;
    }
    Label5->show();
    Edit2->show();
    Edit2->setFocus();
}

bool TFormMalaDir::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == ComboBox1) {
            if (mailing::MergeFilterOf(ComboBox1->currentText()) != mailing::MergeFilter::All) {
                Label5->show();
                Edit2->show();
                Edit2->setFocus();
            } else {
                BitBtn3->setFocus();
            }
            return true;
        }
        if (watched == Edit2) {
            BitBtn3->setFocus();
            return true;
        }
    }
    return TSalonDialog::eventFilter(watched, event);
}

void TFormMalaDir::BitBtn1Click() { Edit1->setText(mailing::kDefaultBandHeight); }

void TFormMalaDir::BitBtn3Click()
{
    Edit2->setText(mailing::FilterOr1(Edit2->text()));
    Edit1->setText(mailing::BandHeightOr100(Edit1->text()));
    const auto filter = mailing::MergeFilterOf(ComboBox1->currentText());
    const bool done = listingkit::RunReport(this, [&] {
        TFormHisEtiQui2 layout(mailing::MergeAddresses(filter, Edit2->text().toInt()), Edit1->text().toInt());
        report::Show(layout, report::OutputChoice::Preview, this);
    });
    if (done)
        accept();
}

void OpenFormMalaDir(QWidget* parent)
{
    TFormMalaDir f(parent);
    f.exec();
}
