// The program, started offscreen as a salon would run it, ends cleanly on a termination
// signal at the windows where it waits for the user.
#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/SettingsFile.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// Total CPU time (in clock ticks) the process has used, or -1 when it has ended.
long long cpuTicks(qint64 pid)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Waits until the program has settled in a window: its CPU time stops growing.
bool waitUntilIdle(QProcess& p)
{
    QElapsedTimer t;
    t.start();
    long long last = -2;
    int stable = 0;
    while (t.elapsed() < 30000) {
        if (p.state() != QProcess::Running)
            return false;
        const long long now = cpuTicks(p.processId());
        stable = now == last ? stable + 1 : 0;
        last = now;
        if (stable >= 8 && t.elapsed() > 1500)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// A workstation's root folder of its own; "local" in SetupRede.Ini makes it open the
// database of its own folder (the login window follows), an address where no server
// listens stops it at the connection-error window.
QString workstation(const QString& name, const QString& setupRede)
{
    const QString root = testdb::RootFolder() + "/" + name;
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/varar");
    QDir().mkpath(root + "/run");
    ::chmod(QFile::encodeName(root + "/run").constData(), 0700);
    SettingsFile::writeLines(root + "/varar/SetupRede.Ini", {setupRede});
    return root;
}

struct Ended {
    bool normalExit;
    int code;
};

Ended runAndSignal(const QString& root, int sig)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORLEST_ROOT", root);
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationDirPath() + "/../salon", {});
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(waitUntilIdle(p)) << p.readAll().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), sig);
    EXPECT_TRUE(p.waitForFinished(15000)) << "still running after the signal";
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit, p.exitCode()};
}

} // namespace

TEST(TerminationSignal, EndsTheProgramCleanlyAtTheLoginAndTheConnectionErrorWindows)
{
    const struct {
        const char* window;
        const char* setupRede;
        int signal;
    } cases[] = {
        {"login", "local", SIGTERM},
        {"login", "local", SIGINT},
        {"login", "local", SIGHUP},
        {"connection-error", "127.0.0.254", SIGTERM},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString root = workstation(QString("station-%1").arg(++n), c.setupRede);
        const QString db = root + "/varar/MORLESTSALAOF26.FDB";
        if (QString(c.window) == "login")
            CreateSuppliedDatabase(db, ConnectionSettings::defaultUser(), ConnectionSettings::defaultPassword());
        const Ended e = runAndSignal(root, c.signal);
        const std::string what = std::string(c.window) + " signal " + std::to_string(c.signal);
        EXPECT_TRUE(e.normalExit) << what << ": the program crashed";
        EXPECT_TRUE(e.code == 0 || e.code == 128 + c.signal) << what << ": exit status " << e.code;
        // Nothing was left half-written or held: the workstation's database opens again, and
        // the program starts again (no stale single-instance lock).
        if (QString(c.window) == "login") {
            EXPECT_NO_THROW(testdb::OpenNamedConnection("after-signal", db)) << what;
            QSqlDatabase::removeDatabase("after-signal");
        }
    }
    // After a signal the next start is not refused as a second copy.
    const QString root = testdb::RootFolder() + "/station-1";
    const Ended again = runAndSignal(root, SIGTERM);
    EXPECT_TRUE(again.normalExit);
    EXPECT_EQ(again.code, 128 + SIGTERM);
}
