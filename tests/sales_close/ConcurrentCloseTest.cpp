// Several workstations closing comandas at the same moment through the loopback server: the
// test binary starts copies of itself, each closing its share of the comandas (or all of
// them, racing for each one) on one shared database.
#include "CloseFixture.h"
#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include "core/data/SchemaUpgrade.h"
#include "sales/ComandaClose.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>
#include <memory>

using namespace closefx;
using namespace checkout;
using namespace childproc;

namespace {

const char* kDbVar = "SALON_CLOSE_CHILD_DB";
const char* kDirVar = "SALON_CLOSE_CHILD_DIR";
const char* kIdVar = "SALON_CLOSE_CHILD_ID";
const char* kListVar = "SALON_CLOSE_CHILD_COMANDAS";
const char* kForVar = "SALON_CLOSE_CHILD_FOR_MS";   // closing stops after this long, when set
const char* kPauseVar = "SALON_CLOSE_CHILD_PAUSE"; // "0": closes back to back

// The machine's every core kept busy while the workstations close (as when test programs
// run side by side): a spinning thread per core, stopped when the test ends.
class BusyCores {
public:
    BusyCores()
    {
        const unsigned cores = qMax(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            m_threads.emplace_back([this] {
                unsigned long long n = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    n = n * 6364136223846793005ULL + 1442695040888963407ULL;
                m_sink = n;
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<unsigned long long> m_sink{0};
    std::vector<std::thread> m_threads;
};

class ConcurrentClose : public ::testing::Test {
    BusyCores m_busy;
};

// Each comanda sells P1 x1, the composition K1 (2 x P1 + 1 x P2) and the split /P1/P2/ x2:
// 4 of P1 and 2 of P2, for 25 + 50 + 2 x 15 = 105.
void AddRaceComanda(int mesa, QSqlDatabase db)
{
    AddComanda(mesa, 5, 7, 0, {{"P1", "CORTE", 1, 25, 5}, {"*K1", "KIT", 1, 50, 5}, {"/P1/P2/", "MEIO", 2, 15, 5}},
               db);
}

class ServerSalon {
public:
    explicit ServerSalon(const QString& name) : m_conn(name)
    {
        const QString path = testdb::CreateExtraDatabase(name + ".fdb");
        server = "127.0.0.1:" + path;
        dir = testdb::RootFolder() + "/" + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        testdb::OpenNamedConnection(m_conn, server);
        // The program runs on the upgraded schema (ESTFIC.CODKIT among others).
        for (const SchemaColumn& c : UpgradeColumns())
            ExecSql("ALTER TABLE " + c.table + " ADD " + c.column + " " + c.type, {}, db());
        RunInTransaction(
            [this] {
                ResetSalon(db());
                AddProduct("P1", 2000, 30, db());
                AddProduct("P2", 1000, 20, db());
                AddKit("K1", 15, {{"P1", 2}, {"P2", 1}}, db());
            },
            db());
    }
    ~ServerSalon()
    {
        QSqlDatabase::database(m_conn, false).close();
        QSqlDatabase::removeDatabase(m_conn);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_conn); }

    // Comandas 1 to `count`, each as AddRaceComanda writes it.
    void addRaceComandas(int count)
    {
        RunInTransaction(
            [&] {
                for (int n = 1; n <= count; ++n)
                    AddRaceComanda(n, db());
            },
            db());
    }

    // Starts one child per list of comandas, lets them go at once and waits (bounded) for
    // all. Returns every child's report lines "comanda status control".
    QStringList runChildren(const std::vector<QList<int>>& lists, qint64 forMs = 0, bool pause = true)
    {
        std::vector<std::unique_ptr<QProcess>> children;
        for (size_t i = 0; i < lists.size(); ++i) {
            QStringList numbers;
            for (int n : lists[i])
                numbers << QString::number(n);
            auto p = StartTestChild("ConcurrentCloseWorkstation.DISABLED_ChildCloses",
                                    ChildEnvironment({{kDbVar, server},
                                                      {kDirVar, dir},
                                                      {kIdVar, QString::number(i)},
                                                      {kListVar, numbers.join(',')},
                                                      {kForVar, QString::number(forMs)},
                                                      {kPauseVar, pause ? "1" : "0"}}));
            if (!p->waitForStarted(10000))
                ADD_FAILURE() << "child " << i << " did not start";
            children.push_back(std::move(p));
        }
        for (size_t i = 0; i < lists.size(); ++i)
            EXPECT_TRUE(WaitForFile(dir + "/ready-" + QString::number(i), QDeadlineTimer(60000)))
                << "child " << i << " not ready";
        EXPECT_TRUE(TouchFile(dir + "/go"));

        QStringList reports;
        for (size_t i = 0; i < children.size(); ++i) {
            QProcess& p = *children[i];
            if (!FinishChild(p, 240000)) {
                ADD_FAILURE() << "child " << i << " did not finish in time";
                continue;
            }
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
            QFile f(dir + "/report-" + QString::number(i));
            if (f.open(QIODevice::ReadOnly))
                reports << QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        }
        return reports;
    }

    QString server, dir;

private:
    QString m_conn;
};

// The control numbers the workstations' reports ("<comanda> closed <number>") give; every
// report must be of a close.
QSet<int> ControlNumbersOfClosed(const QStringList& reports)
{
    QSet<int> controls;
    for (const QString& line : reports) {
        const QStringList f = line.split(' ');
        EXPECT_GE(f.size(), 3) << line.toStdString();
        if (f.size() < 3)
            continue;
        EXPECT_EQ(f[1], "closed") << line.toStdString();
        controls.insert(f[2].toInt());
    }
    return controls;
}

} // namespace

// The child's part; run only by the tests below, which start it.
TEST(ConcurrentCloseWorkstation, DISABLED_ChildCloses)
{
    const QString server = qEnvironmentVariable(kDbVar);
    ASSERT_FALSE(server.isEmpty());
    const QString dir = qEnvironmentVariable(kDirVar);
    const QString id = qEnvironmentVariable(kIdVar);
    testdb::OpenNamedConnection("workstation", server);
    QSqlDatabase conn = QSqlDatabase::database("workstation");

    ASSERT_TRUE(TouchFile(dir + "/ready-" + id));
    ASSERT_TRUE(WaitForFile(dir + "/go", QDeadlineTimer(60000)));

    QFile report(dir + "/report-" + id);
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    QTextStream out(&report);
    const qint64 forMs = qEnvironmentVariable(kForVar).toLongLong();
    const bool pause = qEnvironmentVariable(kPauseVar) != "0";
    QElapsedTimer elapsed;
    elapsed.start();
    for (const QString& n : qEnvironmentVariable(kListVar).split(',', Qt::SkipEmptyParts)) {
        if (forMs > 0 && elapsed.elapsed() >= forMs)
            break;
        CloseRequest r;
        r.comanda = n.toInt();
        r.clientCodeText = "7";
        r.payments = {{{1, "60"}, {2, "45"}, {3, "0"}}};
        r.openCashDate = "10/03/26";
        // A workstation does a little else between two closes.
        if (pause)
            QThread::usleep(QRandomGenerator::global()->bounded(3000));
        try {
            const CloseResult res = CloseComanda(r, conn);
            out << n << ' ' << (res.status == CloseResult::Status::Closed ? "closed" : "notfound") << ' '
                << res.control << '\n';
        } catch (const DatabaseError& e) {
            out << n << " error 0 " << e.text().simplified() << '\n';
        }
    }
}

TEST_F(ConcurrentClose, WorkstationsClosingAtOnceTakeDistinctNumbersAndExactStock)
{
    constexpr int kChildren = 5;
    constexpr int kComandas = 250;
    ServerSalon salon("close-many");
    std::vector<QList<int>> lists(kChildren);
    salon.addRaceComandas(kComandas);
    for (int n = 1; n <= kComandas; ++n)
        lists[n % kChildren] << n;

    const QStringList reports = salon.runChildren(lists);
    const QSet<int> controls = ControlNumbersOfClosed(reports);
    EXPECT_EQ(reports.size(), kComandas);
    EXPECT_EQ(controls.size(), kComandas) << "two sales shared a control number";
    EXPECT_EQ(Rows("SELECT NUMERADOR FROM EMPRESA", salon.db()), RowList({std::to_string(123 + kComandas)}));
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT NOTA), COUNT(*), SUM(VALOR), MIN(NOTA), MAX(NOTA) FROM FATURA",
                   salon.db()),
              RowList({"250|250|26250.000|124|373"}));
    EXPECT_EQ(Rows("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO", salon.db()),
              RowList({"P1|1000.000", "P2|500.000"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ESTFIC", salon.db()), RowList({"1500"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CABMESA", salon.db()), RowList({"0"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM MESA", salon.db()), RowList({"0"}));
}

TEST_F(ConcurrentClose, TheSameComandaClosedOnTwoWorkstationsIsSoldOnce)
{
    constexpr int kComandas = 30;
    ServerSalon salon("close-same");
    QList<int> all;
    salon.addRaceComandas(kComandas);
    for (int n = 1; n <= kComandas; ++n)
        all << n;

    // Both workstations close every comanda, in the same order, at the same moment.
    const QStringList reports = salon.runChildren({all, all});
    std::map<int, QStringList> outcomes;
    for (const QString& line : reports) {
        const QStringList f = line.split(' ');
        ASSERT_GE(f.size(), 3);
        outcomes[f[0].toInt()] << f[1];
        EXPECT_NE(f[1], "error") << line.toStdString();
    }
    ASSERT_EQ(static_cast<int>(outcomes.size()), kComandas);
    for (auto& [n, o] : outcomes) {
        o.sort();
        EXPECT_EQ(o, QStringList({"closed", "notfound"})) << "comanda " << n;
    }
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT COMANDA), COUNT(*) FROM FATURA", salon.db()), RowList({"30|30"}));
    EXPECT_EQ(Rows("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO", salon.db()),
              RowList({"P1|1880.000", "P2|940.000"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RECARQ", salon.db()), RowList({"60"}));
}

// Eight workstations closing back to back for a while: one close meets another's control
// number all the time, waits its turn and is never given up; every sale has a number of its
// own and the stock is exact.
TEST_F(ConcurrentClose, EightWorkstationsClosingBackToBackGiveUpNone)
{
    constexpr int kChildren = 8;
    constexpr int kEach = 120;
    constexpr qint64 kForMs = 25000;
    ServerSalon salon("close-back-to-back");
    ExecSql("UPDATE PRODUTOS SET ESTGERAL = 100000", {}, salon.db());
    salon.addRaceComandas(kChildren * kEach);
    std::vector<QList<int>> lists(kChildren);
    for (int n = 1; n <= kChildren * kEach; ++n)
        lists[n % kChildren] << n;

    const QStringList reports = salon.runChildren(lists, kForMs, false);
    const QSet<int> controls = ControlNumbersOfClosed(reports);
    const int closed = int(reports.size());
    std::printf("%d closes by %d workstations in %lld s\n", closed, kChildren, static_cast<long long>(kForMs / 1000));
    EXPECT_GT(closed, kChildren * 10);
    EXPECT_EQ(controls.size(), closed) << "two sales shared a control number";
    EXPECT_EQ(Rows("SELECT NUMERADOR FROM EMPRESA", salon.db()), RowList({std::to_string(123 + closed)}));
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT NOTA), COUNT(*) FROM FATURA", salon.db()),
              RowList({QString("%1|%1").arg(closed).toStdString()}));
    EXPECT_EQ(Rows("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO", salon.db()),
              RowList({QString("P1|%1.000").arg(100000 - 4 * closed).toStdString(),
                       QString("P2|%1.000").arg(100000 - 2 * closed).toStdString()}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CABMESA", salon.db()),
              RowList({std::to_string(kChildren * kEach - closed)}));
}
