#include "stock/ProductCodeField.h"

#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/StockMovement.h"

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
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o produto.\r\n" + e.text(), "1", "", window);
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
            ShowMessageForm("ATENÇÃO", "Não foi possível ler o produto.\r\n" + e.text(), "1", "", window);
    }
}
