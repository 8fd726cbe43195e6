#include "stock/ProductCodeField.h"

#include "core/data/Sql.h"
#include "core/ui/ColumnLimit.h"
#include "core/ui/InputFilters.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/StockMovement.h"
#include "stock/StockWindowKit.h"

#include <QGridLayout>
#include <QToolButton>

#include <QLineEdit>

void ShowProductOfCode(QLineEdit* code, QLineEdit* name, QWidget* window)
{
    const QString text = code->text().trimmed();
    code->setText(text);
    if (text.isEmpty())
        return;
    try {
        const stockmove::ProductInfo p = stockmove::FindProduct(text);
        if (p.found) {
            name->setText(p.name);
            return;
        }
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o produto.\r\n" + ShortReason(e), "1", "", window);
        return;
    }
    name->clear();
    ShowMessageForm("ATENÇÃO", stockmove::kProductNotFound, "1", "", window);
    code->setFocus();
}

void PickProduct(QLineEdit* code, QLineEdit* name, QWidget* window, bool reportFailure)
{
    const auto choice = TFormLcPro::Execute(window);
    try {
        const stockmove::ProductInfo p = stockmove::FindProduct(choice.code);
        if (p.found) {
            code->setText(p.code);
            name->setText(p.name);
        }
    } catch (const DatabaseError& e) {
        if (reportFailure)
            ShowMessageForm("ATENÇÃO", "Não foi possível ler o produto.\r\n" + ShortReason(e), "1", "", window);
    }
}

ProductCodeRows AddProductCodeRows(QGridLayout* grid, QWidget* parent, int nameSpan)
{
    ProductCodeRows rows{};
    rows.code = AddField(grid, 0, "Codigo Produto", "Edit1", parent);
    InstallUpperCaseFilter(rows.code);
    LimitToColumn(rows.code, "PRODUTOS", "CODIGO");
    rows.search = NewSearchButton("SpeedButton1", parent);
    grid->addWidget(rows.search, 0, 2);
    rows.name = AddField(grid, 1, "Nome", "Edit2", parent, 0, nameSpan);
    rows.name->setReadOnly(true);
    return rows;
}
