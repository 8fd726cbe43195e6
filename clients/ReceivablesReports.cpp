#include "clients/ReceivablesReports.h"

#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace recreports {

const char* const kBalanceExpression =
    "CAST(SUM(CASE WHEN EMISSAO IS NOT NULL AND VENCIMENTO IS NOT NULL AND BAIXA IS NOT NULL THEN 0 "
    "WHEN BAIXA IS NOT NULL THEN -VALOR WHEN EMISSAO IS NOT NULL THEN VALOR ELSE 0 END) AS NUMERIC(18, 2))";

const char* const kDebtorsQuery =
    "SELECT CODIGO, NOME, FAX, LIMITE FROM CLIENTES WHERE LIMITE <> 0 ORDER BY CODIGO, ID";

void RecomputeBalances(QSqlDatabase db)
{
    RunInTransaction(
        [&] {
            // Clients with titles get their sum; the others owe nothing.
            ExecSql(QStringLiteral("MERGE INTO CLIENTES C USING (SELECT CODIGO, %1 AS SALDO FROM RECARQ "
                                   "GROUP BY CODIGO) R ON C.CODIGO = R.CODIGO "
                                   "WHEN MATCHED AND C.LIMITE IS DISTINCT FROM R.SALDO THEN UPDATE SET LIMITE = R.SALDO")
                        .arg(QString::fromLatin1(kBalanceExpression)),
                    {}, db);
            ExecSql("UPDATE CLIENTES C SET LIMITE = 0 WHERE C.LIMITE IS DISTINCT FROM 0 "
                    "AND NOT EXISTS (SELECT 1 FROM RECARQ R WHERE R.CODIGO = C.CODIGO)",
                    {}, db);
        },
        db);
}

QStringList TypeItems() { return {kAllTypes, "1", "2", "3", "4", "5", "6"}; }

int ClientOf(const QString& typed)
{
    int n = 0;
    return TryParseWholeNumber(typed, &n) ? n : 0;
}

QString CheckRequest(const Request& r)
{
    if (!ParseDate(r.firstDate).isValid() || !ParseDate(r.lastDate).isValid())
        return kMsgBadDates;
    return {};
}

namespace {

QDate dateOf(const QSqlQuery& q, int col)
{
    const QVariant v = q.value(col);
    return v.isNull() ? QDate() : v.toDate();
}

}  // namespace

void StageTitles(const Request& r, std::vector<BalanceteRow>& rows, QSqlDatabase db)
{
    rows.clear();
    QString sql = "SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO FROM RECARQ "
                  "WHERE VENCIMENTO BETWEEN ? AND ?";
    QVariantList params{ParseDate(r.firstDate), ParseDate(r.lastDate)};
    if (r.typeItem != kAllTypes && !r.typeItem.isEmpty()) {
        sql += " AND DUPLICATA STARTING WITH ?";
        params << r.typeItem.left(1);
    }
    const int client = ClientOf(r.client);
    if (client != 0) {
        sql += " AND CODIGO = ?";
        params << client;
    }
    if (r.status == Status::OpenOnly)
        sql += " AND BAIXA IS NULL";
    else if (r.status == Status::Settled)
        sql += " AND BAIXA IS NOT NULL";
    sql += " ORDER BY VENCIMENTO, ID";

    QSqlQuery q = ExecSql(sql, params, db);
    while (q.next()) {
        BalanceteRow b;
        b.Duplicata = q.value(0).toString().left(14);
        b.Codigo = q.value(1).toInt();
        b.Cliente = q.value(2).toString().left(30);
        b.Emissao = dateOf(q, 3);
        b.Vencimento = dateOf(q, 4);
        b.baixa = dateOf(q, 5);
        b.Valor = q.value(6).toDouble();
        b.Juros = q.value(7).toDouble();
        b.Tipo = q.value(8).isNull() ? QString() : QString::number(q.value(8).toInt()).left(5);
        rows.push_back(std::move(b));
    }
    ThrowIfFetchFailed(q);
}

QString PeriodText(const Request& r) { return r.firstDate + " A " + r.lastDate; }

std::vector<account::Line> ClientCard(int client, const QString& clientName, const QDate& first, const QDate& last,
                                      QSqlDatabase db)
{
    std::vector<account::Line> lines =
        account::BuildLines(account::ReadClientTitles(client, db), clientName, account::Occasion::ClientChosen);
    std::erase_if(lines, [&](const account::Line& l) { return l.date < first || l.date > last; });
    return lines;
}

}  // namespace recreports
