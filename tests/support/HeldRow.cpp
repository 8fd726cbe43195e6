#include "support/HeldRow.h"

#include "support/TestDatabase.h"

#include "core/data/BoundedWrite.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <chrono>

namespace testdb {

HeldRow::HeldRow(const QString& databasePath, const QString& update, int maxMs)
{
    m_thread = std::thread([this, databasePath, update, maxMs] {
        const QString name = "held-row-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            OpenNamedConnection(name, databasePath);
            QSqlDatabase db = QSqlDatabase::database(name, false);
            bool held = false;
            if (db.isOpen() && db.transaction()) {
                QSqlQuery q(db);
                held = q.exec(update) && q.numRowsAffected() > 0;
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            m_held = held;
            m_ready = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::milliseconds(maxMs), [this] { return m_released; });
            const bool commit = m_released && m_commit;
            lock.unlock();
            if (db.isOpen() && !(commit && db.commit()))
                db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready; });
}

void HeldRow::release(bool commit)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_released)
            m_commit = commit;
        m_released = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

HeldRow::~HeldRow()
{
    release();
}

void ExpectGivenUpInTime(const std::function<void()>& write, const QString& message)
{
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        write();
        ADD_FAILURE() << "written while the row was held, after " << elapsed.elapsed() << " ms";
    } catch (const RowHeldError& e) {
        EXPECT_EQ(e.text(), message);
    }
    EXPECT_LT(elapsed.elapsed(), kWriteWaitMs + kHeldRowMarginMs);
}

} // namespace testdb
