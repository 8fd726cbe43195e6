#pragma once
// Running scripts/local-server from a test, on a second Firebird server of the test's own (the
// machine's server, which every other test uses, keeps its password and its files).
#include "core/data/UnitLogon.h"
#include "support/ChildProcesses.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace localserver {

// Runs scripts/local-server for the salon of `root` on the server of `home` (an empty home
// runs it without SALON_FIREBIRD_HOME).
childproc::ProgramRun RunScript(const QString& root, const QString& home, const QStringList& args = {});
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

// Whether the password opens the database as the settings' default user.
bool Opens(const QString& database, const QString& password);

// The connection the program makes from the settings of `root` (its own connection module):
// to `name`, or, when name is empty, to where that folder's SetupRede.Ini says. The test's
// own connection is made again afterwards.
TLOGON::ConnectResult ProgramConnects(const QString& root, const QString& name = {});

// Whether something listens on every address of this machine on that port (IPv4 or IPv6),
// as the kernel lists its sockets.
bool ListensOnEveryAddress(int port);

} // namespace localserver
