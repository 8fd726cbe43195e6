#include "core/data/BoundedWrite.h"

#include "core/data/BoundedWaitTransaction.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// The text of the innermost HeldRowSubject an exception left, this thread's.
thread_local QString t_failedSubject;

// Cancels what runs on the attachment once the time is up, unless it was disarmed first.
// The driver starts its transactions waiting without a limit and takes no other parameters
// for them, so the server's cancellation of the running statement is what bounds the wait.
class Watchdog {
public:
    Watchdog(unsigned int attachment, qint64 ms) : m_attachment(attachment)
    {
        m_thread = std::thread([this, ms] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_changed.wait_for(lock, std::chrono::milliseconds(qMax<qint64>(ms, 0)), [this] { return m_disarmed; }))
                return;
            ISC_STATUS_ARRAY status;
            isc_db_handle db = m_attachment;
            fb_cancel_operation(status, &db, fb_cancel_raise);
            m_fired = true;
        });
    }
    ~Watchdog() { disarm(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Once back, nothing more is cancelled. True when the time ran out. A cancellation that
    // found no statement running would fail the connection's next call, the commit or the
    // rollback included: it is withdrawn here.
    bool disarm()
    {
        if (m_thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_disarmed = true;
            }
            m_changed.notify_all();
            m_thread.join();
            if (m_fired) {
                ISC_STATUS_ARRAY status;
                isc_db_handle db = m_attachment;
                fb_cancel_operation(status, &db, fb_cancel_disable);
                fb_cancel_operation(status, &db, fb_cancel_enable);
            }
        }
        return m_fired;
    }

private:
    unsigned int m_attachment;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_disarmed = false;
    bool m_fired = false;
    std::thread m_thread;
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
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        t_failedSubject.clear();
        Watchdog watch(DriverAttachment(db), waitMs - elapsed.elapsed());
        try {
            Transaction tx(db);
            try {
                work();
            } catch (...) {
                // Before the rollback: a cancellation must not reach it.
                watch.disarm();
                throw;
            }
            // The work is done; the commit is not cancelled however late it comes.
            watch.disarm();
            tx.commit();
            return;
        } catch (const DatabaseError& e) {
            // A statement cancelled for the time fails with the server's own words, whatever
            // it was waiting for: the wait is what made it fail.
            const bool cancelled = watch.disarm();
            if (e.connectionLost)
                throw;
            if (cancelled || (e.lockConflict && elapsed.elapsed() >= waitMs))
                throw RowHeldError(t_failedSubject.isEmpty() ? held : t_failedSubject);
            if (!e.lockConflict)
                throw;
            // A short random pause, not one growing with the attempt: workstations that
            // collided spread apart, and the oldest retry is not starved by newer ones.
            if (pauseBeforeRetry)
                QThread::msleep(QRandomGenerator::global()->bounded(1, 20));
            else
                QThread::usleep(200);
        }
    }
}
