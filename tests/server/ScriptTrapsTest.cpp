// scripts/local-server on the second server of SALON_FIREBIRD_HOME, in the ways a new user
// trips on it: the folder written another way, --network on a server it did not start, the
// hint for another settings folder of the machine, and a run that forgot the variable.
#include "core/data/ConnectionSettings.h"
#include "core/data/SettingsFile.h"
#include "LocalServerRun.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using childproc::ProgramRun;
using namespace localserver;

// The script's runs on a second server of the test's own (ScriptTest), the ways a new user trips.
class ScriptTraps : public ScriptTest {};

// A trailing slash (as tab completion writes it), ".." and a symbolic link name the same folder:
// the running server is the script's own, and the owner's change of password reaches it.
TEST_F(ScriptTraps, TheServersFolderIsRecognisedHoweverItIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(serveSalon("spelling"));
    const QString link = testdb::RootFolder() + "/spelling-link";
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(home, link));
    QDir().mkpath(testdb::RootFolder() + "/spelling-sibling");
    const struct {
        const char* how;
        QString folder;
    } cases[] = {
        {"trailing slash", home + "/"},
        {"symbolic link", link},
        {"dot dot", testdb::RootFolder() + "/spelling-sibling/../spelling-server"},
    };
    const QString settings = owner + "/Varar/conexao.INI";
    const QString database = server->databaseName("MORLESTSALAOF26");
    int n = 0;
    for (const auto& c : cases) {
        const QString password = QString("senha trocada %1").arg(++n);
        ASSERT_TRUE(SettingsFile::writeLines(settings, {"", password}));
        const ProgramRun run = RunScript(owner, c.folder, {"--change-password"});
        const std::string said = std::string(c.how) + ": " + run.output.toStdString();
        EXPECT_EQ(run.code, 0) << said;
        EXPECT_EQ(run.output.trimmed().split('\n').size(), 1) << said;
        EXPECT_TRUE(run.output.contains("trocada")) << said;
        EXPECT_TRUE(Opens(database, password)) << said;
        EXPECT_EQ(StateOf("/proc/" + started.pid()).owner, FirebirdUid()) << said;
    }
}

