/*
 * Formats the comanda number field and deletes a comanda's lines and its header as one bounded
 * write.
 */
#include "sales/ComandaReceive.h"

#include "core/data/BoundedWrite.h"
#include "core/text/NumberFormat.h"
#include "sales/Comanda.h"
#include "sales/ComandaPosting.h"

#include <QSqlQuery>

namespace checkout {

// "12" becomes "000012"; text that is not a whole number, such as "12a", comes back only trimmed.
QString ComandaNumberText(const QString& typed)
{
    const QString t = typed.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? FormatFloat(QStringLiteral("000000"), static_cast<double>(n)) : t;
}

void DeleteComandaWithLines(int headerId, QSqlDatabase db)
{
    // The fallback message names comanda 0 until the header is read. A missing header deletes
    // nothing, and the lines go before the header.
    RunBoundedWrite(
        [&] {
            QSqlQuery q = ExecSql("SELECT MESA FROM CABMESA WHERE ID = ?", {headerId}, db);
            if (!FetchRow(q))
                return;
            const QVariant number = q.value(0);
            const HeldRowSubject held(comanda::ComandaHeldMessage(number.toInt()));
            ExecSql("DELETE FROM MESA WHERE MESA = ?", {number}, db);
            ExecSql("DELETE FROM CABMESA WHERE ID = ?", {headerId}, db);
        },
        comanda::ComandaHeldMessage(0), db);
}

} // namespace checkout
