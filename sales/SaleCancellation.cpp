/*
 * Lists, counts and deletes the rows of one closed sale across four tables keyed by its control
 * number. kTables and slot pair each table index with a SaleRows field, so CountSaleRows and
 * CancelSale walk the same four tables and fill the same fields. The deletes run inside
 * RunBoundedWrite as a single unit.
 */
#include "sales/SaleCancellation.h"

#include "core/data/BoundedWrite.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>
#include <QVariant>

namespace salecancel {

namespace {

// The four tables and the column that carries the control number, in deletion order.
struct SaleTable {
    const char* table;
    const char* column;
};
// The array order is the deletion order. The index of each entry must match the case in slot that
// receives its count.
constexpr SaleTable kTables[] = {
    {"RECARQ", "NFISCAL"},
    {"ESTFIC", "NFISCAL"},
    {"FATURA", "NOTA"},
    {"SERVICO", "CONTROLE"},
};

// Index 3, or any index outside 0 to 2, lands in ledger.
int& slot(SaleRows& rows, int index)
{
    switch (index) {
    case 0: return rows.receivables;
    case 1: return rows.stockExits;
    case 2: return rows.invoices;
    default: return rows.ledger;
    }
}

}

QString NormalizeSaleText(const QString& text)
{
    // IsValidNumber answers "S" for a number, so "12a" becomes "0".
    return IsValidNumber(text) == "S" ? text : QStringLiteral("0");
}

std::optional<int> SaleNumber(const QString& text)
{
    int n = 0;
    // Any text that is not a whole number gives no value, which the caller can tell apart from a
    // sale number of 0.
    if (!TryParseWholeNumber(text, &n))
        return std::nullopt;
    return n;
}

Listing ListSale(int number, QSqlDatabase db)
{
    // Joining on the lowest-ID product per code lists each exit once, even when a code is
    // duplicated in PRODUTOS.
    QSqlQuery q = ExecSql("SELECT E.DATA, E.CODIGO, P.CODIGO, P.NOME, E.SAIDA, E.HISTORICO "
                          "FROM ESTFIC E LEFT JOIN PRODUTOS P ON P.ID = "
                          "(SELECT FIRST 1 P2.ID FROM PRODUTOS P2 WHERE P2.CODIGO = E.CODIGO ORDER BY P2.ID) "
                          "WHERE E.NFISCAL = ? ORDER BY E.CODIGO, E.ID",
                          {number}, db);
    Listing l;
    while (q.next()) {
        const QString date = FormatDate(q.value(0).toDate());
        const bool known = !q.value(2).isNull();
        // With no product, the exit's own code and its HISTORICO are shown.
        const QString code = known ? q.value(2).toString() : q.value(1).toString();
        const QString name = known ? q.value(3).toString() : q.value(5).toString();
        l.lines << date + "  -  " + code + "  -  " + name + "  -  " +
                       FormatFloatPadded("###.#", 10, q.value(4).toDouble());
        // The date is overwritten on every row, so it ends as the last row's date. It stays empty
        // when no rows match.
        l.date = date;
    }
    ThrowIfFetchFailed(q);
    return l;
}

SaleRows CountSaleRows(int number, QSqlDatabase db)
{
    SaleRows rows;
    // Only the constant table and column names enter the text. The number is always bound.
    for (int i = 0; i < 4; ++i)
        slot(rows, i) = ScalarSql(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(kTables[i].table, kTables[i].column),
                                  {number}, db)
                            .toInt();
    return rows;
}

QString CancellationHeldMessage(int number)
{
    return HeldElsewhereText("a venda " + QString::number(number));
}

SaleRows CancelSale(int number, QSqlDatabase db)
{
    SaleRows rows;
    RunBoundedWrite(
        [&] {
            // The counts are reset at the start of the body, so they reflect only the deletes of
            // the run that completed.
            rows = {};
            for (int i = 0; i < 4; ++i) {
                QSqlQuery q = ExecSql(
                    QString("DELETE FROM %1 WHERE %2 = ?").arg(kTables[i].table, kTables[i].column), {number}, db);
                slot(rows, i) = q.numRowsAffected();
            }
        },
        CancellationHeldMessage(number), db);
    return rows;
}

}
