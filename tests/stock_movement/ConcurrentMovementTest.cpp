// Two workstations booking movements of one product at the same moment through the
// loopback server: the stock total must end as the sum of every movement booked.
#include "StockFixture.h"
#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include "stock/StockMovement.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <memory>

using namespace childproc;

namespace {

// Parent and child pass these three variables between them, so ChildEnvironment and
// qEnvironmentVariable must use the same names.
const char* kDbVar = "SALON_STOCK_CHILD_DB";
const char* kDirVar = "SALON_STOCK_CHILD_DIR";
const char* kIdVar = "SALON_STOCK_CHILD_ID";
// Movements per workstation. Worked count for id 0: entries fall on i % 3 == 0, which gives 50
// entries. For id 1: entries fall on i = 2, 5, …, 149, also 50. So each workstation books 50
// entries of 3 and 100 exits of 1, a net +50.
constexpr int kMovements = 150;

} // namespace

// The child's part; run only by the test below, which starts it.
TEST(ConcurrentMovement, DISABLED_ChildBooks)
{
    // An empty server means the test was run on its own rather than started by the parent. The
    // DISABLED_ prefix keeps gtest from running it in a normal pass.
    const QString server = qEnvironmentVariable(kDbVar);
    ASSERT_FALSE(server.isEmpty());
    const QString dir = qEnvironmentVariable(kDirVar);
    const int id = qEnvironmentVariable(kIdVar).toInt();
    // Each child opens its own connection, so the two workstations write through separate
    // sessions.
    testdb::OpenNamedConnection("workstation", server);
    QSqlDatabase conn = QSqlDatabase::database("workstation");
    // Handshake: announce readiness, then wait for the shared "go" file, so both loops start
    // booking at the same moment.
    ASSERT_TRUE(TouchFile(dir + "/ready-" + QString::number(id)));
    ASSERT_TRUE(WaitForFile(dir + "/go", QDeadlineTimer(60000)));
    for (int i = 0; i < kMovements; ++i) {
        // Entries of 3 and exits of 1, in a different rhythm on each workstation.
        const bool entry = (i + id) % 3 == 0;
        stockmove::BookManualMovement({"A1", "10/03/26", "WS" + QString::number(id), entry ? "1" : "0",
                                       entry ? "3" : "1", ""},
                                      conn);
    }
}

TEST(ConcurrentMovement, TwoWorkstationsLeaveTheStockEqualToTheSumOfTheMovements)
{
    const QString path = testdb::CreateExtraDatabase("stock-race.fdb");
    // Going through the loopback server, rather than opening the file path directly, lets two
    // processes hold the database at once.
    const QString server = "127.0.0.1:" + path;
    const QString dir = testdb::RootFolder() + "/stock-race";
    // Old ready or go files from an earlier run would release the children early, so the folder is
    // emptied first.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    testdb::OpenNamedConnection("stock-race", server);
    {
        QSqlDatabase db = QSqlDatabase::database("stock-race");
        stockfx::Reset(db);
        // Starting stock 100, so the expected final stock is 100 + 100 = 200.
        stockfx::AddProduct("A1", "ESMALTE", 100, QVariant(), 0, 0, 1, db);

        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < 2; ++i) {
            children.push_back(StartTestChild("ConcurrentMovement.DISABLED_ChildBooks",
                                              ChildEnvironment({{kDbVar, server},
                                                                {kDirVar, dir},
                                                                {kIdVar, QString::number(i)}})));
            ASSERT_TRUE(children.back()->waitForStarted(10000));
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(WaitForFile(dir + "/ready-" + QString::number(i), QDeadlineTimer(60000)));
        // Only sent after both ready files exist; an EXPECT here lets the run go on and report the
        // children's output.
        EXPECT_TRUE(TouchFile(dir + "/go"));
        for (auto& c : children) {
            // Up to four minutes per child. A child that fails prints its output through
            // exitCode's message.
            ASSERT_TRUE(FinishChild(*c, 240000)) << "a workstation did not finish in time";
            EXPECT_EQ(c->exitCode(), 0) << c->readAll().toStdString();
        }
        const double booked = ScalarSql("SELECT SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM ESTFIC", {}, db)
                                  .toDouble();
        // 300 rows: no booking was lost or doubled.
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC", {}, db).toInt(), 2 * kMovements);
        EXPECT_EQ(booked, 2 * 50 * 3 - 2 * 100.0); // each books 50 entries of 3 and 100 exits of 1
        // A lost update between the two workstations would leave ESTGERAL different from the sum
        // of the rows.
        EXPECT_EQ(stockfx::Stock("A1", db), 100 + booked);
        // The scoped QSqlDatabase handle is closed and destroyed before removeDatabase, which Qt
        // requires to drop the connection.
        db.close();
    }
    QSqlDatabase::removeDatabase("stock-race");
}
