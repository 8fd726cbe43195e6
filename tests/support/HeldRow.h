#pragma once
#include <QString>

#include <QtGlobal>

#include <condition_variable>
#include <functional>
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
    // Lets the rows go: rolled back, or committed (as another workstation's write that
    // finished).
    void release(bool commit = false);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false, m_held = false, m_released = false, m_commit = false;
    std::thread m_thread;
};

// What a busy machine may add to a bounded write's wait before it gives up.
inline constexpr qint64 kHeldRowMarginMs = 2500;

// Runs a write while another connection holds a row it needs: expects it to give up within
// the write's bound (plus the margin) with `message`, naming what is held.
void ExpectGivenUpInTime(const std::function<void()>& write, const QString& message);

} // namespace testdb