// A server running in the folder that the script did not start (no server.pid of its own): it
// is not restarted to listen on the network, and the refused run changes no file.
TEST_F(ScriptTraps, NetworkRefusedForAServerItDidNotStartChangesNoFile)
{
    home = testdb::RootFolder() + "/foreign-server";
    PrivateServer foreign(home, "senha-do-salao-alheio");
    ASSERT_TRUE(foreign.ok()) << foreign.error().toStdString();
    ASSERT_TRUE(foreign.start()) << foreign.error().toStdString();
    owner = testdb::RootFolder() + "/foreign-owner";
    QDir(owner).removeRecursively();
    QDir().mkpath(owner + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(owner + "/Varar/conexao.INI", {"", "senha-do-salao-alheio"}));
    // What the script could change; the server itself writes its lock files and its log.
    const QByteArray conf = Contents(home + "/firebird.conf");
    const QByteArray aliases = Contents(home + "/databases.conf");
    const QStringList entries = QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const ProgramRun run = RunScript(owner, home, {"--network"});
    EXPECT_EQ(run.code, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("não é o que este script iniciou")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Nada foi alterado")) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("serviço do sistema")) << run.output.toStdString();
    EXPECT_EQ(Contents(home + "/firebird.conf"), conf);
    EXPECT_EQ(Contents(home + "/databases.conf"), aliases);
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    EXPECT_FALSE(ListensOnEveryAddress(foreign.port()));
}

// Another settings folder of this machine (another account's) made as the refusal says, word for
// word: the program then reaches the second server, not the machine's Firebird on port 3050.
TEST_F(ScriptTraps, TheHintForAnotherFolderFollowedLiterallyReachesTheSecondServer)
{
    ASSERT_NO_FATAL_FAILURE(serveSalon("hint"));
    const QString other = testdb::RootFolder() + "/hint-other-account";
    QDir(other).removeRecursively();
    const ProgramRun refused = RunScript(other, home);
    ASSERT_EQ(refused.code, 1) << refused.output.toStdString();

    // The commands the hint gives: its indented lines after "basta copiar".
    QStringList commands;
    bool inHint = false;
    for (const QString& line : refused.output.split('\n')) {
        if (line.contains("basta copiar"))
            inHint = true;
        else if (inHint && line.startsWith("  "))
            commands << QString(line).replace("PASTA_DO_DONO", owner);
        else if (inHint && !commands.isEmpty())
            break;
    }
    ASSERT_FALSE(commands.isEmpty()) << refused.output.toStdString();
    const ProgramRun followed = childproc::RunProgram("bash", {"-euc", commands.join('\n')});
    ASSERT_EQ(followed.code, 0) << commands.join('\n').toStdString() << "\n" << followed.output.toStdString();

    const TLOGON::ConnectResult r = ProgramConnects(other);
    EXPECT_TRUE(r.connected) << r.databaseName.toStdString() << ": " << r.error.toStdString();
    EXPECT_TRUE(r.databaseName.startsWith(QString("127.0.0.1/%1:").arg(server->port()))) << r.databaseName.toStdString();
    EXPECT_EQ(StateOf(other + "/Varar/conexao.INI").mode, 0600u);

    // And the script, run again from that folder, now finds the salon's password there.
    const ProgramRun again = RunScript(other, home);
    EXPECT_EQ(again.code, 0) << again.output.toStdString();
}

// SALON_FIREBIRD_HOME forgotten (a new shell, after a restart) while the owner's settings say the
// salon is served by a second server of this machine: the run stops before it touches the
// machine's Firebird and says to set the variable. It runs in mount, network and process
// namespaces of its own, over copies of the machine's Firebird folders, so that a script that
// did not stop could reach neither the machine's server nor its files.
TEST_F(ScriptTraps, ARunWithoutTheVariableWhoseSettingsNameASecondServerStops)
{
    if (std::system("unshare -mnpf --mount-proc true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "this machine gives no namespaces of their own (unshare -mnpf)";
    const QString copies = testdb::RootFolder() + "/machine-firebird-copies";
    QDir(copies).removeRecursively();
    // The configuration copied without Debian's password file; the data folders empty.
    const QString etc = copies + "/etc";
    QDir().mkpath(etc);
    for (const QString& name : QDir("/etc/firebird/3.0").entryList(QDir::Files)) {
        if (name != "SYSDBA.password") {
            ASSERT_TRUE(QFile::copy("/etc/firebird/3.0/" + name, etc + "/" + name)) << name.toStdString();
        }
    }
    const QString var = copies + "/var";
    for (const char* sub : {"/data", "/system", "/backup"})
        QDir().mkpath(var + sub);
    const auto copiesBefore = FilesUnder(copies);
    const QByteArray machineConf = Contents("/etc/firebird/3.0/firebird.conf");
    const QByteArray machineAliases = Contents("/etc/firebird/3.0/databases.conf");

    owner = testdb::RootFolder() + "/forgotten-owner";
    QDir(owner).removeRecursively();
    QDir().mkpath(owner + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(owner + "/Varar/conexao.INI", {"", "senha-do-salao"}));
    ASSERT_TRUE(SettingsFile::writeLines(owner + "/Varar/SetupRede.Ini", {"127.0.0.1/3097"}));

    const QString inside = "set -e; mount -t tmpfs tmpfs /run; mkdir -p /run/lock; "
                           "mount --bind \"$1\" /etc/firebird/3.0; mount --bind \"$2\" /var/lib/firebird/3.0; "
                           "shift 2; exec bash \"$@\"";
    const ProgramRun run =
        RunScriptThrough("unshare", {"-mnpf", "--mount-proc", "bash", "-c", inside, "namespace", etc, var}, owner, QString());
    EXPECT_EQ(run.code, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("SALON_FIREBIRD_HOME=")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("3097")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("nada foi alterado")) << run.output.toStdString();
    EXPECT_EQ(FilesUnder(copies), copiesBefore);
    EXPECT_EQ(Contents("/etc/firebird/3.0/firebird.conf"), machineConf);
    EXPECT_EQ(Contents("/etc/firebird/3.0/databases.conf"), machineAliases);
    EXPECT_EQ(SettingsFile::readLines(owner + "/Varar/conexao.INI"), QStringList({"", "senha-do-salao"}));
}

} // namespace
