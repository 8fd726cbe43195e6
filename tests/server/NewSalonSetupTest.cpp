// scripts/local-server setting up a new salon, run against a second Firebird server of the
// test's own (the machine's server, which every other test uses, keeps its password): the
// salon gets a random database password that only the settings file's owner reads, the
// program connects with it, and a second run keeps it. Settings of another account, whose
// line 2 does not hold that password, never replace it; only the owner's explicit change does.
#include "core/data/ConnectionSettings.h"
#include "core/data/SettingsFile.h"
#include "core/data/UnitLogon.h"
#include "LocalServerRun.h"
#include "support/ChildProcesses.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using childproc::ProgramRun;
using namespace localserver;

TEST(NewSalonSetup, ARandomPasswordOnlyItsOwnerReadsWithWhichTheProgramConnects)
{
    if (!MayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    const QString newdb = testdb::SourceDir() + "/build/salon-newdb";
    ASSERT_TRUE(QFile::exists(newdb)) << "build salon-newdb first";
    ASSERT_NO_FATAL_FAILURE(LetTheServerUserIn());

    // A server with no salon database yet; it is not running: the script starts it.
    const QString home = testdb::RootFolder() + "/new-salon-server";
    PrivateServer server(home, "senha-do-pacote");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    QDir().mkpath(home + "/data");
    StartedServer started{home + "/server.pid"};

    const QString root = testdb::RootFolder() + "/new-salon";
    QDir(root).removeRecursively();
    const QString settings = root + "/Varar/conexao.INI";

    const ProgramRun first = RunScript(root, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    const FileState state = StateOf(settings);
    EXPECT_EQ(state.mode, 0600u);
    EXPECT_EQ(state.owner, ::geteuid());
    const QString password = SettingsFile::readLines(settings).value(1);
    EXPECT_GE(password.size(), 16);
    EXPECT_NE(password, ConnectionSettings::defaultPassword());
    EXPECT_FALSE(first.output.contains(password)) << "the password was shown";

    // The program connects with it, and the default password no longer opens the database.
    const QString database = server.databaseName("MORLESTSALAOF26");
    const TLOGON::ConnectResult r = ProgramConnects(root, database);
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
    const ProgramRun again = RunScript(root, home);
    EXPECT_EQ(again.code, 0) << again.output.toStdString();
    EXPECT_EQ(SettingsFile::readLines(settings).value(1), password);
    EXPECT_EQ(StateOf(settings).mode, 0600u);

    // Opening this second server to the network restarts it by its process id, as a change of
    // password does (never the machine's own server, which every other test uses), and says so
    // in one line with the way back (and in another that it set the keepalive, in the test's
    // private stand-in of the machine's); --local is that way back.
    const QString before = started.pid();
    const ProgramRun opened = RunScript(root, home, {"--network"});
    EXPECT_EQ(opened.code, 0) << opened.output.toStdString();
    const QStringList openedSaid = opened.output.trimmed().split('\n');
    ASSERT_EQ(openedSaid.size(), 2) << opened.output.toStdString();
    EXPECT_TRUE(openedSaid[1].startsWith("Keepalive de TCP")) << openedSaid[1].toStdString();
    EXPECT_TRUE(openedSaid[0].contains("agora escuta na rede")) << openedSaid[0].toStdString();
    EXPECT_TRUE(openedSaid[0].contains("SALON_FIREBIRD_HOME=" + home + " ") && openedSaid[0].contains("--local"))
        << openedSaid[0].toStdString();
    EXPECT_FALSE(opened.output.contains("firebird3.0")) << "the machine's service was named";
    EXPECT_TRUE(ListensOnEveryAddress(server.port()));
    EXPECT_NE(started.pid(), before);
    EXPECT_EQ(StateOf("/proc/" + started.pid()).owner, FirebirdUid());
    const ProgramRun closed = RunScript(root, home, {"--local"});
    EXPECT_EQ(closed.code, 0) << closed.output.toStdString();
    EXPECT_EQ(closed.output.trimmed().split('\n').size(), 1) << closed.output.toStdString();
    EXPECT_FALSE(ListensOnEveryAddress(server.port()));
    EXPECT_TRUE(server.listening());
    EXPECT_TRUE(Opens(database, password));

    // Settings with an empty line 2 on a server that already serves the salon get no random
    // password of their own (it would not be the server's), may not open the server to the
    // network, and the settings file, written readable by all, is readable by its owner only.
    const QString other = testdb::RootFolder() + "/default-salon";
    const QString otherSettings = other + "/Varar/conexao.INI";
    QDir().mkpath(other + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(otherSettings, {"", ""}));
    ASSERT_EQ(::chmod(QFile::encodeName(otherSettings).constData(), 0644), 0);
    const ProgramRun network = RunScript(other, home, {"--network"});
    EXPECT_EQ(network.code, 1) << network.output.toStdString();
    EXPECT_TRUE(network.output.contains("recusou o usuário SYSDBA")) << network.output.toStdString();
    EXPECT_EQ(SettingsFile::readLines(otherSettings), QStringList({"", ""}));
    EXPECT_EQ(StateOf(otherSettings).mode, 0600u);
}

// The salon's server already has the salon's password when the script runs with settings whose
// line 2 is empty (another account's, through sudo, or a settings folder made again): the
// server keeps its password, running or stopped, and the run ends naming the settings file.
// Only --change-password gives the server the password of line 2, and never the default one.
TEST(NewSalonSetup, OtherSettingsNeverReplaceTheSalonsPassword)
{
    if (!MayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    ASSERT_TRUE(QFile::exists(testdb::SourceDir() + "/build/salon-newdb")) << "build salon-newdb first";
    ASSERT_NO_FATAL_FAILURE(LetTheServerUserIn());

    const QString home = testdb::RootFolder() + "/kept-password-server";
    PrivateServer server(home, "senha-do-pacote");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    QDir().mkpath(home + "/data");
    // Debian's root-only copy of the server's SYSDBA password: with it the script can change
    // the password of the running server through gsec.
    {
        QFile f(home + "/SYSDBA.password");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ISC_USER=SYSDBA\nISC_PASSWORD=senha-do-pacote\n");
    }
    StartedServer started{home + "/server.pid"};
    const QString database = server.databaseName("MORLESTSALAOF26");

    // The salon's first run: its random password.
    const QString owner = testdb::RootFolder() + "/salon-owner";
    QDir(owner).removeRecursively();
    const QString ownerSettings = owner + "/Varar/conexao.INI";
    const ProgramRun first = RunScript(owner, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    const QString password = SettingsFile::readLines(ownerSettings).value(1);
    ASSERT_GE(password.size(), 16);
    EXPECT_TRUE(Opens(database, password));
    EXPECT_FALSE(Opens(database, ConnectionSettings::defaultPassword()));

    // Another account's settings with an empty line 2, and an account with no settings folder.
    const QString other = testdb::RootFolder() + "/other-account";
    const QString otherSettings = other + "/Varar/conexao.INI";
    QDir().mkpath(other + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(otherSettings, {"", ""}));
    const QString none = testdb::RootFolder() + "/no-settings-account";
    QDir(none).removeRecursively();
    const QString noneSettings = none + "/Varar/conexao.INI";
    const QString emptyLine = "A linha 2 de " + otherSettings + " está vazia";
    const QString noFile = noneSettings + " não existe";
    const struct {
        const char* when;
        bool stopFirst;
        bool noFolder;
        QStringList args;
        QString saysWhy; // what the run says of the password it tried
    } cases[] = {
        {"server running", false, false, {}, "(a linha 2 de " + otherSettings + " está vazia)"},
        {"no settings folder", false, true, {}, "(" + noFile + ")"},
        {"server stopped", true, false, {}, "(a linha 2 de " + otherSettings + " está vazia)"},
        {"explicit change to the default", false, false, {"--change-password"}, emptyLine},
        {"explicit change with no settings folder", false, true, {"--change-password"}, noFile},
    };
    for (const auto& c : cases) {
        if (c.stopFirst) {
            started.stop();
            for (int i = 0; i < 200 && server.listening(); ++i)
                QThread::msleep(50);
            ASSERT_FALSE(server.listening());
        }
        const ProgramRun run = RunScript(c.noFolder ? none : other, home, c.args);
        const std::string said = std::string(c.when) + ": " + run.output.toStdString();
        EXPECT_NE(run.code, 0) << said;
        EXPECT_TRUE(run.output.contains(c.noFolder ? noneSettings : otherSettings)) << said;
        EXPECT_TRUE(run.output.contains("Nada foi alterado")) << said;
        EXPECT_TRUE(run.output.contains("linha 2")) << said;
        EXPECT_TRUE(run.output.contains(c.saysWhy)) << said;
        // Each fact said once, in its own words.
        EXPECT_FALSE(run.output.contains("(vazia")) << said;
        if (c.noFolder) {
            EXPECT_FALSE(run.output.contains("vazia")) << said;
        }
        // The way back names the second server again, and no account's folder that may not exist.
        EXPECT_TRUE(run.output.contains("rode SALON_FIREBIRD_HOME=" + home + " ")) << said;
        EXPECT_FALSE(run.output.contains("/home/DONO")) << said;
        EXPECT_FALSE(run.output.contains("systemctl")) << said;
        EXPECT_EQ(SettingsFile::readLines(otherSettings), QStringList({"", ""})) << c.when;
        EXPECT_FALSE(QFileInfo::exists(none)) << c.when;
        ASSERT_TRUE(server.listening()) << said;
        EXPECT_TRUE(Opens(database, password)) << said;
        EXPECT_FALSE(Opens(database, ConnectionSettings::defaultPassword())) << said;
    }

    // The owner's change on purpose: the password written on line 2 goes to the running server,
    // and the settings file, rewritten readable by all, is its owner's alone again.
    const QString changed = "nova-senha-do-salao";
    ASSERT_TRUE(SettingsFile::writeLines(ownerSettings, {"", changed}));
    ASSERT_EQ(::chmod(QFile::encodeName(ownerSettings).constData(), 0644), 0);
    const ProgramRun change = RunScript(owner, home, {"--change-password"});
    ASSERT_EQ(change.code, 0) << change.output.toStdString();
    EXPECT_FALSE(change.output.contains(changed)) << "the password was shown";
    EXPECT_TRUE(Opens(database, changed));
    EXPECT_FALSE(Opens(database, password));
    EXPECT_EQ(StateOf(ownerSettings).mode, 0600u);
    EXPECT_EQ(StateOf(ownerSettings).owner, ::geteuid());
}

// The second server the script started is its own: it runs as Debian's "firebird" user, and
// the owner's change of password reaches it while it runs (the script stops it by its process
// id and starts it again), without a word of the machine's own Firebird service.
TEST(NewSalonSetup, TheScriptsOwnServerRunsAsFirebirdAndTakesANewPasswordWhileRunning)
{
    if (!MayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    ASSERT_TRUE(QFile::exists(testdb::SourceDir() + "/build/salon-newdb")) << "build salon-newdb first";
    ASSERT_NO_FATAL_FAILURE(LetTheServerUserIn());

    // No copy of a package password beside it: the running server cannot be changed through
    // itself.
    const QString home = testdb::RootFolder() + "/own-server";
    PrivateServer server(home, "senha-do-pacote");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    StartedServer started{home + "/server.pid"};
    const QString database = server.databaseName("MORLESTSALAOF26");

    const QString owner = testdb::RootFolder() + "/own-server-owner";
    QDir(owner).removeRecursively();
    const QString settings = owner + "/Varar/conexao.INI";
    const ProgramRun first = RunScript(owner, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    const QString password = SettingsFile::readLines(settings).value(1);
    ASSERT_TRUE(Opens(database, password));

    const QString firstPid = started.pid();
    ASSERT_FALSE(firstPid.isEmpty());
    EXPECT_EQ(StateOf("/proc/" + firstPid).owner, FirebirdUid()) << "the server runs as firebird";
    EXPECT_EQ(StateOf(home + "/data/MORLESTSALAOF26.FDB").owner, FirebirdUid());
    // Every file of its folder is the firebird user's, the server's output and process id too.
    for (const char* file : {"server.pid", "server.log", "security3.fdb", "lock", "tmp", "data"})
        EXPECT_EQ(StateOf(home + "/" + file).owner, FirebirdUid()) << file;

    // A new password, with a blank in it, written on line 2 by a text editor (readable by all).
    const QString changed = "senha nova do salao";
    ASSERT_TRUE(SettingsFile::writeLines(settings, {"", changed}));
    ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0644), 0);
    ASSERT_TRUE(server.listening());
    const ProgramRun change = RunScript(owner, home, {"--change-password"});
    ASSERT_EQ(change.code, 0) << change.output.toStdString();
    EXPECT_TRUE(Opens(database, changed));
    EXPECT_FALSE(Opens(database, password));
    EXPECT_EQ(StateOf(settings).mode, 0600u);
    EXPECT_EQ(SettingsFile::readLines(settings).value(1), changed);
    const QStringList said = change.output.trimmed().split('\n');
    ASSERT_EQ(said.size(), 1) << change.output.toStdString();
    EXPECT_TRUE(said[0].contains("trocada")) << said[0].toStdString();
    EXPECT_FALSE(change.output.contains(changed)) << "the password was shown";
    EXPECT_FALSE(change.output.contains("firebird3.0")) << "the machine's service was named";

    // Started again by the script, as firebird, its new process id kept for the next run.
    const QString secondPid = started.pid();
    EXPECT_NE(secondPid, firstPid);
    EXPECT_EQ(StateOf("/proc/" + secondPid).owner, FirebirdUid());

    // Asked again with the password it already has: it says so, and changes nothing.
    const ProgramRun again = RunScript(owner, home, {"--change-password"});
    EXPECT_EQ(again.code, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains("já tinha a senha")) << again.output.toStdString();
    EXPECT_EQ(started.pid(), secondPid);
    EXPECT_TRUE(Opens(database, changed));
}

} // namespace
