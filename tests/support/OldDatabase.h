#pragma once
#include <QString>

namespace testdb {

// Makes at `path` a database as older installations have it: the tables of that time with
// their primary keys and no other index, none of the columns later versions added (nor
// FATURA.TERMINAL), stock, payment-method working totals and the professionals' rent and
// salary in single precision, MORLEST.SENHA ten characters wide and AGENDAMENTO numbered by
// a trigger. Its first rows are those of a new database, the first-access password in the
// clear. Nothing is upgraded: connect to it and run the upgrade as a start would.
void CreateOldWayDatabase(const QString& path);

// The same as an extra database of this test binary (see CreateExtraDatabase).
QString CreateOldWayExtraDatabase(const QString& fileName);

}  // namespace testdb
