#pragma once
#include <QString>
#include <QStringList>

// Database credentials and the server's name of the database, kept in the line-list file
// "varar/conexao.INI" (line 0 user, line 1 password, line 2 the database on the server: an
// alias, or a full path as older settings files have it). Missing lines give the defaults.
struct ConnectionSettings {
    QString user;
    QString password; // never printed or logged
    QString serverDatabasePath;

    static ConnectionSettings load();
    static QString filePath();
    // Writes the file whole, readable and writable by its owner only (it holds the password),
    // also when it replaces a file that others could read.
    static bool write(const QStringList& lines, QString* error = nullptr);
    static QString defaultUser() { return QStringLiteral("SYSDBA"); }
    static QString defaultPassword() { return QStringLiteral("tulipwand"); }
    // The alias that scripts/local-server declares in the server's databases.conf for the
    // database in the server's data folder: the same name on every workstation, whatever
    // its own folders.
    static QString defaultServerDatabase() { return QStringLiteral("MORLESTSALAOF26"); }
};

// The server address rules of the start-up: the first line of "SetupRede.Ini" when not blank,
// else "127.0.0.1"; an address shorter than 8 characters or not starting with a digit is
// dropped (local database). The result is trimmed, so a stray blank cannot break the name.
QString ResolveServerAddress(const QString& setupRedeFilePath);

// "address:serverPath" with an address, the local path alone without one.
QString BuildDatabaseName(const QString& serverAddress, const QString& serverPath, const QString& localPath);
