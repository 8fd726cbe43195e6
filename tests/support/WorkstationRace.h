#pragma once
// Several workstations acting at the same moment through the server on the loopback
// address: the test binary starts itself once per workstation, each child running one
// hidden test that connects, says it is ready, waits for the start and writes what it got.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace race {

// In a workstation: its connection to the database the parent named.
QSqlDatabase WorkstationConnection();
// In a workstation: the database the parent named, for a workstation that connects the
// program's own connection to it.
QString DatabaseName();
// In a workstation: says it is ready and waits for the start signal, so all act at once.
void WaitForTheMoment();
// In a workstation: what it reports to the parent.
void WriteOut(const QString& text);

// In the parent: runs the hidden test `childTest` ("Suite.DISABLED_Name") in `count`
// processes on the database `dbName`; returns their outputs in start order. Bounded: a
// child still running `finishMs` after the start is killed and the test fails.
// `whileWaiting`, when given, runs once every workstation is ready and before the start:
// what another workstation does between a child's first steps and its next ones.
QStringList RunWorkstations(const QString& childTest, const QString& dbName, const QString& round, int count = 2,
                            int finishMs = 60000, const std::function<void()>& whileWaiting = {});

}
