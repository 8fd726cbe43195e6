#include "clients/StoppedClients.h"

#include "core/data/Sql.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace stopped {

int ProgressPercent(int done, int count)
{
    if (count <= 0)
        return 0;
    return std::clamp(static_cast<int>(static_cast<qint64>(done) * 100 / count), 0, 100);
}

namespace {

struct LastExit {
    QDate date;
    QString service;
};

// Every client's latest exit in the range, read in one pass: the rows come newest first for
// each client, so the first one seen is the latest (of one day, the last written).
QHash<int, LastExit> LatestExits(const QDate& first, const QDate& today)
{
    QSqlQuery q = ExecSql(
        "SELECT E.CLIENTE, E.DATA, E.CODIGO, E.HISTORICO, "
        "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO ORDER BY P.ID) "
        "FROM ESTFIC E WHERE E.CLIENTE IS NOT NULL AND E.DATA BETWEEN ? AND ? AND E.SAIDA <> 0 "
        "ORDER BY E.CLIENTE, E.DATA DESC, E.ID DESC",
        {first, today});
    QHash<int, LastExit> latest;
    while (q.next()) {
        const int client = q.value(0).toInt();
        if (latest.contains(client))
            continue;
        const bool noProduct = q.value(2).toString().trimmed().isEmpty() || q.value(4).isNull();
        latest.insert(client, {q.value(1).toDate(), noProduct ? q.value(3).toString() : q.value(4).toString()});
    }
    ThrowIfFetchFailed(q);
    return latest;
}

}  // namespace

std::vector<Row> Find(const QDate& first, const QDate& last, const QDate& today,
                      const std::function<void(int)>& progress)
{
    const QHash<int, LastExit> latest = LatestExits(first, today);
    // The telephone is what the client file keeps under "Telefone" (FAX); FONE, which the
    // client file does not offer, only where that is empty.
    QSqlQuery q = ExecSql("SELECT CODIGO, NOME, EMAIL, COALESCE(NULLIF(TRIM(FAX), ''), FONE) FROM CLIENTES ORDER BY ID");
    std::vector<std::tuple<int, QString, QString, QString>> clients;
    while (q.next())
        clients.emplace_back(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    ThrowIfFetchFailed(q);

    std::vector<Row> rows;
    const int count = static_cast<int>(clients.size());
    for (int i = 0; i < count; ++i) {
        const auto& [code, name, email, phone] = clients[i];
        const auto it = latest.constFind(code);
        if (it != latest.constEnd() && it->date <= last)
            rows.push_back({name.left(25), it->service.left(20), it->date, email.left(25), phone.left(18)});
        if (progress)
            progress(ProgressPercent(i + 1, count));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.client < b.client; });
    return rows;
}

}  // namespace stopped
