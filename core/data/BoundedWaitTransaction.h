#pragma once
#include "core/data/Sql.h"

#include <QElapsedTimer>
#include <QSqlQuery>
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

// A transaction on a connection that waits for a row another connection holds (a workstation
// in the middle of an edit, or one that stopped) at most a few seconds: the server itself
// ends the wait (at a whole second, up to a second before the time given) and fails the
// statement as an update conflict with that transaction, as it does when the other one
// commits meanwhile, and leaves the connection and the transaction usable. The transactions the database driver starts take no parameters and
// wait for as long as the other connection keeps the row, so this one is started on the
// driver's attachment beside them, and its statements run through the database client here.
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

    // Runs one statement, its values bound positionally; returns how many rows it inserted,
    // changed or deleted. Throws DatabaseError, with lockConflict set when a held row made
    // it fail. The same text run again (a row at a time) is prepared once.
    int exec(const QString& sql, const QVariantList& params = {});
    // A query whose statements run in this transaction: prepare(), bindValue(), exec(),
    // next(), value() and record() as with any query of the connection; a statement
    // prepared here may be run again after restart(). The values read are those the
    // connection's driver gives (texts, whole numbers, doubles, dates, times, blobs as
    // bytes). Each query must go before the connection is closed.
    QSqlQuery query();
    void commit();
    // Rolls back what was not committed and starts the transaction again, waiting at most
    // lockWaitSeconds for a held row.
    void restart(int lockWaitSeconds);

    // This transaction's handle, 0 once it ended (for this connection's statements).
    unsigned int handle() const;
    // How long the last statement that failed in it took, from its start to the failure
    // (for a held row: how long it waited), in milliseconds.
    qint64 lastFailureMs() const;

    // Its handle and its last failure, shared with the queries made on it.
    struct Shared;

private:
    void begin(int lockWaitSeconds);
    void rollback();

    std::unique_ptr<LockWaitBudget> m_budget; // charged with the time it lasts, when it has one
    QElapsedTimer m_lasted;

    QSqlDatabase m_connection;
    unsigned int m_db = 0; // the driver's attachment handle
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<QSqlQuery> m_last; // exec()'s statement, for its text
    QString m_lastText;
};

// While it lives, the statements run on the connection through ExecSql, ExecCached,
// ScalarSql and NextGeneratorId run in `tx`, and a Transaction made on the connection joins
// it: whatever a writer calls waits for held rows no longer than tx does, and nothing it
// runs waits in a second transaction for a row the first one changed. The statements
// ExecCached prepared are let go when it ends.
class RoutedStatements {
public:
    RoutedStatements(const QSqlDatabase& db, BoundedWaitTransaction& tx);
    ~RoutedStatements();
    RoutedStatements(const RoutedStatements&) = delete;
    RoutedStatements& operator=(const RoutedStatements&) = delete;

private:
    QString m_connection;
};

// The transaction the connection's statements are routed to, nullptr when none.
BoundedWaitTransaction* RoutedTransaction(const QSqlDatabase& db);
