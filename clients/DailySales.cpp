#include "clients/DailySales.h"

namespace dailysales {

std::shared_ptr<report::TableRows> SalesRows(const QString& cash)
{
    const QString select = QStringLiteral("SELECT NOTA, DATA, CLIENTE, VALOR FROM FATURA ");
    bool ok = false;
    const int number = cash.trimmed().toInt(&ok);
    if (!ok)
        return std::make_shared<report::QueryRows>(select + "WHERE 1 = 0");
    return std::make_shared<report::QueryRows>(select + "WHERE CAIXA = ? ORDER BY NOTA, ID", QVariantList{number});
}

QString CashLine(const QString& cash)
{
    return "Caixa de Numero.:" + cash;
}

}  // namespace dailysales
