// The statements of a bounded write run in its own transaction through the database client,
// not through the driver: whatever a writer binds and reads there must be what the driver
// binds and reads, for every kind of column the salon's databases have (old ones included),
// and every way a writer runs SQL (ExecSql, ExecCached, ScalarSql, NextGeneratorId, nested
// transactions) must land in that one transaction.
#include "core/data/BoundedWaitTransaction.h"
#include "core/data/BoundedWrite.h"
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

const QString kColumns = QStringLiteral("VC, CH, SM, INTE, BI, N92, N153, D184, N41, FL, DB, DT, TM, TS, BL, BO");

struct Read {
    QStringList names;
    std::vector<QVector<QVariant>> rows;
};

Read readAll()
{
    Read r;
    QSqlQuery q = ExecSql("SELECT ID, " + kColumns + " FROM ROUTEDTYPES ORDER BY ID");
    ReadAllRows(q, r.names, r.rows);
    return r;
}

class WriteStatements : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecSql("RECREATE TABLE ROUTEDTYPES (ID INTEGER, VC VARCHAR(20), CH CHAR(5), SM SMALLINT, INTE INTEGER, "
                "BI BIGINT, N92 NUMERIC(9,2), N153 NUMERIC(15,3), D184 DECIMAL(18,4), N41 NUMERIC(4,1), FL FLOAT, "
                "DB DOUBLE PRECISION, DT DATE, TM TIME, TS TIMESTAMP, BL BLOB SUB_TYPE TEXT, BO BOOLEAN)");
    }
    void SetUp() override { ExecSql("DELETE FROM ROUTEDTYPES"); }
};

} // namespace

// Values bound in the write are stored as the driver stores them, and read back in it as the
// driver reads them: same types, same values, same empty values.
TEST_F(WriteStatements, BindAndReadEveryColumnTypeAsTheDriverDoes)
{
    const QString longText = QString("Ação é só ").repeated(7000); // beyond one blob segment
    const QVariantList full = {1,
                               QStringLiteral("Manicure e pé"),
                               QStringLiteral("çã"),
                               -12,
                               123456,
                               qlonglong(1234567890123),
                               12.345, // rounds to 12.35
                               1234.5678,
                               -12.3456,
                               3.5,
                               2.5,
                               1.0 / 3,
                               QDate(2026, 3, 10),
                               QTime(13, 45, 30, 250),
                               QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 100)),
                               longText,
                               true};
    const QVariantList empty = {2,         QString(), QString(), QVariant(), QVariant(), QVariant(),
                                QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                QDate(),   QTime(),   QDateTime(), QVariant(), QVariant()};
    const QVariantList texts = {3, "", "a", "7", "8", "9", "1,5", "2.25", "3", "4", "5.5", "6", "2026-03-10",
                                "10:20:30", "2026-03-10 10:20:30", "", false};
    const QString insert = "INSERT INTO ROUTEDTYPES (ID, " + kColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

    Read inWrite;
    RunBoundedWrite(
        [&] {
            EXPECT_NE(RoutedTransaction(AppDatabase()), nullptr);
            for (const QVariantList& row : {full, empty, texts})
                ExecSql(insert, row);
            inWrite = readAll();
        },
        HeldElsewhereText("a tabela do teste"));
    EXPECT_EQ(RoutedTransaction(AppDatabase()), nullptr);

    // The same rows bound by the driver, read by the driver.
    ExecSql("UPDATE ROUTEDTYPES SET ID = ID + 10");
    RunInTransaction([&] {
        for (const QVariantList& row : {full, empty, texts})
            ExecSql(insert, row);
    });
    const Read byDriver = readAll();

    ASSERT_EQ(byDriver.rows.size(), 6u);
    ASSERT_EQ(inWrite.rows.size(), 3u);
    EXPECT_EQ(inWrite.names, byDriver.names);
    for (size_t r = 0; r < 3; ++r) {
        const QVector<QVariant>& ours = inWrite.rows[r];
        const QVector<QVariant>& driver = byDriver.rows[r];
        const QVector<QVariant>& oursStored = byDriver.rows[r + 3];
        for (int c = 1; c < ours.size(); ++c) {
            SCOPED_TRACE(QString("row %1, column %2").arg(r).arg(byDriver.names[c]).toStdString());
            EXPECT_EQ(ours[c].metaType(), driver[c].metaType());
            EXPECT_EQ(ours[c].isNull(), driver[c].isNull());
            EXPECT_EQ(ours[c], driver[c]) << ours[c].toString().left(40).toStdString() << " | "
                                          << driver[c].toString().left(40).toStdString();
            EXPECT_EQ(oursStored[c], driver[c]);
        }
    }
    EXPECT_EQ(inWrite.rows[0][15].toByteArray(), longText.toUtf8());
    EXPECT_EQ(inWrite.rows[0][6].toDouble(), 12.35);
    // A CHAR comes padded to the column's bytes, as the driver gives it.
    EXPECT_EQ(inWrite.rows[0][2].toString().trimmed(), "çã");
}

