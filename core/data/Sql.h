#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <stdexcept>
#include <vector>

// A statement the database refused. What it says (what(), text()) is the database's short
// reason only, fit to show a user: the statement and the driver's closing words are kept
// apart in detail(), so no window can show SQL by showing the error. A lost connection says
// ServerGoneText(), and the program's connection is opened again at the next action; while
// the server refuses the settings' password instead, it says LoginRefusedText().
struct DatabaseError : std::runtime_error {
    explicit DatabaseError(const QString& what, bool conflict = false);
    // The program's connection could not be opened again: the server refused the user and
    // password of the settings file. connectionLost, as the connection is still gone.
    static DatabaseError LoginRefused(const QString& sql);
    QString text() const { return QString::fromStdString(what()); }
    QString detail() const { return m_detail; } // the whole text, statement included
    bool lockConflict; // another workstation changed the same row at the same moment
    bool connectionLost; // the connection is gone: the server did not answer, or refused the login

private:
    DatabaseError(const QString& shown, const QString& detail);
    QString m_detail;
};

class QSqlError;
// True when the database refused a statement for a row another connection changed or holds
// (an update conflict, a lock conflict or time-out, a deadlock).
bool IsLockConflict(const QSqlError& e);

// The database's short reason in a refusal, for the user: without the statement and
// without the driver's closing words.
QString ShortReason(const DatabaseError& e);

// The program's connection (Qt's default connection once TLOGON has connected). After the
// server went away (a statement failed with a lost connection, or a short statement tried
// after two seconds or more without use found it gone), the next call made outside a
// transaction opens the connection again to the same database, so the user's next action
// works once the server is back, without restarting the program. Each try reads the user and
// password of Varar/conexao.INI again, so a password changed on the server and copied into
// that file is taken at the next action. While the server stays away, it tries at most once
// a second.
QSqlDatabase AppDatabase();

// A connection of its own to a database other than through the program's connection (a
// database being made, a check beside the program), opened at once with the program's
// options. It is closed and removed when it goes, whatever happened meanwhile, so its name
// is never left in use. db().lastError() says why it did not open.
class OwnConnection {
public:
    OwnConnection(const QString& namePrefix, const QString& database, const QString& user, const QString& password);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    bool isOpen() const { return db().isOpen(); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// What the user is told when the database server does not answer.
QString ServerGoneText();
// True when a database client's message says the server cannot be reached (it refused or
// dropped the connection, or the network did not carry it).
bool IsServerUnreachable(const QString& databaseError);
// True when a database client's message says the connection to the server is gone: the
// server cannot be reached, or a connection that was open broke.
bool IsConnectionLoss(const QString& databaseError);
// A statement about to run on a connection that is not open (the server went away and has
// not come back yet) is refused as a lost connection, not with the driver's complaint; on
// the program's connection whose last try was refused the password, as a refused login.
void ThrowIfClosed(const QSqlDatabase& db, const QString& sql);
// Counts the times AppDatabase() opened the connection again: statements prepared on the
// connection before (a shared query kept by a module) must be made anew.
int ConnectionGeneration();

// How many characters a text column holds (VARCHAR/CHAR), 0 when it is not such a column or
// cannot be read. Fields that feed the column take at most this many.
int ColumnCharWidth(const QString& table, const QString& column, QSqlDatabase db = AppDatabase());

// Prepares sql, binds every value positionally and executes it; throws DatabaseError.
// Every value of the program reaches SQL this way, never by text concatenation. While a
// bounded write runs on the connection (RoutedStatements), it runs in that write's
// transaction, as do ExecCached, ScalarSql and NextGeneratorId.
QSqlQuery ExecSql(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = AppDatabase());

// ExecSql through a statement prepared once per transaction: the first run of a text in a
// transaction prepares it, later runs only bind and execute, and the statements are let go
// when the outermost Transaction ends. Not once per connection: the driver keeps the handle
// of the transaction a statement was prepared in and refuses to run it in a later one, and
// it has no commit that keeps the transaction going (which would also keep its snapshot, so
// this workstation would stop seeing the others' changes). The query returned is the cached
// statement itself: read its rows before the same text runs again. Runs only inside a
// Transaction. Meant for a statement a writer runs several times in one transaction; one
// run per transaction gains nothing from it.
QSqlQuery& ExecCached(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = AppDatabase());

// A query's rows are fetched after it ran; a fetch the database refused (a row lock held by
// another workstation, for example, with SELECT ... WITH LOCK) ends the rows with an error
// instead of throwing. Call after reading the rows: throws DatabaseError when that happened.
void ThrowIfFetchFailed(const QSqlQuery& query);

// Appends the query's column names (upper case) and every row still to fetch, each row's
// values in column order.
void ReadAllRows(QSqlQuery& query, QStringList& columns, std::vector<QVector<QVariant>>& rows);

// First column of the first row, or an invalid QVariant when there is no row.
QVariant ScalarSql(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = AppDatabase());

// Next value of a generator, read through a one-row table as the system always did:
// "SELECT GEN_ID(<generator>,1) AS teste FROM GeraID". The name comes from constants only.
// Inside a transaction the statement is cached (numbers taken in a loop prepare it once).
int NextGeneratorId(const QString& generator, const QString& oneRowTable = "GeraID",
                    QSqlDatabase db = AppDatabase());

// One transaction on a connection. Nested Transaction objects on the same connection join
// the outermost one, so a routine that needs a transaction can be called from inside
// another. Destroyed without commit() it rolls back.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db = AppDatabase());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_outer = false;
    bool m_done = false;
};

bool InTransaction(QSqlDatabase db = AppDatabase());

// Runs work in one transaction and commits it; when another workstation's concurrent
// update made it fail, everything is rolled back and the work is run again (a few times).
void RunInTransaction(const std::function<void()>& work, QSqlDatabase db = AppDatabase(), int attempts = 20);
