/*
 * Supplies the receivables report with its method list, its statement and its period line.
 * BuildQuery turns a Request into SQL over RECARQ with bound values. The method item picked from
 * MethodItems filters titles whose DUPLICATA starts with that item's first two characters.
 */
#include "sales/ReceivablesByMethod.h"

#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QDate>
#include <QSqlQuery>

namespace receivables {

QStringList MethodItems(QSqlDatabase db)
{
    QStringList items{kAllMethods};
    QSqlQuery q = ExecSql("SELECT CD, NOME FROM FORMAPAGA ORDER BY CD, ID", {}, db);
    while (q.next())
        items << FormatFloat("00", q.value(0).toDouble()) + "-" + q.value(1).toString();
    ThrowIfFetchFailed(q);
    return items;
}

Query BuildQuery(const Request& r)
{
    Query out;
    const QDate d1 = ParseDate(r.firstDate);
    const QDate d2 = ParseDate(r.lastDate);
    // Either date failing to parse returns ok false with an empty statement.
    if (!d1.isValid() || !d2.isValid())
        return out;

    const bool byDue = r.by == PeriodBy::Due;
    QString sql = byDue ? "SELECT * FROM RECARQ WHERE VENCIMENTO BETWEEN ? AND ?"
                        : "SELECT * FROM RECARQ WHERE EMISSAO BETWEEN ? AND ?";
    out.params << d1 << d2;

    bool ok = false;
    const int professional = r.professional.trimmed().toInt(&ok);
    // Text such as "abc", or "0", adds no professional filter.
    if (ok && professional != 0) {
        sql += " AND VENDEDOR = ?";
        out.params << professional;
    }

    // Settlement::All adds no condition.
    if (r.settlement == Settlement::OpenOnly)
        sql += " AND BAIXA IS NULL";
    else if (r.settlement == Settlement::Settled)
        sql += " AND BAIXA IS NOT NULL";

    // Only the all-methods item starts with 'T'. "05-CARTAO" binds "05%", which matches titles
    // whose DUPLICATA begins with 05.
    if (!r.methodItem.startsWith('T')) {
        sql += " AND DUPLICATA LIKE ?";
        out.params << r.methodItem.left(2) + "%";
    }

    // The issue date leads both orderings, whichever date the period filters on.
    sql += byDue ? " ORDER BY EMISSAO, VENCIMENTO, ID" : " ORDER BY EMISSAO, ID";
    out.sql = sql;
    out.ok = true;
    return out;
}

QString PeriodLine(const Request& r)
{
    const QString head = r.by == PeriodBy::Due ? QStringLiteral("VENCIMENTO NO PERIODO DE ")
                                               : QStringLiteral("EMITIDA NO PERIODO DE ");
    return head + r.firstDate + " A " + r.lastDate;
}

}
