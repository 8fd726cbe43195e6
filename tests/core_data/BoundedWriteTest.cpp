#include "core/data/BoundedWrite.h"
#include "core/data/Sql.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

const QString kBump = QStringLiteral("UPDATE CONTCAIXA SET NUMEDADOR = COALESCE(NUMEDADOR, 0) + 1");
const QString kHold = QStringLiteral("UPDATE CONTCAIXA SET CAIXA = CAIXA");

int lastNumber()
{
    return ScalarSql("SELECT FIRST 1 NUMEDADOR FROM CONTCAIXA ORDER BY ID").toInt();
}

// What a bounded write of one bump said, and how long it took.
struct Outcome {
    std::optional<QString> held; // the RowHeldError's text, when it gave up
    qint64 ms = 0;
};

Outcome bump(int waitMs, const std::optional<QString>& subject)
{
    Outcome o;
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        RunBoundedWrite(
            [&] {
                std::optional<HeldRowSubject> named;
                if (subject)
                    named.emplace(*subject);
                ExecSql(kBump);
            },
            HeldElsewhereText("a linha do teste"), AppDatabase(), waitMs);
    } catch (const RowHeldError& e) {
        o.held = e.text();
    }
    o.ms = elapsed.elapsed();
    return o;
}

class BoundedWrite : public ::testing::Test {
protected:
    void SetUp() override { ExecSql("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = 0"); }
};

} // namespace

// A row another workstation keeps (it stopped in the middle of a write): the write gives up
// once its time is up, rolls back, and says what was held, by the subject the wait happened
// in or by the write's own text. The connection is fit for the next statement at once, and
// the same write goes through once the row is free.
TEST_F(BoundedWrite, AHeldRowEndsTheWaitWithinTheBoundNamingWhatWasHeld)
{
    const int waitMs = 1500;
    for (const std::optional<QString>& subject : {std::optional<QString>("o controle"), std::optional<QString>()}) {
        const int before = lastNumber();
        {
            testdb::HeldRow held(testdb::DatabasePath(), kHold, 20000);
            ASSERT_TRUE(held.held());
            const Outcome o = bump(waitMs, subject.has_value() ? std::optional<QString>(HeldElsewhereText(*subject))
                                                               : std::nullopt);
            ASSERT_TRUE(o.held.has_value()) << "the write waited " << o.ms << " ms and went through";
            EXPECT_EQ(*o.held, HeldElsewhereText(subject.value_or("a linha do teste")));
            EXPECT_GE(o.ms, waitMs - 100);
            EXPECT_LT(o.ms, waitMs + 1500);
            EXPECT_EQ(lastNumber(), before);
            // The connection and its next writes go on: reads and writes of other rows work.
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);
            RunInTransaction([] { ExecSql("UPDATE EMPRESA SET NUMERADOR = NUMERADOR"); });
        }
        const Outcome free = bump(waitMs, std::nullopt);
        EXPECT_FALSE(free.held.has_value());
        EXPECT_EQ(lastNumber(), before + 1);
    }
}

// Only waiting for a held row counts: a write that takes longer than its bound, with nothing
// held, runs to its end and is written, and the connection goes on.
TEST_F(BoundedWrite, AWriteLongerThanItsBoundWithNothingHeldIsWritten)
{
    const int before = lastNumber();
    QElapsedTimer elapsed;
    elapsed.start();
    RunBoundedWrite(
        [&] {
            while (elapsed.elapsed() < 1600) {
                ExecSql(kBump);
                QThread::msleep(20);
            }
        },
        HeldElsewhereText("a linha do teste"), AppDatabase(), 1000);
    const int bumps = lastNumber() - before;
    EXPECT_GT(bumps, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);
    RunInTransaction([] { ExecSql(kBump); });
    EXPECT_EQ(lastNumber(), before + bumps + 1);
}

// Workstations writing the same row one after the other: a write that waited for another
// one that then committed meets a conflict, and runs again, however late in its bound; one
// that waited for another that gave up goes straight on. Neither is given up.
TEST_F(BoundedWrite, AWaitForAWriterThatFinishesIsNeverGivenUp)
{
    const int waitMs = 2000;
    for (const bool commit : {true, false}) {
        for (const int releaseMs : {300, 1500}) {
            SCOPED_TRACE(QString("%1 after %2 ms").arg(commit ? "commit" : "rollback").arg(releaseMs).toStdString());
            const int before = lastNumber();
            testdb::HeldRow held(testdb::DatabasePath(), kBump, 20000);
            ASSERT_TRUE(held.held());
            std::thread releaser([&] {
                QThread::msleep(releaseMs);
                held.release(commit);
            });
            const Outcome o = bump(waitMs, std::nullopt);
            releaser.join();
            EXPECT_FALSE(o.held.has_value()) << "given up after " << o.ms << " ms";
            EXPECT_EQ(lastNumber(), before + (commit ? 2 : 1));
        }
    }
}

// Only the wait counts: a write that worked longer than its bound before it met the held row,
// and waited a moment for a writer that then committed, runs again and is written.
TEST_F(BoundedWrite, TimeSpentWritingDoesNotCountAsWaiting)
{
    const int before = lastNumber();
    testdb::HeldRow held(testdb::DatabasePath(), kBump, 20000);
    ASSERT_TRUE(held.held());
    QElapsedTimer elapsed;
    elapsed.start();
    std::thread releaser([&] {
        QThread::msleep(1800);
        held.release(true);
    });
    std::optional<QString> givenUp;
    try {
        RunBoundedWrite(
            [] {
                QElapsedTimer working;
                working.start();
                while (working.elapsed() < 1500)
                    ExecSql("UPDATE EMPRESA SET NUMERADOR = NUMERADOR");
                ExecSql(kBump);
            },
            HeldElsewhereText("a linha do teste"), AppDatabase(), 1000);
    } catch (const RowHeldError& e) {
        givenUp = e.text();
    }
    releaser.join();
    EXPECT_FALSE(givenUp.has_value()) << "given up after " << elapsed.elapsed() << " ms";
    EXPECT_EQ(lastNumber(), before + 2);
}

// Nested in a transaction, a bounded write is part of it: the outer write bounds the wait.
TEST_F(BoundedWrite, InsideATransactionTheWorkJoinsIt)
{
    const int before = lastNumber();
    {
        Transaction tx;
        RunBoundedWrite([] { ExecSql(kBump); }, HeldElsewhereText("a linha do teste"));
        tx.rollback();
    }
    EXPECT_EQ(lastNumber(), before);
}
