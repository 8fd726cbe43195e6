#include "clients/SettlementTypes.h"

#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace settlement {

std::vector<Type> List(QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT ID, CODIGO, NOME FROM TIPBAIXA ORDER BY CODIGO, ID", {}, db);
    std::vector<Type> types;
    while (q.next())
        types.push_back({q.value(0).toInt(), q.value(1).isNull() ? QString() : QString::number(q.value(1).toInt()),
                         q.value(2).toString()});
    ThrowIfFetchFailed(q);
    return types;
}

QString Check(const std::vector<Type>& types)
{
    for (const Type& t : types) {
        int code = 0;
        if (!t.code.trimmed().isEmpty() && !TryParseWholeNumber(t.code, &code))
            return kMsgBadCode;
    }
    return {};
}

std::vector<Type> Save(std::vector<Type> types, QSqlDatabase db)
{
    std::vector<Type> saved;
    RunInTransaction(
        [&] {
            // A retried attempt starts again from the rows as given.
            saved = types;
            for (Type& t : saved) {
                int code = 0;
                const QVariant codeValue = TryParseWholeNumber(t.code, &code) ? QVariant(code)
                                                                              : QVariant(QMetaType(QMetaType::Int));
                const QString name = t.name.left(kNameLength);
                if (t.id == 0) {
                    const int id = NextGeneratorId("TIPBAIXA", "GeraID", db);
                    ExecCached("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (?, ?, ?)", {id, codeValue, name}, db);
                    t.id = id;
                } else {
                    ExecCached("UPDATE TIPBAIXA SET CODIGO = ?, NOME = ? WHERE ID = ?", {codeValue, name, t.id}, db);
                }
            }
        },
        db);
    return saved;
}

void Remove(int id, QSqlDatabase db)
{
    ExecSql("DELETE FROM TIPBAIXA WHERE ID = ?", {id}, db);
}

}  // namespace settlement
