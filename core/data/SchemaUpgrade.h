#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct SchemaColumn {
    QString table, column, type;
};

// The columns later versions added, in the order they are checked.
const std::vector<SchemaColumn>& UpgradeColumns();

// Adds each missing column with ALTER TABLE; one step's failure does not stop the next.
// Returns the "TABLE.COLUMN" of every column it added.
QStringList UpgradeSchema();

struct SchemaIndex {
    QString name, table, columns;
};

// Indexes later versions added (the supplied database has them from the start).
const std::vector<SchemaIndex>& UpgradeIndexes();

// Creates each missing index of UpgradeIndexes; one's failure does not stop the next. Run
// by UpgradeSchema after the columns. Returns the names of the indexes it created.
QStringList UpgradeSchemaIndexes();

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
int HashClearUserPasswords();
