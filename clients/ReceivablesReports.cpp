#include "clients/ReceivablesReports.h"

#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>
#include <unordered_map>

namespace recreports {

const char* const kBalanceExpression =
    "CAST(SUM(CASE WHEN EMISSAO IS NOT NULL AND VENCIMENTO IS NOT NULL AND BAIXA IS NOT NULL THEN 0 "
    "WHEN BAIXA IS NOT NULL THEN -VALOR WHEN EMISSAO IS NOT NULL THEN VALOR ELSE 0 END) AS NUMERIC(18, 2))";

namespace {

// Changed balances go to the server this many at a time, in one statement with bound values:
// one round trip per batch instead of one per client.
constexpr int kBatch = 100;  // each update takes two of the 255 table contexts a statement may have

QString batchUpdateSql()
{
    QStringList params, updates;
    for (int i = 0; i < kBatch; ++i) {
        params << QStringLiteral("I%1 INTEGER = ?, V%1 DOUBLE PRECISION = ?").arg(i);
        updates << QStringLiteral("UPDATE CLIENTES SET LIMITE = :V%1 WHERE ID = :I%1;").arg(i);
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END").arg(params.join(", "), updates.join(' '));
}

template <class Change>
void writeBalances(const std::vector<Change>& changes, QSqlDatabase db)
{
    size_t done = 0;
    if (changes.size() >= static_cast<size_t>(kBatch)) {
        const QString sql = batchUpdateSql();
        QSqlQuery block(db);
        block.prepare(sql);
        for (; changes.size() - done >= static_cast<size_t>(kBatch); done += kBatch) {
            for (int i = 0; i < kBatch; ++i) {
                const Change& c = changes[done + i];
                block.bindValue(2 * i, c.id);
                block.bindValue(2 * i + 1, c.balance);
            }
            if (!block.exec()) {
                QVariantList values;
                for (int i = 0; i < kBatch; ++i)
                    values << changes[done + i].id << changes[done + i].balance;
                ExecSql(sql, values, db);  // says why
            }
        }
    }
    const QString one = QStringLiteral("UPDATE CLIENTES SET LIMITE = ? WHERE ID = ?");
    QSqlQuery up(db);
    up.prepare(one);
    for (; done < changes.size(); ++done) {
        const Change& c = changes[done];
        up.bindValue(0, c.balance);
        up.bindValue(1, c.id);
        if (!up.exec())
            ExecSql(one, {c.balance, c.id}, db);  // says why
    }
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
    std::vector<Debtor> debtors;
    RunInTransaction(
        [&] {
            debtors.clear();
            std::unordered_map<int, qint64> cents;
            QSqlQuery sums = forwardOnly(QStringLiteral("SELECT CODIGO, %1 FROM RECARQ GROUP BY CODIGO")
                                             .arg(QString::fromLatin1(kBalanceExpression)),
                                         db);
            while (sums.next())
                if (!sums.value(0).isNull())
                    cents[sums.value(0).toInt()] = Money::fromDouble(sums.value(1).toDouble()).cents();
            ThrowIfFetchFailed(sums);

            struct Change {
                int id;
                double balance;
            };
            std::vector<Change> changes;
            QSqlQuery clients = forwardOnly("SELECT ID, CODIGO, NOME, FAX, LIMITE FROM CLIENTES ORDER BY CODIGO, ID", db);
            while (clients.next()) {
                const auto it = clients.value(1).isNull() ? cents.end() : cents.find(clients.value(1).toInt());
                const double balance = it == cents.end() ? 0.0 : Money::fromCents(it->second).toDouble();
                const QVariant stored = clients.value(4);
                if (stored.isNull() || stored.toDouble() != balance)
                    changes.push_back({clients.value(0).toInt(), balance});
                if (balance != 0)
                    debtors.push_back({clients.value(1).toInt(), clients.value(2).toString(),
                                       clients.value(3).toString(), balance});
            }
            ThrowIfFetchFailed(clients);

            writeBalances(changes, db);
        },
        db);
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
