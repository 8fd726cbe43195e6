#pragma once
#include <QString>
#include <QStringList>

// Each test binary runs against its own fresh embedded database, made by the same code as
// scripts/newdb, in a temporary folder that is also the program's root folder
// (MORLEST_ROOT), so settings files written by a test never touch a real installation.
namespace testdb {

// The root folder and the database file of this test binary.
QString RootFolder();
QString DatabasePath();

// Creates another database file (for tests that need a pristine or a special one); the
// loopback server can open it too ("127.0.0.1:" and the path).
QString CreateExtraDatabase(const QString& fileName);

// Lets the loopback server, which runs as its own user, open a database file of this test.
void ShareWithServer(const QString& path);

// Empties the given tables (test set-up); the one-row tables and first rows are kept
// unless named.
void ClearTables(const QStringList& tables);

// Opens a second connection (named) to a database file, for checks that must not share
// the program's connection. The caller removes it with QSqlDatabase::removeDatabase.
void OpenNamedConnection(const QString& connectionName, const QString& path);

// The user and password of this machine's Firebird server, as its installation's
// "varar/conexao.INI" names them (a new salon's server has a password of its own); the
// program's defaults when the installation has none.
QString ServerUser();
QString ServerPassword();
// Reads them from the installation's root folder (MORLEST_ROOT, or its default); the test
// entry calls it before the test's own root takes MORLEST_ROOT's place.
void TakeServerCredentials();
// Writes them, and the lines after them, as "varar/conexao.INI" of the root folder in use
// (MORLEST_ROOT): a workstation of the test reaches the machine's server with them.
void WriteServerCredentials(const QStringList& laterLines = {});

// Path of the built salon-newdb tool and the source folder.
QString SourceDir();
}
