#include "stock/UnitEtiqSimples.h"

#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/uMensagem.h"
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

    auto* range = new QHBoxLayout;
    auto* codeLabel = new QLabel("Codigo", this);
    codeLabel->setObjectName("Label1");
    m_first = new QLineEdit(this);
    m_first->setObjectName("Edit1");
    auto* toLabel = new QLabel("a", this);
    toLabel->setObjectName("Label2");
    m_last = new QLineEdit(this);
    m_last->setObjectName("Edit2");
    for (QLineEdit* e : {m_first, m_last}) {
        e->setMaxLength(14);
        e->setFixedWidth(150);
    }
    range->addWidget(codeLabel);
    range->addWidget(m_first);
    range->addWidget(toLabel);
    range->addWidget(m_last);
    range->addStretch(1);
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
    const auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("Ajustar Etiqueta na folha", "BitBtn3"), &QPushButton::clicked, this,
            &TFormEtiqsimples::BitBtn3Click);
    buttons->addStretch(1);
    connect(button("Retornar", "BitBtn1"), &QPushButton::clicked, this, &TFormEtiqsimples::BitBtn1Click);
    connect(button("Confirmar", "BitBtn2"), &QPushButton::clicked, this, &TFormEtiqsimples::BitBtn2Click);
    layout->addLayout(buttons);

    connect(m_first, &QLineEdit::editingFinished, this, &TFormEtiqsimples::Edit1Exit);
    connect(m_last, &QLineEdit::editingFinished, this, &TFormEtiqsimples::Edit2Exit);

    try {
        const labels::CodeRange r = labels::ProductCodeRange();
        m_first->setText(r.first);
        m_last->setText(r.last);
    } catch (const DatabaseError&) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.", "1", "1", this);
    }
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
