// Two workstations creating a composition with the same code at the same moment, through
// the server on the loopback address: the test binary starts itself twice.
#include "core/data/Sql.h"
#include "stock/Compositions.h"
#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <memory>

using namespace childproc;

namespace {

const char* kDbVar = "SALON_KIT_RACE_DB";
const char* kGoVar = "SALON_KIT_RACE_GO";
const char* kOutVar = "SALON_KIT_RACE_OUT";

}

TEST(KitRaceWorkstation, DISABLED_CreateK1)
{
    testdb::OpenNamedConnection("race", qEnvironmentVariable(kDbVar));
    QSqlDatabase db = QSqlDatabase::database("race");
    const QString out = qEnvironmentVariable(kOutVar);
    ASSERT_TRUE(TouchFile(out + ".ready"));
    WaitForFile(qEnvironmentVariable(kGoVar), QDeadlineTimer(60000), std::chrono::microseconds(200));
    const compositions::SaveResult r =
        compositions::Save(false, {"K1", "KIT " + QString::number(QCoreApplication::applicationPid()), "10", "5"}, db);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((r.saved ? QString("saved") : r.message).toUtf8());
}

TEST(CompositionsRace, TwoWorkstationsCreatingOneCodeGetOneComposition)
{
    const QString name = "race-kits.fdb";
    const QString dbName = "127.0.0.1:" + testdb::CreateExtraDatabase(name);
    testdb::OpenNamedConnection(name, dbName);
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        for (int round = 1; round <= 3; ++round) {
            ExecSql("DELETE FROM KITMASTER", {}, db);
            const QString go = testdb::RootFolder() + QString("/kit-race-%1.go").arg(round);
            std::vector<std::unique_ptr<QProcess>> children;
            QStringList outFiles;
            for (int i = 0; i < 2; ++i) {
                const QString out = testdb::RootFolder() + QString("/kit-race-%1-%2.txt").arg(round).arg(i);
                outFiles << out;
                QProcessEnvironment env = ChildEnvironment({{kDbVar, dbName}, {kGoVar, go}, {kOutVar, out}});
                env.remove("MORLEST_ROOT");
                children.push_back(StartTestChild("KitRaceWorkstation.DISABLED_CreateK1", env, ChildOutput::ErrorsOnly));
            }
            const QDeadlineTimer limit(60000);
            for (const QString& out : outFiles)
                WaitForFile(out + ".ready", limit, std::chrono::milliseconds(2));
            ASSERT_TRUE(TouchFile(go));
            QStringList outputs;
            for (int i = 0; i < 2; ++i) {
                if (!FinishChild(*children[i], 60000))
                    ADD_FAILURE() << "a workstation did not finish in time";
                EXPECT_EQ(children[i]->exitCode(), 0);
                QFile f(outFiles[i]);
                outputs << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("no output"));
            }
            outputs.sort();
            EXPECT_EQ(outputs, QStringList({compositions::kMsgCodeTaken, "saved"})) << outputs.join(" / ").toStdString();
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM KITMASTER WHERE CODIGO = 'K1'", {}, db).toInt(), 1);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
