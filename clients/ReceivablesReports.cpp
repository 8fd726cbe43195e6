#include "clients/ReceivablesReports.h"

#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>
#include <algorithm>

namespace recreports {

const char* const kBalanceSums =
    "SELECT CODIGO, CAST(SUM(CASE WHEN EMISSAO IS NOT NULL AND VENCIMENTO IS NOT NULL AND BAIXA IS NOT NULL THEN 0 "
    "WHEN ABS(VALOR) > 99999999999.99 THEN 0 "
    "WHEN BAIXA IS NOT NULL THEN -VALOR WHEN EMISSAO IS NOT NULL THEN VALOR ELSE 0 END) AS NUMERIC(18, 2)) AS SALDO, "
    "SUM(CASE WHEN EMISSAO IS NOT NULL AND VENCIMENTO IS NOT NULL AND BAIXA IS NOT NULL THEN 0 "
    "WHEN (BAIXA IS NOT NULL OR EMISSAO IS NOT NULL) AND ABS(VALOR) > 99999999999.99 THEN 1 ELSE 0 END) AS FORA "
    "FROM RECARQ GROUP BY CODIGO PLAN SORT (RECARQ NATURAL) ORDER BY CODIGO";

namespace {

// The whole listing is one statement on the server, so no balance travels twice: the summing
// query (sorted in code order before the first client is read) is walked beside the clients
// in code order; a client whose stored LIMITE differs from its balance is rewritten through
// the cursor, in place, and the clients whose balance is not zero come back. The clients are
// read through their code's index: a client file stays in the page cache, and reading it
// sorted instead measured slower.
QString debitListingSql()
{
    return QStringLiteral(
               "EXECUTE BLOCK RETURNS (ID INTEGER, CODIGO INTEGER, NOME VARCHAR(40), FAX VARCHAR(18), "
               "SALDO DOUBLE PRECISION, FORA INTEGER) AS "
               "DECLARE STORED DOUBLE PRECISION; DECLARE SUM_CODE INTEGER; DECLARE SUM_VALUE NUMERIC(18, 2); "
               "DECLARE SUM_FORA INTEGER; "
               "DECLARE MORE SMALLINT = 1; "
               "DECLARE SUMS CURSOR FOR (%1); "
               "BEGIN "
               "OPEN SUMS; FETCH SUMS INTO SUM_CODE, SUM_VALUE, SUM_FORA; IF (ROW_COUNT = 0) THEN MORE = 0; "
               "FOR SELECT ID, CODIGO, NOME, FAX, LIMITE FROM CLIENTES ORDER BY CODIGO "
               "INTO ID, CODIGO, NOME, FAX, STORED AS CURSOR CLIENT DO BEGIN "
               // Titles of no client (or of a code without clients) are passed over.
               "WHILE (MORE = 1 AND CODIGO IS NOT NULL AND (SUM_CODE IS NULL OR SUM_CODE < CODIGO)) DO BEGIN "
               "FETCH SUMS INTO SUM_CODE, SUM_VALUE, SUM_FORA; IF (ROW_COUNT = 0) THEN MORE = 0; END "
               "SALDO = IIF(MORE = 1 AND SUM_CODE = CODIGO, SUM_VALUE, 0); "
               "FORA = IIF(MORE = 1 AND SUM_CODE = CODIGO, SUM_FORA, 0); "
               "IF (STORED IS DISTINCT FROM SALDO) THEN UPDATE CLIENTES SET LIMITE = :SALDO WHERE CURRENT OF CLIENT; "
               "IF (SALDO <> 0 OR FORA > 0) THEN SUSPEND; "
               "END "
               "CLOSE SUMS; "
               "END")
        .arg(QString::fromLatin1(kBalanceSums));
}

// A read of many rows, each row read once: the driver keeps no copy of the rows read.
QSqlQuery forwardOnly(const QString& sql, QSqlDatabase db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql) || !q.exec())
        return ExecSql(sql, {}, db);  // says why
    return q;
}

}  // namespace

std::vector<Debtor> DebitListing(QSqlDatabase db)
{
    struct Row {
        int id;
        Debtor debtor;
    };
    std::vector<Row> rows;
    RunInTransaction(
        [&] {
            rows.clear();
            QSqlQuery q = forwardOnly(debitListingSql(), db);
            while (q.next())
                rows.push_back({q.value(0).toInt(),
                                {q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toDouble(),
                                 q.value(5).toInt() > 0}});
            ThrowIfFetchFailed(q);
        },
        db);
    // Clients sharing a code come in the order they were registered.
    const auto before = [](const Row& a, const Row& b) {
        return a.debtor.code != b.debtor.code ? a.debtor.code < b.debtor.code : a.id < b.id;
    };
    if (!std::is_sorted(rows.begin(), rows.end(), before))
        std::sort(rows.begin(), rows.end(), before);
    std::vector<Debtor> debtors;
    debtors.reserve(rows.size());
    for (Row& r : rows)
        debtors.push_back(std::move(r.debtor));
    return debtors;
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
