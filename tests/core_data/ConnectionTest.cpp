#include "core/data/ConnectionSettings.h"
#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
QString writeSetupRede(const QStringList& lines)
{
    const QString path = testdb::RootFolder() + "/setuprede-test.ini";
    QFile::remove(path);
    if (!lines.isEmpty())
        SettingsFile::writeLines(path, lines);
    return path;
}
}

TEST(ServerAddress, RulesOfTheSetupFile)
{
    struct Case {
        QStringList lines;
        bool fileExists;
        QString expected;
    } cases[] = {
        {{"192.168.0.10"}, true, "192.168.0.10"},
        {{"10.0.0.1"}, true, "10.0.0.1"},        // 8 characters: kept
        {{"1.2.3.4"}, true, ""},                  // 7 characters: local database
        {{"server01"}, true, ""},                 // not a digit first
        {{"   ", "192.168.0.10"}, true, "127.0.0.1"}, // only the first line counts
        {{}, false, "127.0.0.1"},                 // no file
        {{"192.168.0.10  "}, true, "192.168.0.10"}, // a trailing blank never reaches the name
        {{"  10.0.0.1"}, true, "10.0.0.1"},
    };
    for (const Case& c : cases) {
        const QString path = writeSetupRede(c.fileExists ? c.lines : QStringList{});
        EXPECT_EQ(ResolveServerAddress(path), c.expected) << c.lines.join("|").toStdString();
    }
}

TEST(ServerAddress, DatabaseName)
{
    EXPECT_EQ(BuildDatabaseName("192.168.0.10", "/srv/MORLESTSALAOF26.FDB", "/home/x/local.fdb"),
              "192.168.0.10:/srv/MORLESTSALAOF26.FDB");
    EXPECT_EQ(BuildDatabaseName("", "/srv/db.fdb", "/home/x/local.fdb"), "/home/x/local.fdb");
    EXPECT_EQ(BuildDatabaseName(" 10.0.0.1 ", "/srv/db.fdb", "/l.fdb"), "10.0.0.1:/srv/db.fdb");
}

TEST(ConnectionSettingsFile, DefaultsAndOverrides)
{
    QFile::remove(ConnectionSettings::filePath());
    ConnectionSettings s = ConnectionSettings::load();
    EXPECT_EQ(s.user, "SYSDBA");
    EXPECT_EQ(s.password, "tulipwand");
    EXPECT_EQ(s.serverDatabasePath, "MORLESTSALAOF26"); // the server's alias, not this workstation's folder
    ASSERT_TRUE(ConnectionSettings::write({"", "", "/srv/salon.fdb"}));
    s = ConnectionSettings::load();
    EXPECT_EQ(s.user, "SYSDBA");
    EXPECT_EQ(s.password, "tulipwand"); // an empty line 2 keeps the documented default
    EXPECT_EQ(s.serverDatabasePath, "/srv/salon.fdb");
    testdb::WriteServerCredentials();
}

// The file holds the database password: only its owner reads it, also after a rewrite of a
// file that others could read.
TEST(ConnectionSettingsFile, OnlyItsOwnerReadsIt)
{
    const QByteArray path = QFile::encodeName(ConnectionSettings::filePath());
    const auto mode = [&] {
        struct stat st {};
        return ::stat(path.constData(), &st) == 0 ? st.st_mode & 0777 : 0;
    };
    QFile::remove(ConnectionSettings::filePath());
    ASSERT_TRUE(ConnectionSettings::write({"SYSDBA", "s3gr3d0"}));
    EXPECT_EQ(mode(), 0600u);
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    ASSERT_TRUE(ConnectionSettings::write({"SYSDBA", "outra"}));
    EXPECT_EQ(mode(), 0600u);
    EXPECT_EQ(ConnectionSettings::load().password, "outra");
    testdb::WriteServerCredentials();
}

TEST(Connection, FailureWithAddressAsksAndRetriesLocally)
{
    // An address where no server listens: the handler is asked once with the address line.
    const QString setup = MorlestPath("c:\\Morlest\\varar\\SetupRede.Ini");
    ASSERT_TRUE(SettingsFile::writeLines(setup, {"127.0.0.254"}));
    TLOGON* const shared = LOGON;
    {
    TLOGON other; // a second module object on the same default connection
    QString shown, reason;
    auto r = other.Connect([&](const QString& line, ConnectionFailure why) {
        shown = line;
        reason = ConnectionFailureText(why);
        return TLOGON::FailureChoice::Abort;
    });
    EXPECT_FALSE(r.connected);
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(shown, "IP do servidor : 127.0.0.254");
    EXPECT_EQ(reason, "O servidor não respondeu");
    EXPECT_EQ(other.ServerAddress, "127.0.0.254");

    // "Conectar" tries the local path: here the test database itself.
    QFile::remove(setup);
    ASSERT_TRUE(SettingsFile::writeLines(setup, {"127.0.0.254"}));
    r = other.Connect([&](const QString&, ConnectionFailure) { return TLOGON::FailureChoice::ConnectLocal; });
    EXPECT_TRUE(r.connected) << r.error.toStdString();
    EXPECT_EQ(r.databaseName, LocalDatabasePath());
    QFile::remove(setup);
    }
    // Leave the shared module and connection as the other tests expect them.
    LOGON = shared;
    ASSERT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
}

