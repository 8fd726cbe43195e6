#pragma once
#include <Qt>
#include <functional>

class QKeyEvent;

// The application-wide key handler: one handler is in force at a time and sees every key
// press the window system delivers to any window of the program (a key press is seen once,
// as it reaches its top-level window). The key always goes on to its window afterwards.
// A window that needs keys of its own (the counter sale, the checkout) installs its handler
// while it exists; when it goes, the handler in force before it is in force again.
//
// Tests deliver keys as the window system does: QTest::keyClick(widget->windowHandle(), key).
using AppKeyHandler = std::function<void(const QKeyEvent& key)>;

namespace AppKeyHandlers {
// Puts a handler in force; the ticket takes it away again.
int Install(AppKeyHandler handler);
// Takes the ticket's handler away; the one installed before it is in force again (when the
// ticket's handler was not the latest, only it is removed).
void Restore(int ticket);
// Takes away everything installed after the ticket's handler, so it is in force again.
void ReturnTo(int ticket);
// The ticket of the handler in force, 0 when none.
int Current();
int Depth();
}

// Installs a handler for the lifetime of a window (a member of the window, or a local of
// the function that shows it modally).
class ScopedAppKeyHandler {
public:
    explicit ScopedAppKeyHandler(AppKeyHandler handler) : m_ticket(AppKeyHandlers::Install(std::move(handler))) {}
    ~ScopedAppKeyHandler() { AppKeyHandlers::Restore(m_ticket); }
    ScopedAppKeyHandler(const ScopedAppKeyHandler&) = delete;
    ScopedAppKeyHandler& operator=(const ScopedAppKeyHandler&) = delete;
    int ticket() const { return m_ticket; }

private:
    int m_ticket;
};

// A handler that lets every key pass untouched (the counter sale's: F2 and F3 do nothing).
AppKeyHandler PassAllKeys();
