#include "LocalServerRun.h"

#include "core/data/ConnectionSettings.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localserver {

namespace {
// The order is time, interval, probes; the constructor pairs index i with values[i], and values()
// returns in the same order.
const char* const kKeepaliveNames[] = {"tcp_keepalive_time", "tcp_keepalive_intvl", "tcp_keepalive_probes"};

// The script's run with its environment: the salon's settings folder, the second server's folder
// and the stand-ins of the machine's keepalive.
childproc::ProgramRun runWith(const QString& program, const QStringList& programArgs, const PrivateKeepalive& keepalive,
                              const QString& root, const QString& home, const QStringList& args)
{
    QProcessEnvironment env = childproc::ChildEnvironment({{"MORLEST_ROOT", root},
                                                           {"SALON_TEST_SYSCTL_D", keepalive.sysctlDir()},
                                                           {"SALON_TEST_PROC_SYS", keepalive.procSys()}});
    // An empty home removes the variable rather than setting it empty, so a value inherited from
    // the test's own environment never reaches the script.
    if (home.isEmpty())
        env.remove("SALON_FIREBIRD_HOME");
    else
        env.insert("SALON_FIREBIRD_HOME", home);
    // The script path goes after programArgs so wrapper arguments such as unshare's come first.
    // The run gets 180000 ms.
    return childproc::RunProgram(program,
                                 programArgs + QStringList{testdb::SourceDir() + "/scripts/local-server"} + args, env,
                                 180000);
}
} // namespace

PrivateKeepalive::PrivateKeepalive(const QString& folder_, QList<int> values) : folder(folder_)
{
    // The folder is wiped and rebuilt each time, leaving sysctl.d empty. QList::value returns 0
    // past the end, so a list shorter than three writes 0 for each missing value.
    QDir(folder).removeRecursively();
    QDir().mkpath(sysctlDir());
    QDir().mkpath(procSys() + "/net/ipv4");
    for (int i = 0; i < 3; ++i) {
        QFile f(procSys() + "/net/ipv4/" + kKeepaliveNames[i]);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(values.value(i)) + "\n") > 0)
            << f.fileName().toStdString();
    }
}

QList<int> PrivateKeepalive::values() const
{
    QList<int> v;
    for (const char* name : kKeepaliveNames) {
        QFile f(procSys() + "/net/ipv4/" + name);
        // An unreadable value reads as -1, which never matches a real setting.
        v << (f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : -1);
    }
    return v;
}

bool MayMountPrivately()
{
    // The static makes this probe run once per process: it checks that an unshare with private
    // mount propagation succeeds.
    static const bool may = std::system("unshare -m --propagation private true >/dev/null 2>&1") == 0;
    return may;
}

childproc::ProgramRun RunScriptThrough(const QString& program, const QStringList& programArgs, const QString& root,
                                       const QString& home, const QStringList& args)
{
    return runWith(program, programArgs, PrivateKeepalive(testdb::RootFolder() + "/keepalive-of-runs"), root, home,
                   args);
}

childproc::ProgramRun RunScriptWith(const PrivateKeepalive& keepalive, const QString& root, const QString& home,
                                    const QStringList& args)
{
    if (!keepalive.readOnlyFolder && !keepalive.readOnlyValues)
        return runWith("bash", {}, keepalive, root, home, args);
    // Root writes through file modes: a stand-in is made read-only by a read-only mount of its
    // own, in a mount namespace of the run's.
    if (!MayMountPrivately()) {
        ADD_FAILURE() << "no mount namespace of the run's own (unshare -m) for a read-only stand-in";
        return {-1, "not run"};
    }
    // Inside the new namespace, $1 and $2 are the folders to protect, and an empty one is skipped.
    // Each folder is bind-mounted onto itself and then remounted read-only. shift 2 drops them,
    // and exec runs bash with the script path and arguments that runWith appends.
    // "read-only-keepalive" only fills $0.
    const QString inside = "set -e; for d in \"$1\" \"$2\"; do [ -z \"$d\" ] || "
                           "{ mount --bind \"$d\" \"$d\"; mount -o remount,bind,ro \"$d\"; }; done; shift 2; "
                           "exec bash \"$@\"";
    return runWith("unshare",
                   {"-m", "--propagation", "private", "bash", "-c", inside, "read-only-keepalive",
                    keepalive.readOnlyFolder ? keepalive.sysctlDir() : QString(),
                    keepalive.readOnlyValues ? keepalive.procSys() : QString()},
                   keepalive, root, home, args);
}

childproc::ProgramRun RunScript(const QString& root, const QString& home, const QStringList& args)
{
    return RunScriptThrough("bash", {}, root, home, args);
}

bool MayRunAsRoot()
{
    // Either already root, or sudo -n succeeds without asking for a password.
    return ::geteuid() == 0 || std::system("sudo -n true >/dev/null 2>&1") == 0;
}

void LetTheServerUserIn()
{
    // Mode 0711 lets other users pass through the test root to their own folders without being
    // able to list it.
    ASSERT_EQ(::chmod(QFile::encodeName(testdb::RootFolder()).constData(), 0711), 0);
}

uid_t FirebirdUid()
{
    const passwd* fb = ::getpwnam("firebird");
    // With no firebird user, this returns (uid_t)-1.
    return fb ? fb->pw_uid : static_cast<uid_t>(-1);
}