// The connection error tells the three cases apart, in Portuguese.
TEST(Connection, SaysWhichFailureItWas)
{
    const QString shared = testdb::CreateExtraDatabase("wrong-password.fdb");
    const QString missing = testdb::RootFolder() + "/nao-existe.fdb";
    const struct {
        QString database;
        QString password; // line 2 of the settings file
        ConnectionFailure expected;
        const char* text;
    } cases[] = {
        {"127.0.0.254:" + shared, testdb::ServerPassword(), ConnectionFailure::Unreachable, "O servidor não respondeu"},
        {"127.0.0.1:" + missing, testdb::ServerPassword(), ConnectionFailure::MissingDatabase,
         "Arquivo do banco de dados não encontrado"},
        {missing, testdb::ServerPassword(), ConnectionFailure::MissingDatabase, "Arquivo do banco de dados não encontrado"},
        {"127.0.0.1:NAO_DECLARADO", testdb::ServerPassword(), ConnectionFailure::MissingDatabase,
         "Arquivo do banco de dados não encontrado"},
        {"127.0.0.1:" + shared, "ERRADA", ConnectionFailure::WrongPassword, "Usuário ou senha do banco recusados"},
    };
    TLOGON* const shared_module = LOGON;
    {
        TLOGON other;
        for (const auto& c : cases) {
            ASSERT_TRUE(ConnectionSettings::write({testdb::ServerUser(), c.password}));
            const TLOGON::ConnectResult r = other.ConnectTo(c.database);
            EXPECT_FALSE(r.connected) << c.database.toStdString();
            EXPECT_EQ(r.failure, c.expected) << c.database.toStdString() << ": " << r.error.toStdString();
            EXPECT_EQ(ConnectionFailureText(r.failure), QString::fromUtf8(c.text));
        }
        testdb::WriteServerCredentials();
    }
    EXPECT_TRUE(QFile::exists(shared));
    LOGON = shared_module;
    ASSERT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
}

namespace {
// A workstation of its own root folder while it lives (its settings files under that folder).
struct Workstation {
    explicit Workstation(const QString& name)
        : saved(qgetenv("MORLEST_ROOT")), root(testdb::RootFolder() + "/" + name)
    {
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/varar");
        qputenv("MORLEST_ROOT", root.toUtf8());
        testdb::WriteServerCredentials();
    }
    ~Workstation() { qputenv("MORLEST_ROOT", saved); }
    // The name the start-up connects to, from this workstation's settings files.
    QString databaseName() const
    {
        return BuildDatabaseName(ResolveServerAddress(MorlestPath("c:\\Morlest\\varar\\SetupRede.Ini")),
                                 ConnectionSettings::load().serverDatabasePath, LocalDatabasePath());
    }
    // Opens a connection of its own to that name, with this workstation's credentials.
    QSqlDatabase connect(const QString& connectionName) const
    {
        const ConnectionSettings s = ConnectionSettings::load();
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", connectionName);
        db.setDatabaseName(databaseName());
        db.setUserName(s.user);
        db.setPassword(s.password);
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        EXPECT_TRUE(db.open()) << connectionName.toStdString() << ": " << db.lastError().text().toStdString();
        return db;
    }
    QByteArray saved;
    QString root;
};

// The file the server has open behind a connection.
QString serverFile(QSqlDatabase db)
{
    return ScalarSql("SELECT MON$DATABASE_NAME FROM MON$DATABASE", {}, db).toString().trimmed();
}
}

// Workstations whose own folders differ name the one database of the server by its alias, and
// the server's address alone tells them apart from a local database.
TEST(ServerDatabase, WorkstationsWithDifferentFoldersReachOneDatabaseByTheAlias)
{
    QString fileA, fileB;
    {
        Workstation a("station-a");
        EXPECT_EQ(a.databaseName(), "127.0.0.1:MORLESTSALAOF26");
        fileA = serverFile(a.connect("station-a"));
    }
    {
        Workstation b("station-b");
        EXPECT_EQ(b.databaseName(), "127.0.0.1:MORLESTSALAOF26");
        fileB = serverFile(b.connect("station-b"));
    }
    QSqlDatabase::removeDatabase("station-a");
    QSqlDatabase::removeDatabase("station-b");
    EXPECT_FALSE(fileA.isEmpty()) << "the server declares no alias MORLESTSALAOF26: run scripts/local-server";
    EXPECT_EQ(fileA, fileB);
}

// An older settings file that names the database by its full path on the server keeps working:
// a row written through one workstation is read through the other.
TEST(ServerDatabase, OldSettingsWithAFullPathKeepWorking)
{
    const QString shared = testdb::CreateExtraDatabase("shared-by-path.fdb");
    {
        Workstation a("path-a");
        testdb::WriteServerCredentials({shared});
        EXPECT_EQ(a.databaseName(), "127.0.0.1:" + shared);
        QSqlDatabase db = a.connect("path-a");
        ExecSql("UPDATE EMPRESA SET EMPRESA = ?", {QStringLiteral("SALAO DA ESTACAO A")}, db);
    }
    {
        Workstation b("path-b");
        ASSERT_TRUE(ConnectionSettings::write({"", testdb::ServerPassword(), shared})); // user by default
        QSqlDatabase db = b.connect("path-b");
        EXPECT_EQ(ScalarSql("SELECT EMPRESA FROM EMPRESA", {}, db).toString(), "SALAO DA ESTACAO A");
        EXPECT_EQ(serverFile(db), shared);
    }
    QSqlDatabase::removeDatabase("path-a");
    QSqlDatabase::removeDatabase("path-b");
}
