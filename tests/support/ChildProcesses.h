#pragma once
// Tests of several workstations start copies of the test binary, each running one hidden
// test as a workstation; files in a shared folder tell when each is ready and when to go.
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <utility>

namespace childproc {

// Waits until the file exists, looking every `poll`; false when the deadline passed first.
bool WaitForFile(const QString& path, QDeadlineTimer deadline,
                 std::chrono::microseconds poll = std::chrono::milliseconds(5));

// Creates an empty file: the signal one process gives the others.
bool TouchFile(const QString& path);

// This process's environment with these variables set.
QProcessEnvironment ChildEnvironment(std::initializer_list<std::pair<const char*, QString>> vars);

enum class ChildOutput {
    Merged,      // standard output and errors kept together, for the failure message
    ErrorsOnly,  // standard output dropped, errors passed on to this process's
};

// Starts this test binary again running only `test` (disabled tests included), with that
// environment. Does not wait for it to start.
std::unique_ptr<QProcess> StartTestChild(const QString& test, const QProcessEnvironment& env,
                                         ChildOutput output = ChildOutput::Merged);

// Waits up to `ms` for the child to end; one that does not is killed, and false returned.
bool FinishChild(QProcess& child, int ms);

// What a program run to its end printed (standard output and errors together), and its exit
// code: -1 when it did not start, crashed, or was still running after `ms` (then killed).
struct ProgramRun {
    int code = -1;
    QString output;
};
ProgramRun RunProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                      int ms = 10 * 60 * 1000);

}  // namespace childproc
