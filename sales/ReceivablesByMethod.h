#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The receivable titles (RECARQ) issued, or falling due, in a period, optionally only those
// of one professional, one payment method and one settlement state; listed in issue-date
// order with day and grand totals. Nothing is written.
namespace receivables {

inline const QString kMsgDates = QStringLiteral("|     Erro no relatório, verifique as datas     |");
inline const QString kAllMethods = QStringLiteral("TT - Todos as formas");

enum class PeriodBy { Issue = 0, Due = 1 };               // "Emissão", "Vencimento"
enum class Settlement { OpenOnly = 0, Settled = 1, All = 2 };  // "So em aberto", "Baixados", "Todos"

// The method list: "TT - Todos as formas", then each payment method in CD order as its
// code formatted "00", "-" and its name. Throws DatabaseError.
QStringList MethodItems(QSqlDatabase db = AppDatabase());

struct Request {
    QString firstDate, lastDate;  // as typed, "dd/mm/yy"
    QString methodItem;           // an item of MethodItems()
    QString professional;         // "0" for all; a text that is not a whole number is 0
    PeriodBy by = PeriodBy::Issue;
    Settlement settlement = Settlement::All;
};

struct Query {
    bool ok = false;   // false: a date does not read (nothing to run)
    QString sql;
    QVariantList params;
};

// The statement and its bound values. Rows come ordered by issue date (then, for a period
// by due date, by due date) whichever date the period applies to.
Query BuildQuery(const Request& request);

// The period line of the report: "EMITIDA NO PERIODO DE d1 A d2" for issue dates,
// "VENCIMENTO NO PERIODO DE d1 A d2" for due dates.
QString PeriodLine(const Request& request);

}
