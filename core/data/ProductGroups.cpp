#include "core/data/ProductGroups.h"

#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

QString ProductGroupText(int code, const QString& name)
{
    return FormatFloat("0000", code) + " - " + name;
}

QVector<ProductGroupChoice> ProductGroupChoices()
{
    QVector<ProductGroupChoice> out{{std::nullopt, kAllGroupsText}};
    // Insertion order stands for the table's own order.
    QSqlQuery q = ExecSql("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID");
    while (q.next()) {
        const int code = q.value(0).toInt();
        out.push_back({code, ProductGroupText(code, q.value(1).toString().trimmed())});
    }
    ThrowIfFetchFailed(q);
    return out;
}
