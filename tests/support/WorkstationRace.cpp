#include "support/WorkstationRace.h"

#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace childproc;

namespace race {

namespace {
const char* kDbVar = "SALON_WS_DB";
const char* kGoVar = "SALON_WS_GO";
const char* kOutVar = "SALON_WS_OUT";
}

QSqlDatabase WorkstationConnection()
{
    testdb::OpenNamedConnection("workstation", qEnvironmentVariable(kDbVar));
    return QSqlDatabase::database("workstation");
}

QString DatabaseName()
{
    return qEnvironmentVariable(kDbVar);
}

void WaitForTheMoment()
{
    EXPECT_TRUE(TouchFile(qEnvironmentVariable(kOutVar) + ".ready"));
    WaitForFile(qEnvironmentVariable(kGoVar), QDeadlineTimer(60000), std::chrono::microseconds(200));
}

void WriteOut(const QString& text)
{
    QFile f(qEnvironmentVariable(kOutVar));
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

QStringList RunWorkstations(const QString& childTest, const QString& dbName, const QString& round, int count,
                            int finishMs, const std::function<void()>& whileWaiting)
{
    const QString base = testdb::RootFolder() + "/ws-" + QString(childTest).replace('.', '-') + "-" + round;
    const QString go = base + ".go";
    QFile::remove(go);
    std::vector<std::unique_ptr<QProcess>> children;
    QStringList outFiles;
    for (int i = 0; i < count; ++i) {
        const QString out = base + QString("-%1.txt").arg(i);
        QFile::remove(out);
        QFile::remove(out + ".ready");
        outFiles << out;
        QProcessEnvironment env = ChildEnvironment({{kDbVar, dbName}, {kGoVar, go}, {kOutVar, out}});
        env.remove("MORLEST_ROOT");
        children.push_back(StartTestChild(childTest, env, ChildOutput::ErrorsOnly));
    }
    const QDeadlineTimer limit(60000);
    for (const QString& out : outFiles)
        WaitForFile(out + ".ready", limit, std::chrono::milliseconds(2));
    if (whileWaiting)
        whileWaiting();
    EXPECT_TRUE(TouchFile(go));
    const QDeadlineTimer finish(finishMs);

    QStringList outputs;
    for (int i = 0; i < count; ++i) {
        QProcess& p = *children[i];
        if (!FinishChild(p, int(std::max<qint64>(finish.remainingTime(), 1))))
            ADD_FAILURE() << "a workstation did not finish in time";
        EXPECT_EQ(p.exitCode(), 0);
        QFile f(outFiles[i]);
        outputs << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("no output"));
    }
    return outputs;
}

}
