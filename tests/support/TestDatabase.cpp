#include "support/TestDatabase.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/Sql.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <stdexcept>

namespace testdb {

QString& rootRef()
{
    static QString root;
    return root;
}

QString RootFolder() { return rootRef(); }

QString DatabasePath() { return rootRef() + "/varar/MORLESTSALAOF26.FDB"; }

QString CreateExtraDatabase(const QString& fileName)
{
    const QString path = rootRef() + "/extra/" + fileName;
    QDir().mkpath(rootRef() + "/extra");
    QFile::remove(path);
    CreateSuppliedDatabase(path, ConnectionSettings::defaultUser(), ConnectionSettings::defaultPassword());
    return path;
}

void ClearTables(const QStringList& tables)
{
    for (const QString& t : tables)
        ExecSql("DELETE FROM " + t);
}

void OpenNamedConnection(const QString& connectionName, const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", connectionName);
    db.setDatabaseName(path);
    db.setUserName(ConnectionSettings::defaultUser());
    db.setPassword(ConnectionSettings::defaultPassword());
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
