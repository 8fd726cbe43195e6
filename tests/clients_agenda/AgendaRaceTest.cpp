// Two workstations booking one professional's same time at the same moment, through the
// server on the loopback address: one gets it, the other is told it is taken.
#include "clients/Appointments.h"
#include "core/data/Sql.h"
#include "support/TestDatabase.h"
#include "support/WorkstationRace.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

const QDate kRaceDay(2026, 4, 14);

// Gives each save outcome a fixed word, so the parent test can compare the workstations' reports
// as plain text; "?" is returned only for a value outside the four listed cases.
QString outcomeText(appointments::Outcome o)
{
    switch (o) {
    case appointments::Outcome::Saved:
        return "saved";
    case appointments::Outcome::Refused:
        return "refused";
    case appointments::Outcome::Gone:
        return "gone";
    case appointments::Outcome::Failed:
        return "failed";
    }
    return "?";
}

}  // namespace

// The DISABLED_ prefix keeps this out of a normal run, so it runs only when a race child asks for
// it. Each child books professional 3 at 10:00 on the race day. Its client name carries its
// process id, so the two bookings differ. It waits for the shared moment before inserting, then
// writes out its outcome, adding the message only when refused.
TEST(AgendaWorkstation, DISABLED_BookTen)
{
    QSqlDatabase db = race::WorkstationConnection();
    appointments::Form f = appointments::NewForm(3, kRaceDay, QTime(10, 0));
    f.clientText = QString("CLIENTE %1").arg(QCoreApplication::applicationPid());
    race::WaitForTheMoment();
    const appointments::SaveResult r = appointments::Insert(f, db);
    race::WriteOut(outcomeText(r.outcome) + (r.outcome == appointments::Outcome::Refused ? ": " + r.message : ""));
}

TEST(AgendaRace, TwoWorkstationsBookingOneTimeGetItOnce)
{
    const QString dbName = "127.0.0.1:" + testdb::CreateExtraDatabase("agenda-race.fdb");
    testdb::OpenNamedConnection("agenda-race", dbName);
    {
        QSqlDatabase db = QSqlDatabase::database("agenda-race");
        // The column the program's first start adds.
        ExecSql("ALTER TABLE AGENDAMENTO ADD CLIENTE_NOME VARCHAR(40)", {}, db);
        ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (3, 1, 'ANA')", {}, db);
        // Sorted reports put "refused: ..." before "saved", since 'r' comes before 's'. Each of
        // the three rounds expects one refusal with the taken message, one save and one row. The
        // table is emptied after each round so the next round competes for a free time again.
        for (int round = 1; round <= 3; ++round) {
            QStringList out = race::RunWorkstations("AgendaWorkstation.DISABLED_BookTen", dbName, QString::number(round));
            out.sort();
            EXPECT_EQ(out.join(" / ").toStdString(), (QString("refused: ") + appointments::kMsgTaken + " / saved").toStdString()) << round;
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM AGENDAMENTO", {}, db).toInt(), 1) << round;
            ExecSql("DELETE FROM AGENDAMENTO", {}, db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("agenda-race");
}
