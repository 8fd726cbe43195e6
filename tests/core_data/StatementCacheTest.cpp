#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kInsert = QStringLiteral("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (?, ?, ?)");
const QString kCount = QStringLiteral("SELECT COUNT(*) FROM TIPBAIXA WHERE CODIGO = ?");

int countCached(int code, QSqlDatabase db = AppDatabase())
{
    QSqlQuery& q = ExecCached(kCount, {code}, db);
    EXPECT_TRUE(q.next());
    return q.value(0).toInt();
}

class StatementCache : public ::testing::Test {
protected:
    void SetUp() override { testdb::ClearTables({"TIPBAIXA"}); }
};

}  // namespace

// The reason the cache lives per transaction: a statement prepared in one transaction cannot
// run in the next one through this driver (it keeps the handle of the transaction it was
// prepared in). Should a driver ever allow it, a cache per connection becomes possible.
TEST_F(StatementCache, TheDriverTiesAStatementToTheTransactionItWasPreparedIn)
{
    QSqlDatabase db = AppDatabase();
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(kInsert));
    q.bindValue(0, 1);
    q.bindValue(1, 1);
    q.bindValue(2, "A");
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(db.commit());

    ASSERT_TRUE(db.transaction());
    q.bindValue(0, 2);
    q.bindValue(1, 2);
    q.bindValue(2, "B");
    EXPECT_FALSE(q.exec());
    db.rollback();
    EXPECT_EQ(0, ScalarSql("SELECT COUNT(*) FROM TIPBAIXA WHERE ID = 2").toInt());
}

TEST_F(StatementCache, RunsOnlyInsideATransaction)
{
    EXPECT_THROW(ExecCached(kCount, {1}), DatabaseError);
}

// Within a transaction a text is prepared once and each run sees what the runs before wrote;
// the next transaction, committed or rolled back before, prepares it again and works.
TEST_F(StatementCache, ReusedWithinATransactionAndPreparedAgainInTheNext)
{
    {
        Transaction tx;
        QSqlQuery* first = &ExecCached(kInsert, {1, 7, "A"});
        EXPECT_EQ(first, &ExecCached(kInsert, {2, 7, "B"}));
        EXPECT_EQ(2, countCached(7));
        {
            Transaction inner;  // joins: its end leaves the statements to the outer one
            ExecCached(kInsert, {3, 7, "C"});
            inner.commit();
        }
        EXPECT_EQ(first, &ExecCached(kInsert, {4, 8, "D"}));
        EXPECT_EQ(3, countCached(7));
        tx.commit();
    }
    {
        Transaction tx;
        ExecCached(kInsert, {5, 8, "E"});
        EXPECT_EQ(2, countCached(8));
        tx.rollback();
    }
    Transaction tx;
    EXPECT_EQ(1, countCached(8));
    EXPECT_EQ(3, countCached(7));
    tx.commit();
}

// Two connections in transactions at the same moment each run their own statement.
TEST_F(StatementCache, EachConnectionHasItsOwn)
{
    testdb::OpenNamedConnection("second", testdb::DatabasePath());
    {
        QSqlDatabase other = QSqlDatabase::database("second");
        Transaction mine;
        Transaction theirs(other);
        ExecCached(kInsert, {1, 9, "A"});
        EXPECT_NE(&ExecCached(kCount, {9}), &ExecCached(kCount, {9}, other));
        EXPECT_EQ(1, countCached(9));
        EXPECT_EQ(0, countCached(9, other));  // not committed yet: the other cannot see it
        ExecCached(kInsert, {2, 9, "B"}, other);
        EXPECT_EQ(1, countCached(9, other));
        theirs.commit();
        mine.commit();
    }
    QSqlDatabase::removeDatabase("second");
    EXPECT_EQ(2, ScalarSql(kCount, {9}).toInt());
}
