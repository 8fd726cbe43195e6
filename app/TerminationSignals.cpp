#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
std::function<void()>& beforeExitRef()
{
    static std::function<void()> f;
    return f;
}

// Only writes the signal's number down: the work is done by the event loop.
void onSignal(int sig)
{
    const int saved = errno;
    const char c = static_cast<char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &c, 1);
    errno = saved;
}

[[noreturn]] void endOnSignal(int sig)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            continue;
        db.rollback();
        db.close();
    }
    if (beforeExitRef())
        beforeExitRef()();
    std::fflush(nullptr);
    // Windows and modules are not torn down one by one: the data is safe, and nothing a
    // window would do while closing may run after the connection is gone.
    std::_Exit(128 + sig);
}
}

void InstallTerminationSignals(std::function<void()> beforeExit)
{
    if (beforeExit)
        beforeExitRef() = std::move(beforeExit);
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
            std::perror("socketpair");
            return;
        }
        auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char c = 0;
            if (::read(g_pipe[1], &c, 1) == 1)
                endOnSignal(static_cast<unsigned char>(c));
        });
    }
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}
