#include "LocalServerRun.h"

#include "core/data/ConnectionSettings.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localserver {

childproc::ProgramRun RunScriptThrough(const QString& program, const QStringList& programArgs, const QString& root,
                                 const QString& home, const QStringList& args)
{
    QProcessEnvironment env = childproc::ChildEnvironment({{"MORLEST_ROOT", root}});
    if (home.isEmpty())
        env.remove("SALON_FIREBIRD_HOME");
    else
        env.insert("SALON_FIREBIRD_HOME", home);
    return childproc::RunProgram(program,
                                 programArgs + QStringList{testdb::SourceDir() + "/scripts/local-server"} + args, env,
                                 180000);
}

childproc::ProgramRun RunScript(const QString& root, const QString& home, const QStringList& args)
{
    return RunScriptThrough("bash", {}, root, home, args);
}

bool MayRunAsRoot()
{
    return ::geteuid() == 0 || std::system("sudo -n true >/dev/null 2>&1") == 0;
}

void LetTheServerUserIn()
{
    ASSERT_EQ(::chmod(QFile::encodeName(testdb::RootFolder()).constData(), 0711), 0);
}

uid_t FirebirdUid()
{
    const passwd* fb = ::getpwnam("firebird");
    return fb ? fb->pw_uid : static_cast<uid_t>(-1);
}

QString StartedServer::pid() const
{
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
    if (::geteuid() == 0)
        ::kill(id.toInt(), SIGKILL);
    else
        std::system(("sudo -n kill -9 " + id).constData());
}

FileState StateOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {static_cast<unsigned>(st.st_mode & 0777), st.st_uid};
}

bool Opens(const QString& database, const QString& password)
{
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
    const QString hex = QString("%1").arg(port, 4, 16, QChar('0')).toUpper();
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(table);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> cols = line.simplified().split(' ');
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

} // namespace localserver
