#include "core/ui/AppKeyHandler.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <utility>
#include <vector>

namespace {
struct Entry {
    int ticket;
    AppKeyHandler handler;
};

std::vector<Entry>& stack()
{
    static std::vector<Entry> s;
    return s;
}

// Sees key presses as they reach a top-level window, before the window hands them to its
// focused widget, so each press is seen once whatever widgets it then travels through.
class KeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWindowType() && !stack().empty()) {
            const AppKeyHandler handler = stack().back().handler; // may change while it runs
            if (handler)
                handler(*static_cast<QKeyEvent*>(event));
        }
        return false;
    }
};

void ensureFilter()
{
    static QPointer<KeyFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new KeyFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

int nextTicket = 0;
}

namespace AppKeyHandlers {
int Install(AppKeyHandler handler)
{
    ensureFilter();
    const int ticket = ++nextTicket;
    stack().push_back({ticket, std::move(handler)});
    return ticket;
}

void Restore(int ticket)
{
    auto& s = stack();
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->ticket == ticket) {
            s.erase(it);
            return;
        }
}

void ReturnTo(int ticket)
{
    auto& s = stack();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].ticket == ticket) {
            s.resize(i + 1);
            return;
        }
}

int Current()
{
    return stack().empty() ? 0 : stack().back().ticket;
}

int Depth()
{
    return static_cast<int>(stack().size());
}
}

AppKeyHandler PassAllKeys()
{
    return [](const QKeyEvent&) {};
}
