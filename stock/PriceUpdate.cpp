#include "stock/PriceUpdate.h"

#include "core/data/Sql.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"


namespace priceupdate {

std::optional<double> NewValue(Column column, double stored, double percent)
{
    const double base = column == Column::Price ? RoundMoney(stored) : stored;
    // base x (100 + percent) / 100, rounded once on the decimal value; none beyond the range.
    const std::optional<Money> raised = PlusPercentOf(base, percent);
    if (!raised)
        return std::nullopt;
    return raised->toDouble();
}

Result Apply(Column column, const QString& percentText, std::optional<int> group)
{
    Result r;
    double percent = 0;
    if (!TryParseAmount(percentText.trimmed(), &percent))
        return r;
    r.ran = true;
    const QString col = column == Column::Price ? "VALOR" : "CUSTO";
    QString select = "SELECT ID, CODIGO, " + col + " FROM PRODUTOS";
    QVariantList params;
    if (group) {
        select += " WHERE CLASSE = ?";
        params << *group;
    }
    select += " ORDER BY ID";
    const QString update = "UPDATE PRODUTOS SET " + col + " = ? WHERE ID = ?";
    RunInTransaction([&] {
        r.updated = 0;
        r.skipped.clear();
        QSqlQuery q = ExecSql(select, params);
        struct Row { QVariant id; QString code; std::optional<double> value; };
        std::vector<Row> rows;
        while (q.next())
            rows.push_back({q.value(0), q.value(1).toString().trimmed(),
                            NewValue(column, q.value(2).toDouble(), percent)});
        ThrowIfFetchFailed(q);
        for (const Row& row : rows) {
            if (!row.value) {
                r.skipped << row.code;
                continue;
            }
            ExecCached(update, {*row.value, row.id});
            ++r.updated;
        }
    });
    if (r.skipped.isEmpty())
        r.message = column == Column::Price ? kMsgPricesDone : kMsgCostsDone;
    else
        r.message = QString("%1 produto(s) atualizado(s).\r\nNão foi possível calcular o novo valor de: %2")
                        .arg(r.updated)
                        .arg(r.skipped.join(", "));
    return r;
}

}
