#include "stock/UnitEtiqSimples.h"

#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/uMensagem.h"
#include "stock/LabelWindowKit.h"
#include "stock/ProductLabels.h"
#include "stock/UnitAjuEti2.h"
#include "stock/UnitEtiqSimpQui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormEtiqsimples::TFormEtiqsimples(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormEtiqsimples");
    setWindowTitle(".: Etiquetas Simples");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);

    auto* range = NewCodeRangeRow(this, &m_first, &m_last);
    layout->addLayout(range);

    auto* paper = new QGroupBox("| Tipo de Papel |", this);
    paper->setObjectName("RadioGroup2");
    auto* paperLayout = new QHBoxLayout(paper);
    m_letter = new QRadioButton("Folha Carta", paper);
    m_letter->setObjectName("RadioGroup2Item0");
    m_a4 = new QRadioButton("Folha A4", paper);
    m_a4->setObjectName("RadioGroup2Item1");
    m_letter->setChecked(true);
    paperLayout->addWidget(m_letter);
    paperLayout->addWidget(m_a4);
    layout->addWidget(paper);

    auto* model = new QLabel("Pimaco A4251 tamanho 21,2 X 38,2", this);
    model->setObjectName("LabelModelo");
    layout->addWidget(model);

    auto* buttons = new QHBoxLayout;
    connect(AddDialogButton(buttons, "Ajustar Etiqueta na folha", "BitBtn3", this), &QPushButton::clicked, this,
            &TFormEtiqsimples::BitBtn3Click);
    buttons->addStretch(1);
    connect(AddDialogButton(buttons, "Retornar", "BitBtn1", this), &QPushButton::clicked, this,
            &TFormEtiqsimples::BitBtn1Click);
    connect(AddDialogButton(buttons, "Confirmar", "BitBtn2", this), &QPushButton::clicked, this,
            &TFormEtiqsimples::BitBtn2Click);
    layout->addLayout(buttons);

    connect(m_first, &QLineEdit::editingFinished, this, &TFormEtiqsimples::Edit1Exit);
    connect(m_last, &QLineEdit::editingFinished, this, &TFormEtiqsimples::Edit2Exit);

    FillCodeRange(m_first, m_last, this);
    m_first->setFocus();
}

bool TFormEtiqsimples::a4Paper() const
{
    return m_a4->isChecked();
}

void TFormEtiqsimples::Edit1Exit()
{
    m_first->setText(labels::SixDigitCode(m_first->text()));
}

void TFormEtiqsimples::Edit2Exit()
{
    m_last->setText(labels::SixDigitCode(m_last->text()));
}

void TFormEtiqsimples::BitBtn2Click()
{
    try {
        const auto products = labels::ProductsInRange(m_first->text(), m_last->text(), labels::PriceText::Plain);
        const QStringList unfit = labels::CodesWithoutSimpleBarcode(
            products, labels::SimpleBarcodeWidthMm(labels::ReadSimpleSheetLayout()));
        if (!unfit.isEmpty() && ShowMessageForm("ATENÇÃO", labels::UnfitBarcodesQuestion(unfit), "2", "1", this) != "S")
            return;
        TFormEtiqSimpQui sheet(labels::ToSheetRows(labels::SimpleLabelRows(products)),
                               a4Paper() ? report::PageSize::A4 : report::PageSize::Letter);
        report::Preview(sheet, this);
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível mostrar as etiquetas.\r\n" + e.text(), "1", "1", this);
    } catch (const DatabaseError&) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.", "1", "1", this);
    }
    accept();
}

void TFormEtiqsimples::BitBtn1Click()
{
    reject();
}

void TFormEtiqsimples::BitBtn3Click()
{
    TFormAjuEti2 f(this);
    f.exec();
}
