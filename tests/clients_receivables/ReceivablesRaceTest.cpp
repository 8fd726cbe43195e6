// Two workstations settling titles of one client at the same moment, through the server on
// the loopback address, each releasing the same sale's commissions with its payment: both
// payments are kept and every pending commission is released once.
#include "clients/Receivables.h"
#include "ReceivablesSeed.h"
#include "support/WorkstationRace.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(ReceivablesWorkstation, DISABLED_SettleForClientSeven)
{
    QSqlDatabase db = race::WorkstationConnection();
    receivables::Entry e{"7", "10/03/26", "124", QString("PAGTO %1").arg(QCoreApplication::applicationPid()), "C", "S",
                         "10,00"};
    race::WaitForTheMoment();
    QString out;
    try {
        const auto r = receivables::Enter(e, db);
        out = r.outcome == receivables::EntryResult::Outcome::Saved ? QString("saved %1").arg(r.released) : r.message;
    } catch (const DatabaseError& err) {
        out = "error: " + err.text();
    }
    race::WriteOut(out);
}

TEST(ReceivablesRace, TwoWorkstationsSettlingOneClientKeepBothPayments)
{
    const QString dbName = "127.0.0.1:" + testdb::CreateExtraDatabase("receivables-race.fdb");
    testdb::OpenNamedConnection("receivables-race", dbName);
    {
        QSqlDatabase db = QSqlDatabase::database("receivables-race");
        rectest::addClient(7, "MARIA SOUZA", 0, {}, db);
        rectest::setCash(12, db);
        for (int round = 1; round <= 3; ++round) {
            rectest::addCommission(124, 7, 40, db);
            rectest::addCommission(124, 7, 10, db);
            const QStringList out =
                race::RunWorkstations("ReceivablesWorkstation.DISABLED_SettleForClientSeven", dbName, QString::number(round));
            ASSERT_EQ(out.size(), 2) << round;
            int released = 0;
            for (const QString& o : out) {
                ASSERT_TRUE(o.startsWith("saved ")) << o.toStdString();
                released += o.mid(6).toInt();
            }
            EXPECT_EQ(released, 2) << round;
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RECARQ WHERE CODIGO = 7 AND BAIXA IS NOT NULL", {}, db).toInt(),
                      2 * round);
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM SERVICO WHERE TIPO = 7", {}, db).toInt(), 0) << round;
            ExecSql("DELETE FROM SERVICO", {}, db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("receivables-race");
}
