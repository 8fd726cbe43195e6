// scripts/local-server changes only what it says, on a second server of the test's own: a port
// another program takes while the server restarts is told as such, links put in the server's
// folder (the "firebird" user's) are never followed by root's writes, --local and --network
// restart a server bound to one address, and a refusal leaves every file as it was.
#include "core/data/SettingsFile.h"
#include "LocalServerRun.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using childproc::ProgramRun;
using namespace localserver;

// What the server itself writes in its folder, compared by presence only.
const QStringList kServerWrites{"lock", "tmp", "firebird.log", "security3.fdb"};

bool connects(const QString& address, int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr) == 1 &&
                    ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Another program that takes the port on 127.0.0.1 the moment it is free, and holds it while
// it lives (it accepts no connection).
class PortTaker {
public:
    explicit PortTaker(int port) : m_port(port), m_thread([this] { take(); }) {}
    ~PortTaker()
    {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool holding() const { return m_fd >= 0; }

private:
    void take()
    {
        while (!m_stop) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const int one = 1;
            ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(m_port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(s, 4) == 0) {
                m_fd = s;
                return;
            }
            ::close(s);
            ::usleep(1000);
        }
    }
    int m_port;
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(text), text.size());
}

// The script's runs on a second server of the test's own (ScriptTest), what each run changes.
class ScriptSafety : public ScriptTest {};

// The server stops for --change-password and another program takes its port before it is back:
// the run says so, and names the program, rather than that the server did not stop; a run
// while the port is held says the same at once, changing nothing; once the port is free the
// run the message names brings the server back with the new password.
TEST_F(ScriptSafety, APortTakenWhileTheServerRestartsIsToldAsSuch)
{
    ASSERT_NO_FATAL_FAILURE(serveSalon("taken-port"));
    const QString changed = "senha nova do salao";
    ASSERT_TRUE(SettingsFile::writeLines(owner + "/Varar/conexao.INI", {"", changed}));
    const QString holder = QString("processo %1").arg(::getpid());
    {
        PortTaker taker(server->port());
        const ProgramRun change = RunScript(owner, home, {"--change-password"});
        const std::string said = change.output.toStdString();
        ASSERT_TRUE(taker.holding()) << said;
        EXPECT_EQ(change.code, 1) << said;
        EXPECT_TRUE(change.output.contains("outro programa tomou a sua porta")) << said;
        EXPECT_TRUE(change.output.contains(holder)) << said;
        EXPECT_TRUE(change.output.contains("não voltou")) << said;
        EXPECT_FALSE(change.output.contains("não parou")) << said;
        EXPECT_FALSE(change.output.contains("recusou")) << said;

        const auto before = FilesUnder(home, kServerWrites);
        const ProgramRun again = RunScript(owner, home, {"--change-password"});
        EXPECT_EQ(again.code, 1) << again.output.toStdString();
        EXPECT_TRUE(again.output.contains("está tomada por outro programa")) << again.output.toStdString();
        EXPECT_TRUE(again.output.contains(holder)) << again.output.toStdString();
        EXPECT_TRUE(again.output.contains("Nada foi alterado")) << again.output.toStdString();
        EXPECT_FALSE(again.output.contains("recusou")) << again.output.toStdString();
        EXPECT_EQ(FilesUnder(home, kServerWrites), before);
    }
    const ProgramRun back = RunScript(owner, home, {"--change-password"});
    EXPECT_EQ(back.code, 0) << back.output.toStdString();
    EXPECT_TRUE(Opens(server->databaseName("MORLESTSALAOF26"), changed));
}

