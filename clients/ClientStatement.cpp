#include "clients/ClientStatement.h"

#include "core/data/Sql.h"

namespace statement {

int CodeOf(const QString& typed)
{
    bool ok = false;
    const int code = typed.trimmed().toInt(&ok);
    return ok ? code : 0;
}

bool FindClient(int code, QString* name)
{
    const QVariant v = ScalarSql("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ? ORDER BY ID", {code});
    if (!v.isValid())
        return false;
    if (name)
        *name = v.toString();
    return true;
}

Result Build(const QString& typedCode)
{
    Result r;
    r.code = CodeOf(typedCode);
    r.found = FindClient(r.code, &r.name);
    if (r.found)
        r.lines = account::BuildLines(account::ReadClientTitles(r.code), r.name, account::Occasion::Statement);
    return r;
}

QString ClientCaption(const Result& r) { return QString::number(r.code) + " - " + r.name; }

}  // namespace statement
