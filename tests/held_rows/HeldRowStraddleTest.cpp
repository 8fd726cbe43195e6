// Workstations that meet a row another one holds, over TCP on a server of the test's own: the
// other workstation lets go at a random moment around the end of the wait (just before,
// just after), by committing or by giving up. Whatever the moment, the write comes back
// within its bound and a margin, what it said is what the database holds, and the connection
// serves the next statement. Lanes run side by side, each a workstation with a database of
// its own, so that hundreds of rounds of about the bound each fit in a minute and a half (20 lanes, some 250 rounds).
#include "sales_close/CloseFixture.h"
#include "support/HeldRow.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include "core/data/BoundedWrite.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/StockLedger.h"
#include "sales/Comanda.h"
#include "sales/ComandaClose.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

using namespace closefx;

namespace {

constexpr int kLanes = 20;
constexpr qint64 kRunMs = 70000;
// A round that has not come back by then hung: the whole program stops as failed.
constexpr qint64 kRoundLimitMs = 20000;

enum class Kind { ControlNumber, Comanda, Product, Client, Cash };
constexpr Kind kKinds[] = {Kind::ControlNumber, Kind::Comanda, Kind::Product, Kind::Client, Kind::Cash};

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::ControlNumber:
        return "control number";
    case Kind::Comanda:
        return "comanda";
    case Kind::Product:
        return "product";
    case Kind::Client:
        return "client";
    case Kind::Cash:
        return "cash control";
    }
    return "";
}

QString holdSql(Kind k, int comanda)
{
    switch (k) {
    case Kind::ControlNumber:
        return "UPDATE EMPRESA SET NUMERADOR = NUMERADOR";
    case Kind::Comanda:
        return QString("UPDATE CABMESA SET STATUS = STATUS WHERE MESA = %1").arg(comanda);
    case Kind::Product:
        return "UPDATE PRODUTOS SET ESTGERAL = ESTGERAL WHERE CODIGO = 'P2'";
    case Kind::Client:
        return "UPDATE CLIENTES SET NOME = NOME WHERE CODIGO = 7";
    case Kind::Cash:
        return "UPDATE CONTCAIXA SET CAIXA = CAIXA";
    }
    return {};
}

QString heldText(Kind k, int comanda)
{
    switch (k) {
    case Kind::ControlNumber:
        return checkout::ControlNumberHeldMessage();
    case Kind::Comanda:
        return comanda::ComandaHeldMessage(comanda);
    case Kind::Product:
        return stockledger::ProductHeldMessage("P2", "PRODUTO P2");
    case Kind::Client:
        return checkout::ClientHeldMessage(7, "ANA SOUZA");
    case Kind::Cash:
        return comanda::CashHeldMessage();
    }
    return {};
}

checkout::CloseRequest cashClose(int comanda)
{
    checkout::CloseRequest r;
    r.comanda = comanda;
    r.clientCodeText = "7";
    r.payments = {{{1, "30"}, {2, "0"}, {3, "0"}}};
    r.discountText = "0";
    r.feeText = "0";
    r.openCashDate = "10/03/26";
    r.today = QDate(2026, 3, 11);
    return r;
}

struct Tally {
    std::mutex mutex;
    int rounds = 0, written = 0, refused = 0;
    qint64 slowestMs = 0;
    QStringList problems;
};

// When each lane's running round began (ms on the shared clock), 0 between rounds.
std::atomic<qint64> g_roundStart[kLanes];
std::atomic<int> g_roundKind[kLanes];