// The server's folder is the firebird user's, who may put a symbolic link in a file's place:
// the configuration the script edits (firebird.conf, databases.conf and Debian's password
// file) is written anew in the folder, and the files of root's the links name stay as they
// were.
TEST_F(ScriptSafety, LinksPutInTheServersFolderAreNotFollowed)
{
    ASSERT_NO_FATAL_FAILURE(makeServer("planted-links"));
    const QString outside = testdb::RootFolder() + "/planted-links-targets";
    QDir(outside).removeRecursively();
    QDir().mkpath(outside);
    // What the links point at: root's files with the server's own text, its firebird.conf
    // without RemoteBindAddress, which the script adds.
    QByteArray conf = Contents(home + "/firebird.conf");
    conf.replace("RemoteBindAddress = 127.0.0.1\n", "");
    const QMap<QString, QByteArray> planted{{"firebird.conf", conf},
                                            {"databases.conf", Contents(home + "/databases.conf")},
                                            {"SYSDBA.password", "ISC_USER=SYSDBA\nISC_PASSWORD=senha-do-pacote\n"}};
    for (auto it = planted.begin(); it != planted.end(); ++it) {
        ASSERT_NO_FATAL_FAILURE(writeFile(outside + "/" + it.key(), it.value()));
        QFile::remove(home + "/" + it.key());
        ASSERT_TRUE(QFile::link(outside + "/" + it.key(), home + "/" + it.key()));
    }
    const auto before = FilesUnder(outside);

    const ProgramRun first = RunScript(owner, home);
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    EXPECT_EQ(FilesUnder(outside), before);
    for (auto it = planted.begin(); it != planted.end(); ++it) {
        const QFileInfo written(home + "/" + it.key());
        EXPECT_FALSE(written.isSymLink()) << it.key().toStdString();
        EXPECT_EQ(StateOf(written.filePath()).owner, FirebirdUid()) << it.key().toStdString();
    }
    EXPECT_TRUE(Contents(home + "/firebird.conf").contains("\nRemoteBindAddress = 127.0.0.1\n"));
    EXPECT_TRUE(Contents(home + "/databases.conf").contains("\nMORLESTSALAOF26 = "));
    EXPECT_FALSE(Contents(home + "/SYSDBA.password").contains("senha-do-pacote"));
    const QString password = SettingsFile::readLines(owner + "/Varar/conexao.INI").value(1);
    EXPECT_TRUE(Opens(server->databaseName("MORLESTSALAOF26"), password));
}

// A server bound to one network address of this machine (RemoteBindAddress set to it): --local
// restarts it to listen on 127.0.0.1 only, --network on every address.
TEST_F(ScriptSafety, LocalAndNetworkRestartAServerBoundToOneAddress)
{
    QString address;
    for (const QString& a : childproc::RunProgram("hostname", {"-I"}).output.split(' ', Qt::SkipEmptyParts)) {
        if (QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(a.trimmed()).hasMatch() && !a.startsWith("127.")) {
            address = a.trimmed();
            break;
        }
    }
    if (address.isEmpty())
        GTEST_SKIP() << "this machine has no IPv4 address besides loopback";
    ASSERT_NO_FATAL_FAILURE(serveSalon("one-address"));
    const int port = server->port();

    for (const char* option : {"--local", "--network"}) {
        // Bound to the one address, by the script's own start.
        QByteArray conf;
        for (const QByteArray& line : Contents(home + "/firebird.conf").split('\n')) {
            if (!line.isEmpty() && !line.startsWith("RemoteBindAddress"))
                conf += line + "\n";
        }
        ASSERT_NO_FATAL_FAILURE(writeFile(home + "/firebird.conf", conf + "RemoteBindAddress = " + address.toUtf8() + "\n"));
        started.stop();
        for (int i = 0; i < 200 && (server->listening() || connects(address, port)); ++i)
            QThread::msleep(50);
        const ProgramRun bound = RunScript(owner, home);
        ASSERT_EQ(bound.code, 0) << option << ": " << bound.output.toStdString();
        ASSERT_TRUE(connects(address, port)) << option;
        ASSERT_FALSE(server->listening()) << option;

        const QString before = started.pid();
        const ProgramRun run = RunScript(owner, home, {option});
        const std::string said = std::string(option) + ": " + run.output.toStdString();
        EXPECT_EQ(run.code, 0) << said;
        EXPECT_NE(started.pid(), before) << said;
        EXPECT_TRUE(server->listening()) << said;
        EXPECT_EQ(ListensOnEveryAddress(port), std::string(option) == "--network") << said;
        EXPECT_EQ(connects(address, port), std::string(option) == "--network") << said;
        EXPECT_TRUE(run.output.contains(std::string(option) == "--network" ? "agora escuta na rede"
                                                                          : "agora escuta só em 127.0.0.1"))
            << said;
    }
}

