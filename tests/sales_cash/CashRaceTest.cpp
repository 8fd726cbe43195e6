// Two workstations opening the cash register at the same moment, through the server on the
// loopback address: the test binary starts itself twice as the two workstations.
#include "core/data/BoundedWrite.h"
#include "core/data/Dataset.h"
#include "core/data/Sql.h"
#include "sales/CashRegister.h"
#include "sales/PaymentMethods.h"
#include "support/ChildProcesses.h"
#include "support/HeldRow.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"
#include "support/WorkstationRace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <memory>

using namespace childproc;

namespace {

const char* kDbVar = "SALON_RACE_DB";
const char* kGoVar = "SALON_RACE_GO";
const char* kOutVar = "SALON_RACE_OUT";

// Each workstation says it is ready and waits for the start signal, so both act at once.
void waitForTheMoment()
{
    ASSERT_TRUE(TouchFile(qEnvironmentVariable(kOutVar) + ".ready"));
    WaitForFile(qEnvironmentVariable(kGoVar), QDeadlineTimer(60000), std::chrono::microseconds(200));
}

void writeOut(const QString& text)
{
    QFile f(qEnvironmentVariable(kOutVar));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

QSqlDatabase childConnection()
{
    testdb::OpenNamedConnection("race", qEnvironmentVariable(kDbVar));
    return QSqlDatabase::database("race");
}

// Runs the hidden test `childTest` in two processes that act at the same moment on the
// database `dbName`; returns their outputs. Bounded: a child that hangs is killed.
QStringList runTwoWorkstations(const QString& childTest, const QString& dbName, int round)
{
    const QString go = testdb::RootFolder() + QString("/race-%1-%2.go").arg(childTest).arg(round);
    QFile::remove(go);
    std::vector<std::unique_ptr<QProcess>> children;
    QStringList outFiles;
    for (int i = 0; i < 2; ++i) {
        const QString out = testdb::RootFolder() + QString("/race-%1-%2-%3.txt").arg(childTest).arg(round).arg(i);
        QFile::remove(out);
        QFile::remove(out + ".ready");
        outFiles << out;
        QProcessEnvironment env = ChildEnvironment({{kDbVar, dbName}, {kGoVar, go}, {kOutVar, out}});
        env.remove("MORLEST_ROOT");
        children.push_back(StartTestChild("RaceWorkstation.DISABLED_" + childTest, env, ChildOutput::ErrorsOnly));
    }
    const QDeadlineTimer limit(60000);
    for (const QString& out : outFiles)
        WaitForFile(out + ".ready", limit, std::chrono::milliseconds(2));
    EXPECT_TRUE(TouchFile(go));

    QStringList outputs;
    for (int i = 0; i < 2; ++i) {
        QProcess& p = *children[i];
        if (!FinishChild(p, 60000))
            ADD_FAILURE() << "a workstation did not finish in time";
        EXPECT_EQ(p.exitCode(), 0);
        QFile f(outFiles[i]);
        outputs << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("no output"));
    }
    return outputs;
}

// A database of the test's own on a server, reached through a connection of the test's.
class ServerDatabaseTest : public ::testing::Test {
protected:
    void connect(const QString& connection, const QString& database)
    {
        m_connection = connection;
        dbName = database;
        testdb::OpenNamedConnection(connection, database);
        db = QSqlDatabase::database(connection);
    }
    void TearDown() override
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
    QString dbName;
    QSqlDatabase db;

private:
    QString m_connection;
};

class RaceTest : public ServerDatabaseTest {
protected:
    void SetUp() override { connect(name(), "127.0.0.1:" + testdb::CreateExtraDatabase(name())); }
    QString name() const
    {
        return QString("race-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".fdb";
    }
};

}

TEST(RaceWorkstation, DISABLED_OpenCash)
{
    QSqlDatabase db = childConnection();
    waitForTheMoment();
    const cash::Result r = cash::OpenNew("05/03/25", "10", QDate::currentDate(), db);
    writeOut(r.outcome == cash::Outcome::Opened        ? QString("opened %1").arg(r.number)
             : r.outcome == cash::Outcome::AlreadyOpen ? "already open: " + r.message
                                                       : QString("other %1").arg(int(r.outcome)));
}

TEST_F(RaceTest, TwoWorkstationsOpeningAtOnceGetOneRegister)
{
    for (int round = 1; round <= 3; ++round) {
        if (round > 1) {
            ASSERT_EQ(cash::Close(db).outcome, cash::Outcome::Closed);
        }
        QStringList out = runTwoWorkstations("OpenCash", dbName, round);
        out.sort();
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out[0], "already open: |         Caixa ja aberto...          |") << out.join(" / ").toStdString();
        EXPECT_EQ(out[1], QString("opened %1").arg(round)) << out.join(" / ").toStdString();
        const cash::State s = cash::ReadState(db);
        EXPECT_EQ(s.openNumber, round);
        EXPECT_EQ(s.lastNumber, round);
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CONTDATA", {}, db).toInt(), round);
        EXPECT_EQ(ScalarSql("SELECT COUNT(DISTINCT CAIXA) FROM CONTDATA", {}, db).toInt(), round);
    }
}

