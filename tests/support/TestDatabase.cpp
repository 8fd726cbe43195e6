#include "support/TestDatabase.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testdb {

QString& rootRef()
{
    static QString root;
    return root;
}

QString RootFolder() { return rootRef(); }

QString DatabasePath() { return rootRef() + "/varar/MORLESTSALAOF26.FDB"; }

void ShareWithServer(const QString& path)
{
    // The loopback server runs as Debian's "firebird" user: it must reach the folders and
    // read and write the file.
    for (QString dir = QFileInfo(path).absolutePath(); dir.startsWith(rootRef()); dir = QFileInfo(dir).absolutePath()) {
        ::chmod(QFile::encodeName(dir).constData(), 0711);
        if (dir == rootRef())
            break;
    }
    const QByteArray file = QFile::encodeName(path);
    const passwd* fb = ::getpwnam("firebird");
    if (fb && ::geteuid() == 0 && ::chown(file.constData(), fb->pw_uid, fb->pw_gid) == 0)
        return;
    ::chmod(file.constData(), 0666);
}

QString CreateExtraDatabase(const QString& fileName)
{
    const QString path = rootRef() + "/extra/" + fileName;
    QDir().mkpath(rootRef() + "/extra");
    QFile::remove(path);
    CreateSuppliedDatabase(path, ConnectionSettings::defaultUser(), ConnectionSettings::defaultPassword());
    ShareWithServer(path);
    return path;
}

void ClearTables(const QStringList& tables)
{
    for (const QString& t : tables)
        ExecSql("DELETE FROM " + t);
}

namespace {
struct Credentials {
    QString user = ConnectionSettings::defaultUser();
    QString password = ConnectionSettings::defaultPassword();
};
Credentials& serverCredentials()
{
    static Credentials c;
    return c;
}
} // namespace

QString ServerUser() { return serverCredentials().user; }
QString ServerPassword() { return serverCredentials().password; }

void TakeServerCredentials()
{
    // Found as the program finds it ("Varar" or "varar", any letter case), defaults for
    // empty lines.
    const ConnectionSettings s = ConnectionSettings::load();
    serverCredentials().user = s.user;
    serverCredentials().password = s.password;
}

void WriteServerCredentials(const QStringList& laterLines)
{
    ConnectionSettings::write(QStringList{ServerUser(), ServerPassword()} + laterLines);
}

void OpenNamedConnection(const QString& connectionName, const QString& path)
{
    // An embedded database takes any password; the server's needs its own.
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", connectionName);
    db.setDatabaseName(path);
    db.setUserName(ServerUser());
    db.setPassword(ServerPassword());
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open())
        throw std::runtime_error(("cannot open " + path + ": " + db.lastError().text()).toStdString());
}

QString SourceDir()
{
    const QString env = qEnvironmentVariable("SALON_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(SALON_SOURCE_DIR_DEFAULT) : env;
}
}
