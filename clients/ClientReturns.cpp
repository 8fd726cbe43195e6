#include "clients/ClientReturns.h"

#include "core/data/Sql.h"
#include "core/text/Dates.h"

#include <QSqlQuery>
#include <algorithm>

namespace returns {

bool ReturnDateAccepted(const QString& typed)
{
    const bool blank = std::all_of(typed.cbegin(), typed.cend(),
                                   [](QChar c) { return c == u'/' || c == u'_' || c.isSpace(); });
    return blank || ParseDate(typed).isValid();
}

QString BadReturnDateMessage(const QString& typed)
{
    return "Retornar em: '" + typed + "' não é uma data válida";
}

bool Schedule(const Request& r)
{
    const QDate day = ParseDate(r.serviceDate);
    bool ok = false;
    const int client = r.clientCode.trimmed().toInt(&ok);
    if (!day.isValid() || !ok || !ReturnDateAccepted(r.returnDate))
        return false;
    const QDate back = ParseDate(r.returnDate);
    RunInTransaction([&] {
        ExecSql("INSERT INTO HISTORICO (ID, DATA, VALIDADE, SERVICO, FUNCIONARIO, OBS1, CLIENTE) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {NextGeneratorId("HISTORICO"), day, back.isValid() ? QVariant(back) : QVariant(QMetaType(QMetaType::QDate)),
                 r.service.left(kTextLength), r.professional.left(kTextLength), r.observation.left(kTextLength),
                 client});
    });
    return true;
}

std::vector<Row> List(const QDate& first, const QDate& last)
{
    // The client's data come from the row carrying its code, or stay blank when there is none.
    // The telephone is what the client file keeps under "Telefone" (FAX); FONE, which the
    // client file does not offer, only where that is empty.
    QSqlQuery q = ExecSql(
        "SELECT H.DATA, H.VALIDADE, H.SERVICO, H.FUNCIONARIO, H.OBS1, H.CLIENTE, C.NOME, "
        "COALESCE(NULLIF(TRIM(C.FAX), ''), C.FONE), C.EMAIL "
        "FROM HISTORICO H LEFT JOIN CLIENTES C ON C.ID = "
        "(SELECT FIRST 1 C2.ID FROM CLIENTES C2 WHERE C2.CODIGO = H.CLIENTE ORDER BY C2.ID) "
        "WHERE H.VALIDADE >= ? AND H.VALIDADE <= ? ORDER BY H.VALIDADE, H.ID",
        {first, last});
    std::vector<Row> rows;
    while (q.next()) {
        Row r;
        r.date = q.value(0).toDate();
        r.returnDate = q.value(1).toDate();
        r.service = q.value(2).toString();
        r.professional = q.value(3).toString();
        r.observation = q.value(4).toString();
        r.clientCode = q.value(5).toInt();
        r.clientName = q.value(6).toString();
        r.phone = q.value(7).toString();
        r.email = q.value(8).toString();
        rows.push_back(std::move(r));
    }
    ThrowIfFetchFailed(q);
    return rows;
}

}  // namespace returns
