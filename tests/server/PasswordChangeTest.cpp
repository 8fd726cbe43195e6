// The salon's database password changed on purpose (scripts/local-server --change-password on
// the second server the script started, which it restarts) while programs are open: each goes
// on with the password its Varar/conexao.INI holds, at its next statement, without restarting.
// One whose file still holds the old password is told so in the connection-failure window's
// words, never that the server does not answer, and goes on once the file is copied.
#include "core/data/ConnectionFailure.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "LocalServerRun.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using childproc::ProgramRun;
using namespace localserver;

// The program of a workstation whose settings folder is `root`, connected to the database while
// it lives; the test's own database and settings come back afterwards.
class Workstation {
public:
    Workstation(const QString& root, const QString& database) : m_saved(qgetenv("MORLEST_ROOT"))
    {
        qputenv("MORLEST_ROOT", root.toUtf8());
        Tabela->closeAll();
        result = LOGON->ConnectTo(database);
    }
    ~Workstation()
    {
        Tabela->closeAll();
        qputenv("MORLEST_ROOT", m_saved);
        EXPECT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
    }
    TLOGON::ConnectResult result;

private:
    QByteArray m_saved;
};

// A statement of the next action, after the pause that makes the program try its connection.
QString nextAction(int pauseMs = 2100)
{
    QThread::msleep(pauseMs);
    try {
        return ScalarSql("SELECT COUNT(*) FROM EMPRESA").isValid() ? QString() : QStringLiteral("no row");
    } catch (const DatabaseError& e) {
        return e.text() + " | " + e.detail();
    }
}

TEST(PasswordChange, OpenWorkstationsGoOnWithThePasswordOfTheirSettings)
{
    if (!MayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    ASSERT_TRUE(QFile::exists(testdb::SourceDir() + "/build/salon-newdb")) << "build salon-newdb first";
    ASSERT_NO_FATAL_FAILURE(LetTheServerUserIn());

    const QString home = testdb::RootFolder() + "/password-change-server";
    PrivateServer server(home, "senha-do-pacote");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    StartedServer started{home + "/server.pid"};
    const QString database = server.databaseName("MORLESTSALAOF26");

    const QString owner = testdb::RootFolder() + "/password-change-owner";
    QDir(owner).removeRecursively();
    const QString ownerSettings = owner + "/Varar/conexao.INI";
    const ProgramRun first = RunScript(owner, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();

    const auto change = [&](const QString& password) {
        ASSERT_TRUE(SettingsFile::writeLines(ownerSettings, {"", password}));
        const ProgramRun run = RunScript(owner, home, {"--change-password"});
        ASSERT_EQ(run.code, 0) << run.output.toStdString();
        ASSERT_TRUE(Opens(database, password));
    };

    // The owner's own program: its file holds the new password as the server gets it.
    {
        Workstation ws(owner, database);
        ASSERT_TRUE(ws.result.connected) << ws.result.error.toStdString();
        const QString before = nextAction(0);
        ASSERT_TRUE(before.isEmpty()) << before.toStdString();
        ASSERT_NO_FATAL_FAILURE(change("primeira senha nova"));
        const QString after = nextAction();
        EXPECT_TRUE(after.isEmpty()) << after.toStdString();
    }

    // Another workstation, its file a copy of the owner's before the next change.
    const QString other = testdb::RootFolder() + "/password-change-workstation";
    QDir(other).removeRecursively();
    QDir().mkpath(other + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(other + "/Varar/conexao.INI", SettingsFile::readLines(ownerSettings)));
    {
        Workstation ws(other, database);
        ASSERT_TRUE(ws.result.connected) << ws.result.error.toStdString();
        const QString changed = "segunda senha nova";
        ASSERT_NO_FATAL_FAILURE(change(changed));

        // Refused, and told so in the window's words, at this action and the next one.
        for (int pause : {2100, 1100}) {
            const QString said = nextAction(pause);
            EXPECT_TRUE(said.startsWith(LoginRefusedText() + " | ")) << said.toStdString();
            EXPECT_TRUE(said.contains("Usuário ou senha do banco recusados")) << said.toStdString();
            // The file this workstation read, whole, its folder as it is on disk.
            EXPECT_TRUE(said.contains("linha 2 de " + other + "/Varar/conexao.INI:")) << said.toStdString();
            EXPECT_FALSE(said.contains(ServerGoneText())) << said.toStdString();
            EXPECT_FALSE(said.contains("primeira senha nova") || said.contains(changed)) << "the password was shown";
        }

        // The connection module's shared queries say the same.
        try {
            LOGON->RunNamedQuery("pesquisa", "SELECT COUNT(*) FROM EMPRESA", "open");
            ADD_FAILURE() << "a shared query ran on a refused connection";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), LoginRefusedText()) << e.text().toStdString();
            EXPECT_TRUE(e.connectionLost);
        }

        // The owner's file copied: the next action goes on.
        ASSERT_TRUE(SettingsFile::writeLines(other + "/Varar/conexao.INI", SettingsFile::readLines(ownerSettings)));
        const QString copied = nextAction(1100);
        EXPECT_TRUE(copied.isEmpty()) << copied.toStdString();
        EXPECT_EQ(LOGON->RunNamedQuery("pesquisa", "SELECT COUNT(*) FROM EMPRESA", "open").value(0).toInt(), 1);
    }
}

} // namespace