QString StartedServer::pid() const
{
    // No pid file, or an unreadable one, gives an empty pid, and stop() then does nothing.
    if (pidFile.isEmpty())
        return {};
    QFile f(pidFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
}

void StartedServer::stop() const
{
    const QByteArray id = pid().toLatin1();
    if (id.isEmpty())
        return;
    // As root, the process is killed directly; otherwise the kill goes through sudo -n.
    if (::geteuid() == 0)
        ::kill(id.toInt(), SIGKILL);
    else
        std::system(("sudo -n kill -9 " + id).constData());
}

QByteArray Contents(const QString& path)
{
    QFile f(path);
    // "(missing)" keeps an absent file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// This maps each path, relative to the folder, to a description: "link to" plus the target,
// "folder", or a content hash, followed by owner, mode and mtime in seconds and nanoseconds. A
// rewrite with the same content still shows as a change. Top-level names in presenceOnly collapse
// to "present", so their contents are not compared.
std::map<std::string, std::string> FilesUnder(const QString& folder, const QStringList& presenceOnly)
{
    std::map<std::string, std::string> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        // This drops the folder and one slash, so it expects the folder to be given without a
        // trailing slash.
        const QString relative = f.filePath().mid(folder.size() + 1);
        if (presenceOnly.contains(relative.section('/', 0, 0))) {
            files[relative.section('/', 0, 0).toStdString()] = "present";
            continue;
        }
        struct stat st {};
        ::lstat(QFile::encodeName(f.filePath()).constData(), &st);
        const QByteArray what = f.isSymLink() ? "link to " + f.symLinkTarget().toUtf8()
                                : f.isDir()   ? QByteArray("folder")
                                              : QCryptographicHash::hash(Contents(f.filePath()), QCryptographicHash::Sha256).toHex();
        files[relative.toStdString()] = (what + QByteArray(" owner ") + QByteArray::number(st.st_uid) + " mode " +
                          QByteArray::number(st.st_mode & 07777, 8) + " changed " + QByteArray::number(st.st_mtim.tv_sec) +
                          "." + QByteArray::number(st.st_mtim.tv_nsec)).toStdString();
    }
    return files;
}

FileState StateOf(const QString& path)
{
    struct stat st {};
    // A missing path gives {0, 0}. Unlike FilesUnder, the mode here is masked to 0777.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {static_cast<unsigned>(st.st_mode & 0777), st.st_uid};
}

bool Opens(const QString& database, const QString& password)
{
    // The inner block destroys the handle before removeDatabase. The separate connection name
    // leaves the program's default connection alone.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "password-check");
        db.setDatabaseName(database);
        db.setUserName(ConnectionSettings::defaultUser());
        db.setPassword(password);
        ok = db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase("password-check");
    return ok;
}

TLOGON::ConnectResult ProgramConnects(const QString& root, const QString& name)
{
    // This swaps MORLEST_ROOT and runs a local TLOGON: an empty name uses Connect, with failures
    // aborted, and otherwise ConnectTo is used. Afterwards the global LOGON pointer and the
    // variable are put back, and the shared LOGON reconnects to the test database.
    const QByteArray saved = qgetenv("MORLEST_ROOT");
    qputenv("MORLEST_ROOT", root.toUtf8());
    TLOGON* const shared = LOGON;
    TLOGON::ConnectResult r;
    {
        TLOGON other;
        r = name.isEmpty() ? other.Connect([](const QString&, ConnectionFailure) { return TLOGON::FailureChoice::Abort; })
                           : other.ConnectTo(name);
    }
    LOGON = shared;
    qputenv("MORLEST_ROOT", saved);
    EXPECT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
    return r;
}

bool ListensOnEveryAddress(int port)
{
    // The port is written as four uppercase hex digits, as /proc/net/tcp shows it; port 80 becomes
    // "0050".
    const QString hex = QString("%1").arg(port, 4, 16, QChar('0')).toUpper();
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(table);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> cols = line.simplified().split(' ');
            // Column 1 is the local "ADDRESS:PORT" in hex, and column 3 is the state, where 0A
            // means listening. An address made only of zeros is the any-address, for IPv4 or IPv6.
            if (cols.size() < 4 || cols[3] != "0A") // listening
                continue;
            const QString local = QString::fromLatin1(cols[1]);
            const QString address = local.section(':', 0, 0);
            if (local.section(':', 1, 1) == hex && address.count('0') == address.size())
                return true;
        }
    }
    return false;
}

void ScriptTest::SetUp()
{
    // Skipped rather than failed on a machine where the script cannot become root.
    if (!MayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    ASSERT_TRUE(QFile::exists(testdb::SourceDir() + "/build/salon-newdb")) << "build salon-newdb first";
    ASSERT_NO_FATAL_FAILURE(LetTheServerUserIn());
}

void ScriptTest::makeServer(const QString& name)
{
    // Each name gets its own folders under the test root. The owner folder is wiped so the first
    // run starts with no settings.
    home = testdb::RootFolder() + "/" + name + "-server";
    server = std::make_unique<PrivateServer>(home, "senha-do-pacote");
    ASSERT_TRUE(server->ok()) << server->error().toStdString();
    started.pidFile = home + "/server.pid";
    owner = testdb::RootFolder() + "/" + name + "-owner";
    QDir(owner).removeRecursively();
}

void ScriptTest::serveSalon(const QString& name)
{
    ASSERT_NO_FATAL_FAILURE(makeServer(name));
    // The first run, with no arguments, must succeed and leave the server listening.
    const childproc::ProgramRun first = RunScript(owner, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    ASSERT_TRUE(server->listening());
}

} // namespace localserver