TEST(RaceWorkstation, DISABLED_NewMethod)
{
    QSqlDatabase db = childConnection();
    Dataset methods("FORMAPAGA");
    methods.setDatabase(db);
    paymethods::MethodEditor editor(methods);
    editor.open();
    // Both workstations are offered the same code before either saves.
    const paymethods::Fields proposed = editor.proposeNew("S");
    editor.leaveCode(proposed.code);
    waitForTheMoment();
    const paymethods::SaveResult r =
        editor.save(proposed.code, "CARTAO " + QString::number(QCoreApplication::applicationPid()), "C");
    writeOut(proposed.code + " -> " + r.code);
}

TEST_F(RaceTest, TwoWorkstationsAddingAMethodAtOnceGetTwoCodes)
{
    QStringList out = runTwoWorkstations("NewMethod", dbName, 1);
    out.sort();
    EXPECT_EQ(out.join(" / ").toStdString(), "02 -> 02 / 02 -> 03");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM FORMAPAGA", {}, db).toInt(), 3);
    EXPECT_EQ(ScalarSql("SELECT COUNT(DISTINCT CD) FROM FORMAPAGA", {}, db).toInt(), 3);
    EXPECT_EQ(ScalarSql("SELECT NOME FROM FORMAPAGA WHERE CD = 1", {}, db).toString(), "DINHEIRO");
}

namespace {

// Each workstation's opens and closes, one after the other.
constexpr int kCashActions = 60;
constexpr int kCashWorkstations = 6;
// Between two messages of a workstation's report (a message may span lines).
const QChar kSeparator(0x1E);

// A server of the test's own, so that the workstations meet through a real one.
class OwnServerTest : public ServerDatabaseTest {
protected:
    void SetUp() override
    {
        server = std::make_unique<PrivateServer>(testdb::RootFolder() + "/" + name(), testdb::ServerPassword());
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        connect(name(), server->databaseName(testdb::CreateExtraDatabase(name() + ".fdb")));
    }
    void TearDown() override
    {
        ServerDatabaseTest::TearDown();
        server.reset();
    }
    static QString name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    std::unique_ptr<PrivateServer> server;
};

} // namespace

TEST(RaceWorkstation, DISABLED_OpenAndCloseCash)
{
    QSqlDatabase db = race::WorkstationConnection();
    race::WaitForTheMoment();
    QStringList said;
    for (int i = 0; i < kCashActions; ++i) {
        const bool open = (i + QCoreApplication::applicationPid()) % 2 == 0;
        // What the cash register window shows.
        try {
            said << (open ? cash::OpenNew("05/03/25", "10", QDate::currentDate(), db) : cash::Close(db)).message;
        } catch (const DatabaseError& e) {
            said << (open ? "O caixa não foi aberto.\r\n" : "O caixa não foi fechado.\r\n") + e.text();
        }
    }
    race::WriteOut(said.join(kSeparator));
}

// Six workstations opening and closing the register as fast as they can: every action is
// answered in the program's words, never with the server's, and the numbers stay whole.
TEST_F(OwnServerTest, WorkstationsOpeningAndClosingAtOnceAreAnsweredInPortuguese)
{
    const QStringList out =
        race::RunWorkstations("RaceWorkstation.DISABLED_OpenAndCloseCash", dbName, "1", kCashWorkstations, 180000);
    static const QRegularExpression english(
        "\\b(deadlock|update|conflicts?|concurrent|transaction|lock|unable|could|error|cancel+ed|operation|database)\\b",
        QRegularExpression::CaseInsensitiveOption);
    int messages = 0;
    for (const QString& workstation : out) {
        for (const QString& message : workstation.split(kSeparator)) {
            ++messages;
            EXPECT_FALSE(english.match(message).hasMatch()) << message.toStdString();
        }
    }
    EXPECT_EQ(messages, kCashActions * kCashWorkstations);
    const int last = ScalarSql("SELECT NUMEDADOR FROM CONTCAIXA", {}, db).toInt();
    EXPECT_GT(last, 0);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CONTDATA", {}, db).toInt(), last);
    EXPECT_EQ(ScalarSql("SELECT COUNT(DISTINCT CAIXA) FROM CONTDATA", {}, db).toInt(), last);
}

// Through a server, too, a held control row ends the wait within the bound: the server
// cancels the statement that waits.
TEST_F(OwnServerTest, AHeldControlRowEndsTheWaitThroughTheServer)
{
    {
        testdb::HeldRow held(dbName, "UPDATE CONTCAIXA SET CAIXA = CAIXA", 20000);
        ASSERT_TRUE(held.held());
        QElapsedTimer elapsed;
        elapsed.start();
        try {
            cash::OpenNew("05/03/25", "10", QDate::currentDate(), db);
            ADD_FAILURE() << "opened while the row was held, after " << elapsed.elapsed() << " ms";
        } catch (const RowHeldError& e) {
            EXPECT_EQ(e.text(), cash::HeldMessage());
        }
        EXPECT_LT(elapsed.elapsed(), kWriteWaitMs + 2500);
        EXPECT_EQ(ScalarSql("SELECT NUMEDADOR FROM CONTCAIXA", {}, db).toInt(), 0);
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RDB$DATABASE", {}, db).toInt(), 1);
    }
    EXPECT_EQ(cash::OpenNew("05/03/25", "10", QDate::currentDate(), db).outcome, cash::Outcome::Opened);
}
