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
