#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Creates the supplied database at path ("file" for the embedded engine, "host:file"
// through a server): every table and generator, the one-row tables, the company row, the
// cash-control row (0, 0), payment method 01 for cash and the first-access user with its
// password hashed. Throws DatabaseError when anything fails; an existing file is an error.
void CreateSuppliedDatabase(const QString& path, const QString& user, const QString& password);

// Creates an empty UTF-8 database at path and runs `build` on a connection of its own to it,
// closed afterwards. Throws DatabaseError when anything fails; an existing file is an error.
void CreateDatabase(const QString& path, const QString& user, const QString& password,
                    const std::function<void(QSqlDatabase)>& build);

// The first-access user and password, given to a new database and shown by the
// first-access help window: lines 0 and 1 of "PrimeiroAcesso.INI" in the varar folder,
// "MORLEST" and "5807" when the file or a line is missing or blank.
QString FirstAccessSettingsPath();
QString FirstAccessUser();
QString FirstAccessPassword();

// The statements of a script in db/ (";" ends a statement; "--" comments dropped).
QStringList SchemaStatements(const QString& resourceName);
