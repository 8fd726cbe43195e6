#include "support/PrivateServer.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char* const kServer = "/usr/sbin/firebird";
const char* const kPackageRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* const kSecuritySql = "/usr/share/firebird/3.0/security.sql";

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port nobody listens on now: the one the system gives a socket bound to port 0.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}
} // namespace

PrivateServer::PrivateServer(const QString& folder, const QString& sysdbaPassword) : m_folder(folder)
{
    m_port = freePort();
    if (m_port == 0)
        m_error = "no free port";
    else
        prepare(sysdbaPassword);
}

PrivateServer::~PrivateServer()
{
    kill();
}

QString PrivateServer::databaseName(const QString& database) const
{
    return QString("127.0.0.1/%1:%2").arg(m_port).arg(database);
}

QProcessEnvironment PrivateServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", m_folder);
    env.insert("FIREBIRD_LOCK", m_folder + "/lock");
    env.insert("FIREBIRD_TMP", m_folder + "/tmp");
    env.remove("ISC_USER");
    env.remove("ISC_PASSWORD");
    return env;
}

bool PrivateServer::runIsql(const QStringList& args, const QByteArray& input)
{
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start("isql-fb", args);
    isql.write(input);
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        m_error = "isql-fb " + args.join(' ') + ": " + QString::fromLocal8Bit(isql.readAll());
        return false;
    }
    return true;
}

bool PrivateServer::prepare(const QString& sysdbaPassword)
{
    QDir(m_folder).removeRecursively();
    for (const char* sub : {"", "/lock", "/tmp"})
        QDir().mkpath(m_folder + sub);
    const QString security = m_folder + "/security3.fdb";
    // The package's files this server reads from its own folder: messages and plugins list.
    QFile::link(QString(kPackageRoot) + "/firebird.msg", m_folder + "/firebird.msg");
    QFile::link(QString(kPackageRoot) + "/plugins.conf", m_folder + "/plugins.conf");
    const QByteArray conf = QString("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                    "SecurityDatabase = %2\nServerMode = Super\n")
                                .arg(m_port)
                                .arg(security)
                                .toUtf8();
    if (!writeFile(m_folder + "/firebird.conf", conf) ||
        !writeFile(m_folder + "/databases.conf", ("security.db = " + security + "\n").toUtf8())) {
        m_error = "cannot write the configuration in " + m_folder;
        return false;
    }
    // Its security database, made as the package makes the machine's; the password goes
    // through standard input.
    QString escaped = sysdbaPassword;
    escaped.replace('\'', "''");
    return runIsql({"-q"}, ("create database '" + security + "';\n").toUtf8()) &&
           runIsql({"-q", "-user", "SYSDBA", "-i", kSecuritySql, security}, {}) &&
           runIsql({"-q", "-user", "SYSDBA", security},
                   ("create or alter user SYSDBA password '" + escaped + "' using plugin Srp;\ncommit;\n").toUtf8());
}

bool PrivateServer::listening() const
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a = loopback(m_port);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

bool PrivateServer::start()
{
    if (!ok())
        return false;
    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(kServer, {});
    if (!m_process.waitForStarted(10000)) {
        m_error = QString(kServer) + " did not start: " + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (listening())
            return true;
        if (m_process.state() == QProcess::NotRunning) {
            m_error = QString(kServer) + " ended: " + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    m_error = QString("the server did not listen on port %1").arg(m_port);
    return false;
}

void PrivateServer::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

void PrivateServerTest::serveProgram(const QString& folder, const QString& databaseFile)
{
    Tabela->closeAll();
    const QString database = testdb::CreateExtraDatabase(databaseFile);
    server = std::make_unique<PrivateServer>(testdb::RootFolder() + "/" + folder, ConnectionSettings::load().password);
    ASSERT_TRUE(server->ok()) << server->error().toStdString();
    ASSERT_TRUE(server->start()) << server->error().toStdString();
    const auto r = LOGON->ConnectTo(server->databaseName(database));
    ASSERT_TRUE(r.connected) << r.error.toStdString();
}

void PrivateServerTest::TearDown()
{
    Tabela->closeAll();
    server.reset();
    // The other tests of this program go on with their own database.
    ASSERT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
}
