#pragma once
// A Firebird server of a test's own, beside the machine's: its own folder, port, lock and
// temporary folders and security database, so a test may kill and restart it without
// touching the server every other test uses. It runs /usr/sbin/firebird directly, as the
// test's user, with FIREBIRD pointing at its folder.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

class PrivateServer {
public:
    // Prepares the folder (configuration, security database with SYSDBA's password) and
    // picks a free port on 127.0.0.1. ok() tells whether it worked, error() why not.
    PrivateServer(const QString& folder, const QString& sysdbaPassword);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QString folder() const { return m_folder; }
    // "127.0.0.1/port:" and the database, as a workstation names it.
    QString databaseName(const QString& database) const;
    // The environment that makes Firebird's tools use this server's folders.
    QProcessEnvironment environment() const;

    // Starts the server and waits until it takes connections; false (and error()) if not.
    bool start();
    // Kills the server at once (SIGKILL), as a power cut or a crash would.
    void kill();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    bool listening() const;

private:
    bool prepare(const QString& sysdbaPassword);
    bool runIsql(const QStringList& args, const QByteArray& input);

    QString m_folder;
    int m_port = 0;
    QString m_error;
    QProcess m_process;
};

// A test whose program runs on a fresh salon database served by a server of the test's own,
// started with the salon's password, so that the test may kill that server under it. The
// program goes back to the test binary's own database when the test ends.
class PrivateServerTest : public ::testing::Test {
protected:
    // Creates databaseFile, starts the server in RootFolder()/folder and connects the program
    // to the database through it (fatal failures: wrap in ASSERT_NO_FATAL_FAILURE).
    void serveProgram(const QString& folder, const QString& databaseFile);
    void TearDown() override;

    std::unique_ptr<PrivateServer> server;
};
