#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QVariantList>

// A transaction on a connection that waits for a row another connection holds (an older
// workstation in the middle of an edit) at most a few seconds, then fails as a lock conflict.
// The transactions the database driver starts wait for as long as the other connection keeps
// the row, which at start-up leaves the screen blank for as long as someone else is editing.
// It stands beside the connection's own transactions: statements run through exec() alone.
class BoundedWaitTransaction {
public:
    // Starts it on the connection (read committed, waiting at most lockWaitSeconds for a
    // held row). Throws DatabaseError.
    explicit BoundedWaitTransaction(int lockWaitSeconds, QSqlDatabase db = AppDatabase());
    // Rolls back what was not committed.
    ~BoundedWaitTransaction();
    BoundedWaitTransaction(const BoundedWaitTransaction&) = delete;
    BoundedWaitTransaction& operator=(const BoundedWaitTransaction&) = delete;

    // Runs one statement, its values bound positionally (texts, whole numbers, doubles, empty
    // values); returns how many rows it inserted, changed or deleted. Throws DatabaseError,
    // with lockConflict set when a held row made it give up. The same text run again (a row
    // at a time) is prepared once.
    int exec(const QString& sql, const QVariantList& params = {});
    void commit();

private:
    void dropStatement();

    unsigned int m_db = 0; // the driver's attachment handle
    unsigned int m_tr = 0; // this transaction's handle, 0 once it ended
    unsigned int m_statement = 0; // the last statement prepared, for its text
    QString m_statementText;
};
