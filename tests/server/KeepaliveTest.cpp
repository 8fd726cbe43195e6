// The machine's TCP keepalive, which decides when the server drops a workstation that vanished:
// scripts/local-server sets it only when it opens the server to the network (--network), says
// so, never raises a value the machine has lower (in the file the next boot applies too), and
// tells a machine that does not let it in Portuguese. Every run sees a private stand-in of the
// machine's keepalive (LocalServerRun): the machine's own is compared before and after.
#include "LocalServerRun.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using childproc::ProgramRun;
using namespace localserver;

// The machine's own keepalive: its values and the files of /etc/sysctl.d.
QMap<QString, QByteArray> machineKeepalive()
{
    QMap<QString, QByteArray> seen;
    for (const char* name : {"tcp_keepalive_time", "tcp_keepalive_intvl", "tcp_keepalive_probes"}) {
        QFile f(QString("/proc/sys/net/ipv4/") + name);
        seen[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    for (const QString& name : QDir("/etc/sysctl.d").entryList(QDir::Files | QDir::System)) {
        QFile f("/etc/sysctl.d/" + name);
        seen[name] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                                 : QByteArray("(unreadable)");
    }
    return seen;
}

QList<int> fileValues(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, int> byKey;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.startsWith('#') || !line.contains('='))
            continue;
        byKey[line.section('=', 0, 0).trimmed()] = line.section('=', 1).trimmed().toInt();
    }
    return {byKey.value("net.ipv4.tcp_keepalive_time", -1), byKey.value("net.ipv4.tcp_keepalive_intvl", -1),
            byKey.value("net.ipv4.tcp_keepalive_probes", -1)};
}

TEST(Keepalive, SetOnlyWhenTheServerIsOpenedToTheNetworkAndNeverRaised)
{
    if (!MayRunAsRoot())
        GTEST_SKIP() << "scripts/local-server needs root, or sudo without a password";
    ASSERT_TRUE(QFile::exists(testdb::SourceDir() + "/build/salon-newdb")) << "build salon-newdb first";
    ASSERT_NO_FATAL_FAILURE(LetTheServerUserIn());
    const QMap<QString, QByteArray> machineBefore = machineKeepalive();

    const QString home = testdb::RootFolder() + "/keepalive-server";
    PrivateServer server(home, "senha-do-pacote");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    StartedServer started{home + "/server.pid"};
    const QString owner = testdb::RootFolder() + "/keepalive-owner";
    QDir(owner).removeRecursively();

    const QList<int> defaults{7200, 75, 9}, salons{60, 10, 6};
    const struct {
        const char* when;
        QStringList args;
        QList<int> machine;      // what the machine has before the run
        bool readOnlyFolder;
        bool readOnlyValues;
        QList<int> after;        // what the machine has after it
        QList<int> file;         // what the file records (empty: no file)
        const char* says;        // the run's one line about it (none when empty)
    } cases[] = {
        {"the salon's first run", {}, defaults, false, false, defaults, {}, ""},
        {"a run of the salon", {}, defaults, false, false, defaults, {}, ""},
        {"--local", {"--local"}, defaults, false, false, defaults, {}, ""},
        {"--change-password", {"--change-password"}, defaults, false, false, defaults, {}, ""},
        {"--network", {"--network"}, defaults, false, false, salons, salons, "Keepalive de TCP desta máquina ajustado"},
        {"--network on lower values", {"--network"}, {30, 5, 3}, false, false, {30, 5, 3}, {30, 5, 3},
         "cerca de 45 segundos"},
        {"--network on one lower value", {"--network"}, {7200, 75, 3}, false, false, {60, 10, 3}, {60, 10, 3},
         "Keepalive de TCP desta máquina ajustado"},
        {"--network with a read-only /etc/sysctl.d", {"--network"}, defaults, true, false, salons, {},
         "só até ela reiniciar"},
        {"--network where the values cannot change", {"--network"}, defaults, false, true, defaults, salons,
         "não deixa ajustar o keepalive"},
    };
    for (const auto& c : cases) {
        if ((c.readOnlyFolder || c.readOnlyValues) && !MayMountPrivately())
            continue; // a read-only stand-in needs a mount namespace of the run's own
        PrivateKeepalive keepalive(testdb::RootFolder() + "/keepalive-machine", c.machine);
        keepalive.readOnlyFolder = c.readOnlyFolder;
        keepalive.readOnlyValues = c.readOnlyValues;
        if (c.args.contains("--change-password")) {
            QFile f(owner + "/Varar/conexao.INI");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("\nsenha trocada do salao\n");
        }
        const ProgramRun run = RunScriptWith(keepalive, owner, home, c.args);
        const std::string said = std::string(c.when) + ": " + run.output.toStdString();
        ASSERT_EQ(run.code, 0) << said;
        EXPECT_EQ(keepalive.values(), c.after) << said;
        if (c.file.isEmpty()) {
            EXPECT_TRUE(QDir(keepalive.sysctlDir()).isEmpty()) << said;
        } else {
            EXPECT_EQ(fileValues(keepalive.file()), c.file) << said;
            EXPECT_EQ(QFile(keepalive.file()).permissions() & QFile::ReadOther, QFile::ReadOther) << said;
        }
        // Told in one line of its own, in Portuguese, and nothing of it when it is not touched.
        const QStringList lines = run.output.trimmed().split('\n');
        const qsizetype told = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.contains("keepalive de TCP", Qt::CaseInsensitive);
        });
        EXPECT_EQ(told, *c.says ? 1 : 0) << said;
        if (*c.says) {
            EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.says))) << said;
            EXPECT_TRUE(lines.first().contains("agora escuta na rede")) << said;
            EXPECT_EQ(lines.size(), 2) << said;
        }
        for (const char* english : {"Read-only", "Permission denied", "No such file", "cannot"})
            EXPECT_FALSE(run.output.contains(english)) << said;
    }
    EXPECT_EQ(machineKeepalive(), machineBefore) << "a run changed this machine's keepalive";
}

} // namespace
