#include "stock/UnitEtiqueta.h"

#include "core/ui/ColumnLimit.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/LabelWindowKit.h"
#include "stock/ProductLabels.h"
#include "stock/UnitAjuEti1.h"
#include "stock/UnitEtiqBar.h"
#include "stock/UnitEtiqForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPushButton* PlainButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
}

TFormEtiqueta::TFormEtiqueta(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormEtiqueta");
    setCaption("Imprimir Codigo de Barra");
    setWindowTitle("Etiquetas Codigo de Barra");
    setFormSize(720, 560);

    auto* content = new QWidget(card());
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(10);

    auto* range = NewCodeRangeRow(content, &m_first, &m_last);
    layout->addLayout(range, 0, 0, 1, 2);

    m_noPrice = new QCheckBox("Não imprimir com o preço de venda /Marca", content);
    m_noPrice->setObjectName("CheckBox1");
    layout->addWidget(m_noPrice, 1, 0, 1, 2);

    auto* optionRow = new QHBoxLayout;
    auto* optionLabel = new QLabel("Opção de impressão", content);
    optionLabel->setObjectName("Label3");
    m_option = new QComboBox(content);
    m_option->setObjectName("ComboBox1");
    m_option->addItems(labels::PrintOptions());
    m_option->setCurrentIndex(0);
    auto* compose = PlainButton("Formatar Pagina", "BitBtn6", content);
    optionRow->addWidget(optionLabel);
    optionRow->addWidget(m_option);
    optionRow->addSpacing(12);
    optionRow->addWidget(compose);
    optionRow->addStretch(1);
    layout->addLayout(optionRow, 2, 0, 1, 2);

    auto* perRow = new QGroupBox("| Etiqueta por linha |", content);
    perRow->setObjectName("RadioGroup1");
    auto* perRowLayout = new QVBoxLayout(perRow);
    for (int i = 0; i < 4; ++i) {
        m_perRow[i] = new QRadioButton(QString("%1 p/linha").arg(i + 1), perRow);
        m_perRow[i]->setObjectName(QString("RadioGroup1Item%1").arg(i));
        perRowLayout->addWidget(m_perRow[i]);
    }
    m_perRow[3]->setChecked(true);
    layout->addWidget(perRow, 3, 0, 2, 1);

    auto* companyBox = new QGroupBox("| Empresa |", content);
    companyBox->setObjectName("GroupBoxEmpresa");
    auto* companyLayout = new QVBoxLayout(companyBox);
    m_company = new QLineEdit(Session().CompanyName, companyBox);
    m_company->setObjectName("Edit3");
    LimitToColumn(m_company, "EMPRESA", "EMPRESA");
    companyLayout->addWidget(m_company);
    layout->addWidget(companyBox, 3, 1);

    auto* paper = new QGroupBox("| Tipo de Papel |", content);
    paper->setObjectName("RadioGroup2");
    auto* paperLayout = new QVBoxLayout(paper);
    m_letter = new QRadioButton("Folha Carta", paper);
    m_letter->setObjectName("RadioGroup2Item0");
    m_a4 = new QRadioButton("Folha A4", paper);
    m_a4->setObjectName("RadioGroup2Item1");
    m_letter->setChecked(true);
    paperLayout->addWidget(m_letter);
    paperLayout->addWidget(m_a4);
    layout->addWidget(paper, 4, 1);

    auto* model = new QGroupBox("Modelo da Etiqueta", content);
    model->setObjectName("GroupBoxModelo");
    auto* modelLayout = new QVBoxLayout(model);
    auto* modelText = new QLabel("16,93 x 44,45 mm  pimaco 6089", model);
    modelText->setObjectName("LabelModelo");
    modelLayout->addWidget(modelText);
    layout->addWidget(model, 5, 0);

    // The sheet's layout window is reached from here (it would otherwise have no way in).
    auto* adjust = PlainButton("Ajustar Etiqueta na folha", "BitBtn3", content);
    layout->addWidget(adjust, 5, 1, Qt::AlignVCenter);

    m_confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 160);
    layout->addWidget(m_confirm, 6, 0, 1, 2, Qt::AlignHCenter);
    layout->setRowStretch(7, 1);
    addCardWidget(content);

    connect(compose, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn6Click);
    connect(adjust, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn3Click);
    connect(m_confirm, &QAbstractButton::clicked, this, &TFormEtiqueta::SpeedButtonColor14Click);
    connect(m_first, &QLineEdit::editingFinished, this, &TFormEtiqueta::Edit1Exit);
    connect(m_last, &QLineEdit::editingFinished, this, &TFormEtiqueta::Edit2Exit);
    m_first->installEventFilter(this);
    m_last->installEventFilter(this);

    FillCodeRange(m_first, m_last, this);
    m_first->setFocus();
}

bool TFormEtiqueta::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_first || watched == m_last) && IsEnterPress(event)) {
        if (watched == m_first) {
            Edit1Exit();
            m_last->setFocus();
        } else {
            Edit2Exit();
            SpeedButtonColor14Click();
        }
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

int TFormEtiqueta::labelsPerRow() const
{
    for (int i = 0; i < 4; ++i)
        if (m_perRow[i]->isChecked())
            return i + 1;
    return 4;
}

bool TFormEtiqueta::a4Paper() const
{
    return m_a4->isChecked();
}

void TFormEtiqueta::Edit1Exit()
{
    m_first->setText(labels::SixDigitCode(m_first->text()));
}

void TFormEtiqueta::Edit2Exit()
{
    m_last->setText(labels::SixDigitCode(m_last->text()));
}

void TFormEtiqueta::BitBtn6Click()
{
    TFormEtiqForm f(this);
    f.exec();
}

void TFormEtiqueta::BitBtn3Click()
{
    TFormAjuEti1 f(this);
    f.exec();
}

void TFormEtiqueta::SpeedButtonColor14Click()
{
    if (!m_confirm->isEnabled())
        return;
    m_confirm->setEnabled(false);
    try {
        const auto products = labels::ProductsInRange(
            m_first->text(), m_last->text(), m_noPrice->isChecked() ? labels::PriceText::None : labels::PriceText::Formatted);
        const auto rows = labels::BarcodeLabelRows(products, m_option->currentIndex(), labelsPerRow());
        TFormEtiqBar sheet(labels::ToSheetRows(rows), a4Paper() ? report::PageSize::A4 : report::PageSize::Letter,
                           labelsPerRow(), m_company->text());
        report::Preview(sheet, this);
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível mostrar as etiquetas.\r\n" + e.text(), "1", "1", this);
    } catch (const DatabaseError&) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.", "1", "1", this);
    }
    accept();
}
