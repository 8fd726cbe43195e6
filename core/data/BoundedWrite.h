#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <functional>

// Writes that may meet a row another workstation holds (the cash control, a comanda, a
// product's stock) wait for it a few seconds at most. The connection's own transactions wait
// for a held row for as long as the other workstation keeps it, and one that stopped in the
// middle of a write keeps it until the server notices it is gone: every other workstation
// would freeze at its next sale meanwhile. So a bounded write runs in a transaction that
// tells the server how long it may wait for a held row: the server ends that wait, nothing
// is written, the connection goes on, and the user is told which thing another workstation
// is writing. Only waiting counts: a write that meets nothing held runs to its end.

// How long a write waits for a row another workstation keeps, its retries after a conflict
// included.
inline constexpr int kWriteWaitMs = 5000;

// A write given up because another workstation held a row it needed: nothing was written.
// Its text is for the user and names what was held.
struct RowHeldError : DatabaseError {
    explicit RowHeldError(const QString& message) : DatabaseError(message) {}
};

// "Outra estação está gravando <thing>; nada foi gravado. Tente de novo em instantes." —
// the thing as the writer names it ("o caixa", "o serviço 7", …).
QString HeldElsewhereText(const QString& thing);

// Names, while it lives, what the statements run meanwhile may wait for: when a bounded
// write gives up in one of them, the user is told this text. The innermost one wins.
class HeldRowSubject {
public:
    explicit HeldRowSubject(QString text);
    ~HeldRowSubject();
    HeldRowSubject(const HeldRowSubject&) = delete;
    HeldRowSubject& operator=(const HeldRowSubject&) = delete;

private:
    QString m_text;
    int m_uncaught;
};

// Runs work in one transaction and commits it, like RunInTransaction: its statements run
// through Sql.h (RoutedStatements) in a transaction that tells the server how long to wait
// for a held row. A wait ends in a conflict, whether the other workstation finished its
// write or the time ran out: everything is rolled back and run again, however often, each
// run waiting at most what is left of waitMs for the transaction last met (whole seconds,
// at least one). Once one transaction has kept a row this write waited for for waitMs in
// all, the work throws RowHeldError with the text of the HeldRowSubject the wait happened
// in, or `held` when none named it. The time the work spends writing is not counted.
// Called inside a transaction, the work joins it and the outermost write bounds the wait.
// A retry follows a short random pause, so that workstations that collided spread apart;
// `pauseBeforeRetry` false runs it again at once (for a write whose conflict means the
// other one has just committed).
void RunBoundedWrite(const std::function<void()>& work, const QString& held, QSqlDatabase db = AppDatabase(),
                     int waitMs = kWriteWaitMs, bool pauseBeforeRetry = true);
