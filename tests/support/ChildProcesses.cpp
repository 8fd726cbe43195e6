#include "support/ChildProcesses.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

namespace childproc {

bool WaitForFile(const QString& path, QDeadlineTimer deadline, std::chrono::microseconds poll)
{
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(static_cast<unsigned long>(poll.count()));
    }
    return true;
}

bool TouchFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

QProcessEnvironment ChildEnvironment(std::initializer_list<std::pair<const char*, QString>> vars)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : vars)
        env.insert(name, value);
    return env;
}

std::unique_ptr<QProcess> StartTestChild(const QString& test, const QProcessEnvironment& env, ChildOutput output)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    if (output == ChildOutput::Merged) {
        p->setProcessChannelMode(QProcess::MergedChannels);
    } else {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
    }
    p->start(QCoreApplication::applicationFilePath(),
             {"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
    return p;
}

bool FinishChild(QProcess& child, int ms)
{
    if (child.waitForFinished(ms))
        return true;
    child.kill();
    child.waitForFinished(5000);
    return false;
}

ProgramRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env, int ms)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted())
        return {-1, program + " did not start: " + p.errorString()};
    p.closeWriteChannel();
    if (!FinishChild(p, ms))
        return {-1, QString("%1 still running after %2 s").arg(program).arg(ms / 1000)};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

}  // namespace childproc