// One workstation: rounds of a write meeting a held row, until the time is up.
void runLane(int lane, const QString& database, const QElapsedTimer& clock, Tally& tally)
{
    const QString name = QString("straddle-lane-%1").arg(lane);
    {
        testdb::OpenNamedConnection(name, database);
        QSqlDatabase db = QSqlDatabase::database(name);
        auto problem = [&](const QString& what) {
            std::lock_guard<std::mutex> lock(tally.mutex);
            tally.problems << QString("lane %1: %2").arg(lane).arg(what);
        };
        QRandomGenerator random = QRandomGenerator::securelySeeded();
        for (int round = 0; clock.elapsed() < kRunMs - 8000; ++round) {
            const Kind kind = kKinds[(lane + round) % 5];
            const int number = round + 1;
            const QString where = QString("round %1, %2: ").arg(round).arg(kindName(kind));
            if (kind != Kind::Cash)
                RunInTransaction(
                    [&] {
                        AddComanda(number, 5, 7, 0, {{"P1", "CORTE", 1, 25, 5}, {"P2", "ESCOVA", 1, 5, 5}}, db);
                    },
                    db);
            const RowList before = Snapshot(db);

            testdb::HeldRow held(database, holdSql(kind, number), 30000);
            if (!held.held()) {
                problem(where + "the row was not held");
                continue;
            }
            // The wait ends between 4 and 5 s, and the write gives up between 5 and 6 s:
            // the other workstation lets go anywhere from before the one to after the other,
            // every other round within a few milliseconds of the bound.
            const int releaseMs = round % 2 == 0 ? 3500 + int(random.bounded(3000))
                                                 : kWriteWaitMs - 40 + int(random.bounded(80));
            const bool commit = random.bounded(2) == 0;
            std::thread releaser([&] {
                QThread::msleep(releaseMs);
                held.release(commit);
            });

            QElapsedTimer took;
            took.start();
            g_roundKind[lane] = int(kind);
            g_roundStart[lane] = clock.elapsed() + 1;
            bool written = false;
            QString said;
            try {
                if (kind == Kind::Cash) {
                    const comanda::OpenResult r = comanda::OpenComanda(number, 7, 5, db);
                    written = r.outcome == comanda::OpenResult::Outcome::Opened;
                    if (!written)
                        problem(where + "not opened, outcome " + QString::number(int(r.outcome)));
                } else {
                    const checkout::CloseResult r = checkout::CloseComanda(cashClose(number), db);
                    written = r.status == checkout::CloseResult::Status::Closed;
                    if (!written)
                        problem(where + "not closed: " + r.message);
                }
            } catch (const RowHeldError& e) {
                said = e.text();
            } catch (const DatabaseError& e) {
                problem(where + "failed: " + e.detail());
            }
            const qint64 ms = took.elapsed();
            g_roundStart[lane] = 0;
            releaser.join();

            if (!said.isEmpty() && said != heldText(kind, number))
                problem(where + "said " + said);
            if (ms > kWriteWaitMs + testdb::kHeldRowMarginMs)
                problem(where + QString("came back after %1 ms").arg(ms));
            // What it said is what the database holds.
            try {
                if (kind == Kind::Cash) {
                    const int opened = ScalarSql("SELECT COUNT(*) FROM CABMESA WHERE MESA = ?", {number}, db).toInt();
                    if (opened != (written ? 1 : 0))
                        problem(where + QString("%1 comandas opened").arg(opened));
                } else if (written) {
                    if (ScalarSql("SELECT COUNT(*) FROM FATURA WHERE COMANDA = ?", {number}, db).toInt() != 1 ||
                        ScalarSql("SELECT COUNT(*) FROM CABMESA WHERE MESA = ?", {number}, db).toInt() != 0 ||
                        ScalarSql("SELECT COUNT(*) FROM MESA WHERE MESA = ?", {number}, db).toInt() != 0)
                        problem(where + "closed, but the sale is not all there");
                } else if (Snapshot(db) != before) {
                    problem(where + "refused, but something was written");
                }
                // The connection serves the next statement.
                if (ScalarSql("SELECT COUNT(*) FROM RDB$DATABASE", {}, db).toInt() != 1)
                    problem(where + "the connection does not answer");
            } catch (const DatabaseError& e) {
                problem(where + "the check failed: " + e.detail());
            }
            std::lock_guard<std::mutex> lock(tally.mutex);
            ++tally.rounds;
            ++(written ? tally.written : tally.refused);
            tally.slowestMs = qMax(tally.slowestMs, ms);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class HeldRowStraddle : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<PrivateServer>(testdb::RootFolder() + "/straddle-server", testdb::ServerPassword());
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        ASSERT_TRUE(server->start()) << server->error().toStdString();
    }
    void TearDown() override { server.reset(); }

    // A salon database on the server: products P1 and P2, client 7, professional 5, the
    // register open.
    QString salonDatabase(const QString& file)
    {
        const QString path = testdb::CreateExtraDatabase(file);
        const QString name = "straddle-setup";
        {
            testdb::OpenNamedConnection(name, server->databaseName(path));
            QSqlDatabase db = QSqlDatabase::database(name);
            for (const SchemaColumn& c : UpgradeColumns())
                ExecSql("ALTER TABLE " + c.table + " ADD " + c.column + " " + c.type, {}, db);
            RunInTransaction(
                [&] {
                    ResetSalon(db);
                    AddProduct("P1", 100000, 30, db);
                    AddProduct("P2", 100000, 20, db);
                },
                db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return path;
    }

    std::unique_ptr<PrivateServer> server;
};

} // namespace

TEST_F(HeldRowStraddle, AReleaseAroundTheEndOfTheWaitIsAnsweredInTimeAndAsWritten)
{
    const QString first = salonDatabase("straddle-0.fdb");
    QStringList databases{server->databaseName(first)};
    for (int lane = 1; lane < kLanes; ++lane) {
        const QString copy = testdb::RootFolder() + QString("/extra/straddle-%1.fdb").arg(lane);
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(first, copy));
        databases << server->databaseName(copy);
    }

    Tally tally;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        g_roundStart[lane] = 0;
        lanes.emplace_back(runLane, lane, databases[lane], std::cref(clock), std::ref(tally));
    }
    // A write that never comes back cannot be stopped from here: the program ends, failed.
    for (bool running = true; running;) {
        QThread::msleep(200);
        for (int lane = 0; lane < kLanes; ++lane) {
            const qint64 start = g_roundStart[lane];
            if (start > 0 && clock.elapsed() - start > kRoundLimitMs) {
                std::fprintf(stderr, "FAILED: lane %d hung in a write meeting a held %s row (over %lld ms)\n", lane,
                             kindName(Kind(g_roundKind[lane].load())), static_cast<long long>(kRoundLimitMs));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
        std::lock_guard<std::mutex> lock(tally.mutex);
        running = clock.elapsed() < kRunMs + kRoundLimitMs;
        if (clock.elapsed() > kRunMs) {
            bool any = false;
            for (int lane = 0; lane < kLanes; ++lane)
                any = any || g_roundStart[lane] > 0;
            running = any || tally.rounds == 0;
            if (!any)
                break;
        }
    }
    for (std::thread& t : lanes)
        t.join();

    std::printf("%d rounds: %d written, %d refused, slowest %lld ms\n", tally.rounds, tally.written, tally.refused,
                static_cast<long long>(tally.slowestMs));
    EXPECT_TRUE(tally.problems.isEmpty()) << tally.problems.join('\n').toStdString();
    EXPECT_GE(tally.rounds, 200);
    // Both ends happened: the other workstation let go in time, and kept the row too long.
    EXPECT_GT(tally.written, 0);
    EXPECT_GT(tally.refused, 0);
}

// Only waiting counts: a write that runs longer than its bound with nothing held, over TCP,
// is written whole.
TEST_F(HeldRowStraddle, AWriteLongerThanTheBoundWithNothingHeldIsWritten)
{
    const QString name = "straddle-long";
    {
        testdb::OpenNamedConnection(name, server->databaseName(salonDatabase("straddle-long.fdb")));
        QSqlDatabase db = QSqlDatabase::database(name);
        // One statement that runs past the bound (the server's clock read again and again),
        // then writes.
        const QString longUpdate = QString("EXECUTE BLOCK AS DECLARE T TIMESTAMP; BEGIN T = CAST('NOW' AS TIMESTAMP); "
                                           "WHILE (DATEDIFF(MILLISECOND FROM T TO CAST('NOW' AS TIMESTAMP)) < %1) DO "
                                           "T = T; UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + 1 WHERE CODIGO = 'P1'; END")
                                       .arg(kWriteWaitMs + 1500);
        QElapsedTimer elapsed;
        elapsed.start();
        RunBoundedWrite(
            [&] {
                ExecSql("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + 1 WHERE CODIGO = 'P2'", {}, db);
                ExecSql(longUpdate, {}, db);
            },
            HeldElsewhereText("o produto"), db);
        EXPECT_GE(elapsed.elapsed(), kWriteWaitMs + 1500);
        EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'P1'", {}, db).toDouble(), 100001);
        EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'P2'", {}, db).toDouble(), 100001);
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RDB$DATABASE", {}, db).toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
