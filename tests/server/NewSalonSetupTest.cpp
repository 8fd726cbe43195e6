// scripts/local-server setting up a new salon, run against a second Firebird server of the
// test's own (the machine's server, which every other test uses, keeps its password): the
// salon gets a random database password that only the settings file's owner reads, the
// program connects with it, and a second run keeps it.
#include "core/data/ConnectionSettings.h"
#include "core/data/SettingsFile.h"
#include "core/data/UnitLogon.h"
#include "support/ChildProcesses.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using childproc::ProgramRun;

// Runs scripts/local-server for the salon of `root` on the server of `home`.
ProgramRun localServer(const QString& root, const QString& home, const QStringList& args = {})
{
    return childproc::RunProgram(
        "bash", QStringList{testdb::SourceDir() + "/scripts/local-server"} + args,
        childproc::ChildEnvironment({{"MORLEST_ROOT", root}, {"SALON_FIREBIRD_HOME", home}}), 180000);
}

bool mayRunAsRoot()
{
    return ::geteuid() == 0 || std::system("sudo -n true >/dev/null 2>&1") == 0;
}

// Ends the server the script started (as root, through sudo when the test is not root).
struct StartedServer {
    QString pidFile;
    ~StartedServer()
    {
        QFile f(pidFile);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray pid = f.readAll().trimmed();
        if (pid.isEmpty())
            return;
        if (::geteuid() == 0)
            ::kill(pid.toInt(), SIGKILL);
        else
            std::system(("sudo -n kill -9 " + pid).constData());
    }
};

struct FileState {
    unsigned mode;
    uid_t owner;
};
FileState stateOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {static_cast<unsigned>(st.st_mode & 0777), st.st_uid};
}

// The connection the program makes from the settings of `root` (its own connection module).
TLOGON::ConnectResult programConnects(const QString& root, const QString& name)
{
    const QByteArray saved = qgetenv("MORLEST_ROOT");
    qputenv("MORLEST_ROOT", root.toUtf8());
    TLOGON* const shared = LOGON;
    TLOGON::ConnectResult r;
    {
        TLOGON other;
        r = other.ConnectTo(name);
    }
    LOGON = shared;
    qputenv("MORLEST_ROOT", saved);
    EXPECT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
    return r;
}

TEST(NewSalonSetup, ARandomPasswordOnlyItsOwnerReadsWithWhichTheProgramConnects)
{
    if (!mayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    const QString newdb = testdb::SourceDir() + "/build/salon-newdb";
    ASSERT_TRUE(QFile::exists(newdb)) << "build salon-newdb first";

    // A server with no salon database yet; it is not running: the script starts it.
    const QString home = testdb::RootFolder() + "/new-salon-server";
    PrivateServer server(home, "senha-do-pacote");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    QDir().mkpath(home + "/data");
    StartedServer started{home + "/server.pid"};

    const QString root = testdb::RootFolder() + "/new-salon";
    QDir(root).removeRecursively();
    const QString settings = root + "/varar/conexao.INI";

    const ProgramRun first = localServer(root, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    const FileState state = stateOf(settings);
    EXPECT_EQ(state.mode, 0600u);
    EXPECT_EQ(state.owner, ::geteuid());
    const QString password = SettingsFile::readLines(settings).value(1);
    EXPECT_GE(password.size(), 16);
    EXPECT_NE(password, ConnectionSettings::defaultPassword());
    EXPECT_FALSE(first.output.contains(password)) << "the password was shown";

    // The program connects with it, and the default password no longer opens the database.
    const QString database = server.databaseName("MORLESTSALAOF26");
    const TLOGON::ConnectResult r = programConnects(root, database);
    EXPECT_TRUE(r.connected) << r.error.toStdString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "default-password");
        db.setDatabaseName(database);
        db.setUserName(ConnectionSettings::defaultUser());
        db.setPassword(ConnectionSettings::defaultPassword());
        EXPECT_FALSE(db.open());
    }
    QSqlDatabase::removeDatabase("default-password");

    // The salon is no longer new: another run keeps its password.
    const ProgramRun again = localServer(root, home);
    EXPECT_EQ(again.code, 0) << again.output.toStdString();
    EXPECT_EQ(SettingsFile::readLines(settings).value(1), password);
    EXPECT_EQ(stateOf(settings).mode, 0600u);

    // Opening this second server to the network does not restart the machine's own server
    // (the package's service, which every other test uses): the script says to restart it.
    const ProgramRun opened = localServer(root, home, {"--network"});
    EXPECT_EQ(opened.code, 1) << opened.output.toStdString();
    EXPECT_TRUE(opened.output.contains("não foi iniciado pelo serviço do sistema")) << opened.output.toStdString();

    // An installation whose server has the salon's database keeps the default password of
    // its empty line 2 (no random one replaces it), may not open the server to the network
    // with it, and its settings file, written readable by all, is readable by its owner only.
    const QString other = testdb::RootFolder() + "/default-salon";
    const QString otherSettings = other + "/Varar/conexao.INI";
    QDir().mkpath(other + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(otherSettings, {"", ""}));
    ASSERT_EQ(::chmod(QFile::encodeName(otherSettings).constData(), 0644), 0);
    const ProgramRun network = localServer(other, home, {"--network"});
    EXPECT_EQ(network.code, 1) << network.output.toStdString();
    EXPECT_TRUE(network.output.contains("A senha do banco ainda é a padrão")) << network.output.toStdString();
    EXPECT_EQ(SettingsFile::readLines(otherSettings), QStringList({"", ""}));
    EXPECT_EQ(stateOf(otherSettings).mode, 0600u);
}

} // namespace
