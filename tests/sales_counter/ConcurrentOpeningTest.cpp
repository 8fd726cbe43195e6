// Several workstations opening comandas at the same moment through the loopback server:
// the test binary starts copies of itself, each opening comandas on one shared database.
#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include "core/data/Sql.h"
#include "sales/Comanda.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSet>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// The parent passes each child the shared database, the handshake folder and its own index through
// these variables.
const char* kDbVar = "SALON_COUNTER_CHILD_DB";
const char* kDirVar = "SALON_COUNTER_CHILD_DIR";
const char* kIdVar = "SALON_COUNTER_CHILD_ID";
constexpr int kChildren = 3;
constexpr int kOpeningsPerChild = 20;
// Every child tries this number before its automatic openings.
constexpr int kTypedNumber = 1000;
}

using namespace childproc;

// The child's part; skipped unless started by the test below.
TEST(CounterConcurrency, ChildOpensComandas)
{
    // The variable is empty in an ordinary test run, so the child part is skipped.
    const QString db = qEnvironmentVariable(kDbVar);
    if (db.isEmpty())
        GTEST_SKIP() << "started only as a child process";
    const QString dir = qEnvironmentVariable(kDirVar);
    const QString id = qEnvironmentVariable(kIdVar);
    testdb::OpenNamedConnection("workstation", db);
    QSqlDatabase conn = QSqlDatabase::database("workstation");

    // Each child announces it is ready, then waits for the go file, so that all children start
    // opening at about the same moment.
    ASSERT_TRUE(TouchFile(dir + "/ready-" + id));
    ASSERT_TRUE(WaitForFile(dir + "/go", QDeadlineTimer(60000)));

    // Every workstation types the same number first: one of them opens it.
    const auto typed = comanda::OpenComanda(kTypedNumber, 1, 1, conn);
    ASSERT_NE(typed.outcome, comanda::OpenResult::Outcome::CashClosed);
    for (int i = 0; i < kOpeningsPerChild; ++i) {
        const auto r = comanda::OpenComanda(0, 1, 1, conn);
        ASSERT_EQ(r.outcome, comanda::OpenResult::Outcome::Opened);
    }
}

TEST(CounterConcurrency, WorkstationsOpeningAtOnceNeverShareANumber)
{
    const QString path = testdb::CreateExtraDatabase("counter-concurrency.fdb");
    // The host prefix makes every process connect through the local server to one database file.
    const QString server = "127.0.0.1:" + path;
    const QString dir = testdb::RootFolder() + "/counter-concurrency";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    {
        testdb::OpenNamedConnection("counter-server", server);
        // The register is opened before any child starts, so that openings are not refused as
        // CashClosed.
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 1, NUMEDADOR = 1", {}, QSqlDatabase::database("counter-server"));
    }

    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kChildren; ++i) {
        auto p = StartTestChild("CounterConcurrency.ChildOpensComandas",
                                ChildEnvironment({{kDbVar, server}, {kDirVar, dir}, {kIdVar, QString::number(i)}}));
        ASSERT_TRUE(p->waitForStarted(10000));
        children.push_back(std::move(p));
    }
    for (int i = 0; i < kChildren; ++i)
        EXPECT_TRUE(WaitForFile(dir + "/ready-" + QString::number(i), QDeadlineTimer(60000)))
            << "child " << i << " not ready";
    ASSERT_TRUE(TouchFile(dir + "/go"));

    for (auto& p : children) {
        if (!FinishChild(*p, 120000)) {
            ADD_FAILURE() << "a child process did not finish in time";
            continue;
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    QSqlDatabase conn = QSqlDatabase::database("counter-server");
    QSqlQuery q = ExecSql("SELECT MESA FROM CABMESA ORDER BY MESA", {}, conn);
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    // 1 typed number plus 3 x 20 automatic ones gives 61 headers.
    const int expected = 1 + kChildren * kOpeningsPerChild;
    EXPECT_EQ(numbers.size(), expected);
    EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "a number was opened twice";
    EXPECT_EQ(numbers.count(kTypedNumber), 1);
    if (!numbers.isEmpty()) {
        // Each child opens or finds 1000 before its own automatic openings, so 1000 exists before
        // any automatic number is handed out. Automatic numbers therefore run 1001 to 1000 + 60 =
        // 1060.
        EXPECT_EQ(numbers.last(), kTypedNumber + kChildren * kOpeningsPerChild);
    }

    // The handle is released before removeDatabase so Qt sees no connection still in use.
    conn.close();
    conn = QSqlDatabase();
    QSqlDatabase::removeDatabase("counter-server");
}
