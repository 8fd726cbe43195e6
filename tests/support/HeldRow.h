#pragma once
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace testdb {

// Another workstation in the middle of an edit: a connection of its own, on a thread of its
// own, that runs one UPDATE and keeps it uncommitted, so the rows it changed stay locked
// until release() (or the destructor) rolls it back. It never holds them longer than
// `maxMs`, so code that would wait for it without a limit ends a test late instead of never.
class HeldRow {
public:
    HeldRow(const QString& databasePath, const QString& update, int maxMs = 60000);
    ~HeldRow();
    HeldRow(const HeldRow&) = delete;
    HeldRow& operator=(const HeldRow&) = delete;

    // True once the update ran and its rows are held.
    bool held() const { return m_held; }
    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false, m_held = false, m_released = false;
    std::thread m_thread;
};

} // namespace testdb
