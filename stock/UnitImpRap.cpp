#include "stock/UnitImpRap.h"

#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/ui/RadioGroupBox.h"
#include "core/ui/ProductGroupBox.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/StockReports.h"
#include "stock/UnitRapQui.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFormImpRap::TFormImpRap(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormImpRap");
    setCaption("Relatório do Estoque");
    setFormSize(640, 420);
    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 16, 30, 16);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel("Grupo / Família", content));
    m_group = new ProductGroupBox(content);
    m_group->setObjectName("ComboBox1");
    m_group->setMinimumWidth(300);
    groupRow->addWidget(m_group, 1);
    layout->addLayout(groupRow);

    auto* options = new QHBoxLayout;
    m_output = new report::OutputChoiceGroup("| Opção |", content);
    m_output->setObjectName("RadioGroup1");
    options->addWidget(m_output);
    auto* box = NewRadioGroupBox("| Usar valores |", "RadioGroup2", {"Valor de custo", "Vialor de venda"}, 1, false,
                                 content, &m_values);
    options->addWidget(box);
    layout->addLayout(options);
    layout->addStretch(1);
    m_confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_confirm, 0, Qt::AlignHCenter);
    addCardWidget(content);
    connect(m_confirm, &QAbstractButton::clicked, this, &TFormImpRap::SpeedButtonColor14Click);
    try {
        m_group->reload();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os grupos.\r\n" + e.text(), "1", "", this);
    }
}

void TFormImpRap::SpeedButtonColor14Click()
{
    m_confirm->setEnabled(false);
    try {
        TFormRapQui layout(stockreport::StockValueRows(m_group->selectedGroup()), ReadCompanyHeading(),
                           m_values->checkedId() == 1);
        report::Show(layout, m_output->choice(), this);
    } catch (const std::runtime_error& e) {
        // Said, not swallowed: the window still closes as it always did.
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", QString::fromStdString(e.what()), e),
                        "1", "", this);
    }
    m_confirm->setEnabled(true);
    accept();
}
