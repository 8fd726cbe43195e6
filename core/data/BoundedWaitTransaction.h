#pragma once
#include "core/data/Sql.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariantList>

#include <memory>

// One wait shared by the steps of a task, so that however many of them meet a held row the
// task as a whole waits no longer than it: each bounded transaction made on it waits for a
// held row at most what is left (whole seconds; none once it is spent) and what it lasted
// is taken off. Copies share the one budget.
class LockWaitBudget {
public:
    explicit LockWaitBudget(int seconds) : m_leftMs(std::make_shared<qint64>(qint64(seconds) * 1000)) {}
    // The wait a transaction started now may take, 0 for none.
    int secondsLeft() const { return int(qMax<qint64>(*m_leftMs, 0) / 1000); }
    void spend(qint64 ms) { *m_leftMs -= ms; }

private:
    std::shared_ptr<qint64> m_leftMs;
};

// The driver's attachment handle of an open connection (what the database client's own calls
// take). Throws DatabaseError when the connection is closed or hands none out.
unsigned int DriverAttachment(const QSqlDatabase& db);

// A transaction on a connection that waits for a row another connection holds (an older
// workstation in the middle of an edit) at most a few seconds, then fails as a lock conflict.
// The transactions the database driver starts wait for as long as the other connection keeps
// the row, which at start-up leaves the screen blank for as long as someone else is editing.
// It stands beside the connection's own transactions: statements run through exec() alone.
class BoundedWaitTransaction {
public:
    // Starts it on the connection (read committed, waiting at most lockWaitSeconds for a
    // held row; 0: giving it up at once). Throws DatabaseError.
    explicit BoundedWaitTransaction(int lockWaitSeconds, QSqlDatabase db = AppDatabase());
    // The same, waiting at most what is left of the budget; the time it lasts, from here to
    // its end, is taken off the budget.
    explicit BoundedWaitTransaction(const LockWaitBudget& budget, QSqlDatabase db = AppDatabase());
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
    void begin(int lockWaitSeconds, QSqlDatabase db);
    void dropStatement();

    std::unique_ptr<LockWaitBudget> m_budget; // charged with the time it lasts, when it has one
    QElapsedTimer m_lasted;

    unsigned int m_db = 0; // the driver's attachment handle
    unsigned int m_tr = 0; // this transaction's handle, 0 once it ended
    unsigned int m_statement = 0; // the last statement prepared, for its text
    QString m_statementText;
};
