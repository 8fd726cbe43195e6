#include "stock/UnitEstMin.h"

#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/ui/ProductGroupBox.h"
#include "core/ui/uMensagem.h"
#include "stock/StockReports.h"
#include "stock/StockWindowKit.h"
#include "stock/UnitMinQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormEstMin::TFormEstMin(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormEstMin");
    setWindowTitle("Listagem de Estoque Minimo");
    setFixedSize(480, 220);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_group = new ProductGroupBox(this);
    m_group->setObjectName("ComboBox1");
    form->addRow("Centro de Custo", m_group);
    m_date = NewDateField("MaskEdit1", this);
    m_date->setText(FormatDate(QDate::currentDate()));
    form->addRow("Data", m_date);
    layout->addLayout(form);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton("&Imprimir", this);
    m_print->setObjectName("Button1");
    auto* back = new QPushButton("&Retorna", this);
    back->setObjectName("Button2");
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &TFormEstMin::Button1Click);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    try {
        m_group->reload();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os grupos.\r\n" + e.text(), "1", "", this);
    }
}

void TFormEstMin::Button1Click()
{
    m_print->setEnabled(false);
    try {
        TFormMinQui layout(stockreport::MinimumStockRows(m_group->selectedGroup()), ReadCompanyHeading());
        report::Preview(layout, this);
    } catch (const std::runtime_error& e) {
        m_print->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", QString::fromStdString(e.what()), e),
                        "1", "", this);
        return;
    }
    accept();
}
