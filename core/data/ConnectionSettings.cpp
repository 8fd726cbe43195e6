#include "core/data/ConnectionSettings.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"

QString ConnectionSettings::filePath()
{
    return MorlestPath("varar/conexao.INI");
}

bool ConnectionSettings::write(const QStringList& lines, QString* error)
{
    return SettingsFile::writeLines(filePath(), lines, error, SettingsFile::Access::OwnerOnly);
}

ConnectionSettings ConnectionSettings::load()
{
    SettingsFile f(filePath());
    f.load();
    ConnectionSettings s;
    s.user = f.line(0).trimmed();
    if (s.user.isEmpty())
        s.user = defaultUser();
    s.password = f.line(1);
    if (s.password.trimmed().isEmpty())
        s.password = defaultPassword();
    s.serverDatabasePath = f.line(2).trimmed();
    if (s.serverDatabasePath.isEmpty())
        s.serverDatabasePath = defaultServerDatabase();
    return s;
}

QString ResolveServerAddress(const QString& setupRedeFilePath)
{
    QString address = QStringLiteral("127.0.0.1");
    SettingsFile f(setupRedeFilePath);
    if (f.load()) {
        const QString first = f.line(0);
        if (!first.trimmed().isEmpty())
            address = first;
    }
    address = address.trimmed();
    if (address.size() < 8)
        address.clear();
    if (!address.isEmpty() && !address.at(0).isDigit())
        address.clear();
    return address;
}

QString BuildDatabaseName(const QString& serverAddress, const QString& serverPath, const QString& localPath)
{
    if (serverAddress.trimmed().isEmpty())
        return localPath;
    return serverAddress.trimmed() + ':' + serverPath;
}