// Refusals that come once the running server was asked (the administrator's password taken, the
// change then refused; a new salon on a server the script did not start) leave every file of
// the server's folder, the settings and the machine's keepalive as they were, and say what the
// run tried.
TEST_F(ScriptSafety, RefusalsLeaveEveryFileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(makeServer("refusing"));
    ASSERT_TRUE(server->start()) << server->error().toStdString();
    const QString settings = owner + "/Varar/conexao.INI";
    // A password that begins with "-": the administrator's login goes, the change through the
    // server does not (its user tool takes it for an option).
    const struct {
        const char* when;
        QStringList lines;
        bool packagePassword; // Debian's SYSDBA.password beside the server
        QStringList args;
        QString tried;
    } cases[] = {
        {"the change refused", {"", "-senha-do-dono"}, true, {}, "a senha da linha 2 de " + settings},
        {"the change refused, --local", {"", "-senha-do-dono"}, true, {"--local"}, "a senha da linha 2"},
        {"the change refused, --change-password", {"", "-senha-do-dono"}, true, {"--change-password"},
         "a senha da linha 2"},
        {"a new salon on a server it did not start", {"", ""}, false, {}, "uma senha nova"},
    };
    for (const auto& c : cases) {
        if (c.packagePassword) {
            ASSERT_NO_FATAL_FAILURE(writeFile(home + "/SYSDBA.password", "ISC_USER=SYSDBA\nISC_PASSWORD=senha-do-pacote\n"));
        } else {
            QFile::remove(home + "/SYSDBA.password");
        }
        QDir().mkpath(owner + "/Varar");
        ASSERT_TRUE(SettingsFile::writeLines(settings, c.lines));
        ASSERT_TRUE(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner));
        const auto folder = FilesUnder(home, kServerWrites);
        const auto settingsFolder = FilesUnder(owner);
        PrivateKeepalive keepalive(testdb::RootFolder() + "/refusing-keepalive");

        const ProgramRun run = RunScriptWith(keepalive, owner, home, c.args);
        const std::string said = std::string(c.when) + ": " + run.output.toStdString();
        EXPECT_EQ(run.code, 1) << said;
        EXPECT_TRUE(run.output.contains("recusou o usuário")) << said;
        EXPECT_TRUE(run.output.contains(c.tried)) << said;
        EXPECT_FALSE(run.output.contains("senha padrão")) << said;
        EXPECT_EQ(FilesUnder(home, kServerWrites), folder) << said;
        EXPECT_EQ(FilesUnder(owner), settingsFolder) << said;
        EXPECT_TRUE(QDir(keepalive.sysctlDir()).isEmpty()) << said;
        EXPECT_EQ(keepalive.values(), QList<int>({7200, 75, 9})) << said;
        EXPECT_TRUE(server->listening()) << said;
    }
}

// The salon's server stopped, and --network run from settings whose password it refuses (another
// account's): the server is started to learn it, and the refusal leaves every file as it was, the
// server listening on 127.0.0.1 only and the machine's keepalive alone.
TEST_F(ScriptSafety, AStoppedServerThatRefusesThePasswordIsNotOpened)
{
    ASSERT_NO_FATAL_FAILURE(serveSalon("stopped-refusing"));
    started.stop();
    for (int i = 0; i < 200 && server->listening(); ++i)
        QThread::msleep(50);
    ASSERT_FALSE(server->listening());
    const QString other = testdb::RootFolder() + "/stopped-refusing-other-account";
    QDir(other).removeRecursively();
    QDir().mkpath(other + "/Varar");
    ASSERT_TRUE(SettingsFile::writeLines(other + "/Varar/conexao.INI", {"", "senha-de-outra-conta"}));
    ASSERT_TRUE(QFile::setPermissions(other + "/Varar/conexao.INI", QFile::ReadOwner | QFile::WriteOwner));
    // The server's start writes its output and process id.
    const QStringList serverWrites = kServerWrites + QStringList{"server.log", "server.pid"};
    const auto folder = FilesUnder(home, serverWrites);
    PrivateKeepalive keepalive(testdb::RootFolder() + "/stopped-refusing-keepalive");

    const ProgramRun run = RunScriptWith(keepalive, other, home, {"--network"});
    EXPECT_EQ(run.code, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("recusou o usuário")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Nada foi alterado")) << run.output.toStdString();
    EXPECT_EQ(FilesUnder(home, serverWrites), folder);
    EXPECT_TRUE(server->listening());
    EXPECT_FALSE(ListensOnEveryAddress(server->port()));
    EXPECT_TRUE(QDir(keepalive.sysctlDir()).isEmpty());
    EXPECT_EQ(keepalive.values(), QList<int>({7200, 75, 9}));
}

} // namespace
