/*
 * Lets the user choose a product group and previews the sale price list for it. The constructor
 * fills the group box from the database. The print click builds the query from the selection,
 * wraps it as report rows and lays them out with TFormVenQui and the company heading. It then
 * shows the preview. A database or report error shows its message and keeps the window open;
 * otherwise the window is accepted once the preview returns.
 */
#include "stock/UnitVenda.h"

#include "core/data/Sql.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/ui/ProductGroupBox.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/PriceList.h"
#include "stock/UnitVenQui.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormVenda::TFormVenda(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormVenda");
    setCaption("Tabela de Venda");
    setFormSize(560, 300);

    auto* content = new QWidget(card());
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->addWidget(new QLabel("Centro de Custo", content));
    m_group = new ProductGroupBox(content);
    m_group->setObjectName("ComboBox1");
    outer->addWidget(m_group);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_print = NewColorButton("Imprimir", "SpeedButtonColor1", content, 120);
    row->addWidget(m_print);
    outer->addLayout(row);
    addCardWidget(content);

    // A failed read only shows a message; the window still opens.
    try {
        m_group->reload();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os grupos.\r\n" + e.text(), "1", "", this);
    }
    connect(m_print, &QAbstractButton::clicked, this, &TFormVenda::SpeedButtonColor1Click);
}

void TFormVenda::SpeedButtonColor1Click()
{
    try {
        const pricelist::Query q = pricelist::BuildQuery(m_group->selectedGroup());
        auto rows = std::make_shared<report::QueryRows>(q.sql, q.params);
        TFormVenQui layout(rows, ReadCompanyHeading());
        report::Preview(layout, this);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.\r\n" + e.text(), "1", "", this);
        return;
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
        return;
    }
    // Reached only when building and previewing threw nothing, so an error never closes the
    // window.
    accept();
}

// Modal: exec blocks until the window closes, and the form is destroyed on return.
void OpenFormVenda(QWidget* parent)
{
    TFormVenda f(parent);
    f.exec();
}