// Every way a writer runs SQL joins the write's one transaction: cached statements run again
// with new values, generators, scalars, nested transactions and nested bounded writes; the
// rows the write changed are seen by its own later statements, counted, and returned; all of
// it is undone together.
TEST_F(WriteStatements, EveryWayOfRunningSqlJoinsTheOneTransaction)
{
    int firstId = 0, secondId = 0;
    struct Undo {};
    try {
        RunBoundedWrite(
            [&] {
                for (int i = 1; i <= 3; ++i)
                    ExecCached("INSERT INTO ROUTEDTYPES (ID, VC) VALUES (?, ?)", {i, QString("linha %1").arg(i)});
                QSqlQuery& q = ExecCached("SELECT COUNT(*) FROM ROUTEDTYPES WHERE ID <= ?", {2});
                ASSERT_TRUE(q.next());
                EXPECT_EQ(q.value(0).toInt(), 2);
                EXPECT_EQ(&ExecCached("SELECT COUNT(*) FROM ROUTEDTYPES WHERE ID <= ?", {3}), &q);
                ASSERT_TRUE(q.next());
                EXPECT_EQ(q.value(0).toInt(), 3);
                EXPECT_FALSE(q.next());

                firstId = NextGeneratorId("CLIENTES");
                secondId = NextGeneratorId("CLIENTES");
                EXPECT_EQ(ScalarSql("SELECT VC FROM ROUTEDTYPES WHERE ID = ?", {2}).toString(), "linha 2");
                EXPECT_FALSE(ScalarSql("SELECT VC FROM ROUTEDTYPES WHERE ID = ?", {9}).isValid());

                RunInTransaction([] { ExecSql("UPDATE ROUTEDTYPES SET SM = 1 WHERE ID = 1"); });
                {
                    Transaction inner;
                    ExecSql("UPDATE ROUTEDTYPES SET SM = 2 WHERE ID = 2");
                    inner.commit();
                }
                RunBoundedWrite([] { ExecSql("UPDATE ROUTEDTYPES SET SM = 3 WHERE ID = 3"); }, QString());
                QSqlQuery up = ExecSql("UPDATE ROUTEDTYPES SET INTE = SM * 10 WHERE ID >= ?", {2});
                EXPECT_EQ(up.numRowsAffected(), 2);
                QSqlQuery ret = ExecSql("UPDATE ROUTEDTYPES SET BI = 99 WHERE ID = ? RETURNING ID, SM", {3});
                ASSERT_TRUE(ret.next());
                EXPECT_EQ(ret.value(0).toInt(), 3);
                EXPECT_EQ(ret.value(1).toInt(), 3);
                EXPECT_EQ(ret.record().fieldName(1), "SM");
                EXPECT_FALSE(ret.next());
                EXPECT_EQ(ScalarSql("SELECT SUM(SM) FROM ROUTEDTYPES").toInt(), 6);
                throw Undo{};
            },
            QString());
        FAIL() << "the work's own exception was lost";
    } catch (const Undo&) {
    }
    EXPECT_EQ(secondId, firstId + 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ROUTEDTYPES").toInt(), 0);
    // Nothing is left routed: the connection's own transactions work as before.
    RunInTransaction([] { ExecSql("INSERT INTO ROUTEDTYPES (ID) VALUES (7)"); });
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ROUTEDTYPES").toInt(), 1);
}

// A statement the database refuses inside the write fails like one run through the driver,
// with the database's reason and nothing written.
TEST_F(WriteStatements, ARefusedStatementFailsTheWriteAndWritesNothing)
{
    for (const QString& bad : {QStringLiteral("INSERT INTO ROUTEDTYPES (ID, VC) VALUES (?, ?)"),
                               QStringLiteral("INSERT INTO NOSUCHTABLE (ID) VALUES (?)")}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            RunBoundedWrite(
                [&] {
                    ExecSql("INSERT INTO ROUTEDTYPES (ID) VALUES (1)");
                    ExecSql(bad, {2, QString(30, 'x')});
                },
                QString());
            FAIL() << "written";
        } catch (const RowHeldError&) {
            FAIL() << "taken for a held row";
        } catch (const DatabaseError& e) {
            EXPECT_FALSE(e.lockConflict);
            EXPECT_FALSE(e.text().contains("INSERT")) << e.text().toStdString();
        }
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ROUTEDTYPES").toInt(), 0);
    }
}
