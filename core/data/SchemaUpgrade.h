#pragma once
#include "core/data/BoundedWaitTransaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct SchemaColumn {
    QString table, column, type;
    // Given to every row already in the table when the upgrade adds the column; invalid:
    // the rows keep it empty.
    QVariant existingRows = {};
};

// The columns later versions added, in the order they are checked.
const std::vector<SchemaColumn>& UpgradeColumns();

// How long the upgrade as a whole waits for rows another connection holds (an older
// workstation in the middle of an edit): its steps that write rows share this one wait
// (LockWaitBudget), so the start reaches the login within it however many of them meet a
// held row. A step that gives up is left for the next start, which goes on meanwhile.
inline constexpr int kUpgradeLockWaitSeconds = 2;

// Adds each missing column with ALTER TABLE and, when the column names a value for the rows
// already there, gives it to them after (at a later start when a row was held then); one
// step's failure does not stop the next. Then turns single-precision columns into double
// precision, rounds the stock on file once, creates the missing indexes and hashes the
// users' passwords (below), all on one wait of kUpgradeLockWaitSeconds. Two workstations
// starting at once take the steps one at a time: a start that finds another upgrading waits
// for it within that wait, and when the other is not done by then leaves the upgrade to it.
// A step that another connection is in the way of (rows it holds, a table it writes, the
// same step of another start) is left to it or to the next start with a note in the log,
// not a warning. Returns the "TABLE.COLUMN" of every column it added.
QStringList UpgradeSchema();

// The value a row of table.column without one (empty or blank) is read as: the one the
// upgrade gives the rows already there when it adds the column. A workstation still running
// an older program does not know the column and writes rows without it at any time, before
// or after that fill, and a fill left for later (a row was held) leaves rows without it
// meanwhile: readers take every such row as the fill makes it. Invalid when the column has
// no such value. Table and column come from the program's constants.
QVariant FillValue(const QString& table, const QString& column);

struct SchemaIndex {
    QString name, table, columns;
};

// The indexes of the supplied database, as its script db/indexes.sql lists them: the
// database is made with this list and the upgrade completes an older one from it.
const std::vector<SchemaIndex>& SuppliedIndexes();

// Creates each index of SuppliedIndexes that the database lacks (by name); one's failure
// does not stop the next. Run by UpgradeSchema after the columns. Returns the names of the
// indexes it created.
QStringList UpgradeSchemaIndexes(LockWaitBudget budget = LockWaitBudget(kUpgradeLockWaitSeconds));

// The columns that the supplied database (db/schema.sql) stores as double precision; the
// type of each is "DOUBLE PRECISION".
const std::vector<SchemaColumn>& SuppliedDoubleColumns();

// Turns each column of SuppliedDoubleColumns that this database still keeps in single
// precision into double precision, one ALTER TABLE for the columns of a table, and marks
// those columns for UpgradeSinglePrecisionValues in the same transaction; a table's failure
// does not stop the next. Run by UpgradeSchema after the columns. Returns the
// "TABLE.COLUMN" of every column it changed.
QStringList UpgradeSinglePrecisionColumns();

// The type change keeps each stored float exactly (12,3 becomes 12.300000190734863): in
// every marked column, a value that is exactly a float becomes the shortest decimal that
// reads back as the same float (12.3), what the older installation showed. Values that are
// already that decimal, or not a float at all (written in double precision since), are left
// alone. One transaction a table writes its changed rows and clears the mark, so a start
// cut short before it is finished by the next. Run by UpgradeSchema right after
// UpgradeSinglePrecisionColumns; returns how many rows it wrote.
int UpgradeSinglePrecisionValues(LockWaitBudget budget = LockWaitBudget(kUpgradeLockWaitSeconds));

// Rounds every product's stock (PRODUTOS.ESTGERAL) to the three decimals every write now
// keeps, once: the first start that finds the column in double precision does it and marks
// the column in the same transaction, and later starts leave the stock alone. A stock
// another workstation moves meanwhile is left as written. Run by UpgradeSchema after
// UpgradeSinglePrecisionValues; returns how many rows it wrote.
int UpgradeStockDecimals(LockWaitBudget budget = LockWaitBudget(kUpgradeLockWaitSeconds));

// Width of MORLEST.SENHA, enough for a password hash.
inline constexpr int kUserPasswordColumnLength = 128;

// Widens MORLEST.SENHA of an older database (a typed password was ten characters) so that
// it holds a password hash; run by UpgradeSchema after the columns above. True when it
// changed the column.
bool UpgradeUserPasswordColumn();

// Replaces every password still kept in the clear by its hash, as a sign-in would store it,
// in one transaction; hashes are left alone and a blank or empty password stays as it is
// (no one signs in with it). Does nothing while the column is too narrow for a hash. Run
// by UpgradeSchema after the widening; returns how many rows it changed.
int HashClearUserPasswords(LockWaitBudget budget = LockWaitBudget(kUpgradeLockWaitSeconds));
