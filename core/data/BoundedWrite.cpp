#include "core/data/BoundedWrite.h"

#include "core/data/BoundedWaitTransaction.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <QRegularExpression>

#include <exception>
#include <map>

namespace {

// The text of the innermost HeldRowSubject an exception left, this thread's.
thread_local QString t_failedSubject;

// The transaction a conflict names: the one that held the row ("concurrent transaction
// number is N"), 0 when it names none.
qint64 holderOf(const DatabaseError& e)
{
    static const QRegularExpression number(QStringLiteral("concurrent transaction number is (\\d+)"));
    const QRegularExpressionMatch m = number.match(e.detail());
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The server ends a wait for a held row the same way whether the other transaction committed
// or the time given ran out (an update conflict naming that transaction), and only at a
// whole second, up to a second early. So the time is kept for each transaction that held a
// row, from when the first wait for it began: a conflict with one that finished is followed
// by a run with the rest of the bound, and one still holding is met again, until it has kept
// the row the whole bound. The time a run spends writing counts for nothing.
class HeldRowWaits {
public:
    explicit HeldRowWaits(int boundMs) : m_boundMs(boundMs) { m_elapsed.start(); }

    // After a wait of waitedMs that ended in a conflict with `holder`: true when it has kept
    // the row the whole bound.
    bool keptTooLong(qint64 holder, qint64 waitedMs)
    {
        const qint64 now = m_elapsed.elapsed();
        const qint64 began = m_firstMet.emplace(holder, now - waitedMs).first->second;
        m_lastHolder = holder;
        return now - began >= m_boundMs;
    }
    // The server's wait for the next run: what is left of the bound of the last transaction
    // met, in whole seconds rounded up, at least one.
    int secondsLeft() const
    {
        qint64 left = m_boundMs;
        if (const auto found = m_firstMet.find(m_lastHolder); found != m_firstMet.end())
            left -= m_elapsed.elapsed() - found->second;
        return int(qMax<qint64>((qMax<qint64>(left, 0) + 999) / 1000, 1));
    }

private:
    int m_boundMs;
    QElapsedTimer m_elapsed;
    qint64 m_lastHolder = -1;
    std::map<qint64, qint64> m_firstMet; // holder -> when the first wait for it began
};

} // namespace

QString HeldElsewhereText(const QString& thing)
{
    return "Outra estação está gravando " + thing + QStringLiteral("; nada foi gravado. Tente de novo em instantes.");
}

HeldRowSubject::HeldRowSubject(QString text) : m_text(std::move(text)), m_uncaught(std::uncaught_exceptions())
{
    // What an earlier, handled failure left says nothing about this one.
    t_failedSubject.clear();
}

HeldRowSubject::~HeldRowSubject()
{
    // Left by an exception: the innermost subject unwinds first and is the one kept.
    if (std::uncaught_exceptions() > m_uncaught && t_failedSubject.isEmpty())
        t_failedSubject = m_text;
}

void RunBoundedWrite(const std::function<void()>& work, const QString& held, QSqlDatabase db, int waitMs,
                     bool pauseBeforeRetry)
{
    if (InTransaction(db)) {
        work();
        return;
    }
    HeldRowWaits waits(waitMs);
    BoundedWaitTransaction tx(waits.secondsLeft(), db);
    // Statements prepared by one run serve the next ones: they outlive the transaction.
    const RoutedStatements route(db, tx);
    for (;;) {
        t_failedSubject.clear();
        try {
            work();
            tx.commit();
            return;
        } catch (const DatabaseError& e) {
            if (e.connectionLost || !e.lockConflict)
                throw;
            // Another workstation kept the row the whole bound: what the wait happened in
            // names it. Otherwise it finished its write, and this one runs again.
            if (waits.keptTooLong(holderOf(e), tx.lastFailureMs()))
                throw RowHeldError(t_failedSubject.isEmpty() ? held : t_failedSubject);
        }
        // A short random pause, not one growing with the attempt: workstations that collided
        // spread apart, and the oldest retry is not starved by newer ones.
        if (pauseBeforeRetry)
            QThread::msleep(QRandomGenerator::global()->bounded(1, 20));
        tx.restart(waits.secondsLeft());
    }
}
