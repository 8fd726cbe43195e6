#pragma once
#include <QString>

// Database credentials and the server's path of the database, kept in the line-list file
// "varar/conexao.INI" (line 0 user, line 1 password, line 2 the database path on the server).
// Missing lines give the built-in defaults the system always used.
struct ConnectionSettings {
    QString user;
    QString password; // never printed or logged
    QString serverDatabasePath;

    static ConnectionSettings load();
    static QString filePath();
    static QString defaultUser() { return QStringLiteral("SYSDBA"); }
    static QString defaultPassword() { return QStringLiteral("tulipwand"); }
};

// The server address rules of the start-up: the first line of "SetupRede.Ini" when not blank,
// else "127.0.0.1"; an address shorter than 8 characters or not starting with a digit is
// dropped (local database). The result is trimmed, so a stray blank cannot break the name.
QString ResolveServerAddress(const QString& setupRedeFilePath);

// "address:serverPath" with an address, the local path alone without one.
QString BuildDatabaseName(const QString& serverAddress, const QString& serverPath, const QString& localPath);
