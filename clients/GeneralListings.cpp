#include "clients/GeneralListings.h"

#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

namespace listings {

namespace {

const QString kRegistryColumns =
    QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FAX, FONE FROM ");

std::shared_ptr<report::TableRows> Query(const QString& sql, const QVariantList& params = {})
{
    return std::make_shared<report::QueryRows>(sql, params);
}

}

std::shared_ptr<report::TableRows> ClientRows(ClientOrder order)
{
    return Query(kRegistryColumns + "CLIENTES ORDER BY " + (order == ClientOrder::Name ? "NOME, CODIGO" : "CODIGO, ID"));
}

std::shared_ptr<report::TableRows> SupplierRows()
{
    return Query(kRegistryColumns + "FORNECEDOR ORDER BY ID");
}

QString WholeOrZero(const QString& text)
{
    int n = 0;
    return TryParseWholeNumber(text, &n) ? QString::number(n) : QStringLiteral("0");
}

std::shared_ptr<report::TableRows> ExpenseRows(int first, int last)
{
    return Query("SELECT DATA, HISTORICO, VALOR, CAIXA FROM DESPLOJA WHERE CAIXA >= ? AND CAIXA <= ? "
                 "ORDER BY CAIXA, ID",
                 {first, last});
}

QString ExpensePeriodText(const QString& first, const QString& last)
{
    return "Caixas de N. " + first + " a " + last;
}

std::shared_ptr<report::TableRows> ProductRows(std::optional<int> group)
{
    const QString columns = "SELECT CODIGO, NOME, ESTOQUE, CUSTO, CLASSE, FORNECEDOR, VALOR, UNIDADE";
    if (!group)
        return Query(columns + " FROM PRODUTOS ORDER BY CLASSE, CODIGO");
    return Query(columns + ", IMPFISCAL FROM PRODUTOS WHERE CLASSE = ? ORDER BY CLASSE, CODIGO", {*group});
}

QString BirthdayMonth(const QString& text)
{
    double month = 0;
    if (!TryParseNumber(text, &month))
        month = 0;
    return FormatFloat("00", month);
}

std::vector<BirthdayRow> Birthdays(const QString& month)
{
    QSqlQuery q = ExecSql("SELECT CODIGO, NOME, FAX, DEPEN3, DEPEN4 FROM CLIENTES WHERE DEPEN4 = ? ORDER BY ID", {month});
    std::vector<BirthdayRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString().left(25), q.value(2).toString(),
                        "Dia:" + q.value(3).toString() + " Mes: " + q.value(4).toString()});
    ThrowIfFetchFailed(q);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BirthdayRow& a, const BirthdayRow& b) { return a.birthday < b.birthday; });
    return rows;
}

}  // namespace listings
