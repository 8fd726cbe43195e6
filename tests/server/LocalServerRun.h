#pragma once
// Running scripts/local-server from a test, on a second Firebird server of the test's own (the
// machine's server, which every other test uses, keeps its password and its files).
#include "core/data/UnitLogon.h"
#include "support/ChildProcesses.h"
#include "support/PrivateServer.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <sys/types.h>

namespace localserver {

// This machine's TCP keepalive as the script sees it in a test's run: a folder of the test's own
// for /etc/sysctl.d and files of its own for the three /proc/sys entries, which the script is
// told of (SALON_TEST_SYSCTL_D, SALON_TEST_PROC_SYS), so that no run of a test changes the
// machine's settings.
struct PrivateKeepalive {
    // The folder holds the stand-ins, which start with these values (the kernel's defaults
    // unless given), and the stand-in of /etc/sysctl.d, empty.
    explicit PrivateKeepalive(const QString& folder, QList<int> values = {7200, 75, 9});
    QString sysctlDir() const { return folder + "/sysctl.d"; }
    QString procSys() const { return folder + "/proc-sys"; }
    QString file() const { return sysctlDir() + "/60-salon-firebird-keepalive.conf"; }
    // What the stand-ins hold now (time, interval, probes).
    QList<int> values() const;

    QString folder;
    bool readOnlyFolder = false; // a read-only /etc/sysctl.d
    bool readOnlyValues = false; // values the machine does not let change (a container)
};
// Whether this machine gives a run mount namespaces of its own (unshare -m, as root).
bool MayMountPrivately();

// Runs scripts/local-server for the salon of `root` on the server of `home` (an empty home
// runs it without SALON_FIREBIRD_HOME), its keepalive a private one of the test's.
childproc::ProgramRun RunScript(const QString& root, const QString& home, const QStringList& args = {});
childproc::ProgramRun RunScriptWith(const PrivateKeepalive& keepalive, const QString& root, const QString& home,
                                    const QStringList& args = {});
// The same, through `program` and its arguments, the script's path and `args` after them (a
// run inside namespaces of its own, say).
childproc::ProgramRun RunScriptThrough(const QString& program, const QStringList& programArgs, const QString& root,
                                       const QString& home, const QStringList& args = {});

bool MayRunAsRoot();
// The script runs the server as Debian's "firebird" user, which must pass through the test's
// folder to reach the server's own (a fatal failure when it cannot).
void LetTheServerUserIn();
uid_t FirebirdUid();

// Ends the server the script started (as root, through sudo when the test is not root).
struct StartedServer {
    QString pidFile;
    ~StartedServer() { stop(); }
    QString pid() const;
    // Kills it at once, as a power cut would.
    void stop() const;
};

struct FileState {
    unsigned mode;
    uid_t owner;
};
FileState StateOf(const QString& path);

QByteArray Contents(const QString& path);
// Every entry under a folder with a digest of its bytes (symbolic links by their target), its
// owner, mode and time of last change; the entries named in `presenceOnly` (what the server
// itself writes: its lock and temporary folders, its log, its user database) by their presence
// alone, what is in them left out.
std::map<std::string, std::string> FilesUnder(const QString& folder, const QStringList& presenceOnly = {});

// Whether the password opens the database as the settings' default user.
bool Opens(const QString& database, const QString& password);

// The connection the program makes from the settings of `root` (its own connection module):
// to `name`, or, when name is empty, to where that folder's SetupRede.Ini says. The test's
// own connection is made again afterwards.
TLOGON::ConnectResult ProgramConnects(const QString& root, const QString& name = {});

// Whether something listens on every address of this machine on that port (IPv4 or IPv6),
// as the kernel lists its sockets.
bool ListensOnEveryAddress(int port);

// A test of the script on a second server of the test's own; it is skipped where the script
// cannot run as root.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { started.stop(); }
    // The server made in the test's folder as NAME-server (not started), and the salon owner's
    // settings folder NAME-owner, empty.
    void makeServer(const QString& name);
    // The same, and the salon's first run by its owner on it (the script starts it).
    void serveSalon(const QString& name);

    QString home, owner;
    std::unique_ptr<PrivateServer> server;
    StartedServer started;
};

} // namespace localserver
