#include "core/data/Sql.h"

#include "core/data/BoundedWaitTransaction.h"
#include "core/data/ConnectionFailure.h"
#include "core/data/ConnectionSettings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

#include <initializer_list>
#include <memory>
#include <unordered_map>

namespace {
void dropStatements(const QString& connection);

// Set when a statement found the server gone; the program's connection is opened again
// before the next statement that runs outside a transaction.
struct Reconnection {
    bool pending = false;
    bool refused = false; // the last try was refused the settings' user and password
    int generation = 0;
    QElapsedTimer lastTry;
    QElapsedTimer lastUse;
};
Reconnection& reconnection()
{
    static Reconnection r;
    return r;
}

void reopen(QSqlDatabase& db)
{
    Reconnection& r = reconnection();
    // An unreachable server may keep each try waiting: at most one a second.
    if (r.lastTry.isValid() && r.lastTry.elapsed() < 1000)
        return;
    r.lastTry.start();
    dropStatements(db.connectionName());
    db.close();
    // The password may have been changed on the server meanwhile (the owner's change restarts
    // a second server, dropping every connection): the settings file holds the one to use now,
    // so a workstation whose file was copied goes on without restarting.
    const ConnectionSettings s = ConnectionSettings::load();
    db.setUserName(s.user);
    db.setPassword(s.password);
    if (db.open()) {
        r.pending = false;
        r.refused = false;
        ++r.generation;
    } else {
        const QSqlError e = db.lastError();
        r.refused = ClassifyConnectionError(e.databaseText() + ' ' + e.text()) == ConnectionFailure::WrongPassword;
    }
}

// A server restarted while the program stood idle (a night, a lunch break) leaves the
// connection dead without any statement having found it so: after a pause, one short
// statement tries it before the next action, which then finds it open again.
constexpr qint64 kIdleBeforeCheck = 2000;
bool answers(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")))
        return true;
    return !IsConnectionLoss(q.lastError().databaseText() + ' ' + q.lastError().text());
}
} // namespace

void ThrowIfClosed(const QSqlDatabase& db, const QString& sql)
{
    if (db.isOpen())
        return;
    const Reconnection& r = reconnection();
    if (r.pending && r.refused && db.connectionName() == QLatin1String(QSqlDatabase::defaultConnection))
        throw DatabaseError::LoginRefused(sql);
    throw DatabaseError("Connection lost to database\n" + sql);
}

OwnConnection::OwnConnection(const QString& namePrefix, const QString& database, const QString& user,
                             const QString& password)
    : m_name(namePrefix + '-' + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", m_name);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    db.open();
}

OwnConnection::~OwnConnection()
{
    db().close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase AppDatabase()
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    Reconnection& r = reconnection();
    if (db.isValid() && !InTransaction(db)) {
        if (!r.pending && db.isOpen() && r.lastUse.isValid() && r.lastUse.elapsed() >= kIdleBeforeCheck &&
            !answers(db))
            r.pending = true;
        if (r.pending)
            reopen(db);
    }
    r.lastUse.start();
    return db;
}

int ConnectionGeneration()
{
    return reconnection().generation;
}

QString ServerGoneText()
{
    return QStringLiteral("O servidor do banco de dados não responde. A operação não foi concluída: "
                          "tente de novo quando o servidor voltar (o programa se conecta de novo sozinho).");
}

namespace {
bool saysAnyOf(const QString& databaseError, std::initializer_list<const char*> texts)
{
    for (const char* t : texts)
        if (databaseError.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

bool IsServerUnreachable(const QString& databaseError)
{
    return saysAnyOf(databaseError, {"Unable to complete network request", "Failed to establish a connection",
                                     "Connection refused", "connection shutdown", "connection lost"});
}

bool IsConnectionLoss(const QString& databaseError)
{
    return IsServerUnreachable(databaseError) ||
           saysAnyOf(databaseError, {"Error reading data from the connection", "Error writing data to the connection",
                                     "Connection lost to database"});
}

bool IsLockConflict(const QSqlError& e)
{
    const QString t = e.text().toLower();
    // A row deleted by a transaction that committed while this one waited for it is named
    // apart in a read-committed transaction.
    return t.contains("update conflicts") || t.contains("deadlock") || t.contains("lock conflict") ||
           t.contains("lock time-out") || t.contains("cannot update erased record");
}

namespace {
// The bounded write's transaction each connection's statements run in, by connection.
QHash<QString, BoundedWaitTransaction*>& routes()
{
    thread_local QHash<QString, BoundedWaitTransaction*> r;
    return r;
}

// A query on the connection: in the bounded write's transaction while one runs.
QSqlQuery newQuery(const QSqlDatabase& db)
{
    if (BoundedWaitTransaction* tx = routes().value(db.connectionName()))
        return tx->query();
    return QSqlQuery(db);
}

// Per thread, like the connections they are kept for (a connection serves the thread that
// opened it only).
QHash<QString, int>& transactionDepth()
{
    thread_local QHash<QString, int> depth;
    return depth;
}

// The statements prepared in the running transaction, by connection and text.
using Statements = std::unordered_map<QString, std::unique_ptr<QSqlQuery>>;
std::unordered_map<QString, Statements>& statementCache()
{
    thread_local std::unordered_map<QString, Statements> cache;
    return cache;
}

void dropStatements(const QString& connection)
{
    statementCache().erase(connection);
}

void prepare(QSqlQuery& q, const QString& sql)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(QString("Erro no comando SQL: %1\n%2").arg(q.lastError().text(), sql),
                            IsLockConflict(q.lastError()));
}

void bindAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw DatabaseError(QString("Erro no banco de dados: %1\n%2").arg(q.lastError().text(), sql),
                            IsLockConflict(q.lastError()));
}
}

QSqlQuery ExecSql(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    ThrowIfClosed(db, sql);
    QSqlQuery q = newQuery(db);
    prepare(q, sql);
    bindAndExec(q, sql, params);
    return q;
}

QSqlQuery& ExecCached(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    if (!InTransaction(db))
        throw DatabaseError("Comando preparado fora de uma transação:\n" + sql);
    ThrowIfClosed(db, sql);
    std::unique_ptr<QSqlQuery>& q = statementCache()[db.connectionName()][sql];
    if (!q) {
        auto fresh = std::make_unique<QSqlQuery>(newQuery(db));
        prepare(*fresh, sql);
        q = std::move(fresh);
    }
    bindAndExec(*q, sql, params);
    return *q;
}

void ThrowIfFetchFailed(const QSqlQuery& query)
{
    const QSqlError e = query.lastError();
    if (e.type() != QSqlError::NoError)
        throw DatabaseError(QString("Erro ao ler do banco de dados: %1\n%2").arg(e.text(), query.lastQuery()),
                            IsLockConflict(e));
}

void ReadAllRows(QSqlQuery& query, QStringList& columns, std::vector<QVector<QVariant>>& rows)
{
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i).toUpper();
    while (query.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = query.value(i);
        rows.push_back(std::move(row));
    }
    // A fetch the database refused must not pass for the end of the rows.
    ThrowIfFetchFailed(query);
}

QVariant ScalarSql(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    QSqlQuery q = ExecSql(sql, params, db);
    if (q.next())
        return q.value(0);
    ThrowIfFetchFailed(q);
    return QVariant();
}

int NextGeneratorId(const QString& generator, const QString& oneRowTable, QSqlDatabase db)
{
    static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_$]*$");
    if (!ident.match(generator).hasMatch() || !ident.match(oneRowTable).hasMatch())
        throw DatabaseError("Nome de gerador inválido: " + generator);
    const QString sql = "SELECT GEN_ID(" + generator + ",1) AS teste FROM " + oneRowTable;
    QVariant v;
    if (InTransaction(db)) {
        QSqlQuery& q = ExecCached(sql, {}, db);
        if (q.next())
            v = q.value(0);
        ThrowIfFetchFailed(q);
    } else {
        v = ScalarSql(sql, {}, db);
    }
    if (!v.isValid())
        throw DatabaseError("A tabela " + oneRowTable + " não tem a linha para ler o gerador " + generator);
    return v.toInt();
}

BoundedWaitTransaction* RoutedTransaction(const QSqlDatabase& db)
{
    return routes().value(db.connectionName());
}

RoutedStatements::RoutedStatements(const QSqlDatabase& db, BoundedWaitTransaction& tx) : m_connection(db.connectionName())
{
    if (routes().contains(m_connection) || transactionDepth().value(m_connection) > 0)
        throw DatabaseError("Transação já iniciada nesta conexão.");
    routes().insert(m_connection, &tx);
    // Transactions made meanwhile join the routed one.
    transactionDepth()[m_connection] = 1;
}

RoutedStatements::~RoutedStatements()
{
    dropStatements(m_connection);
    transactionDepth()[m_connection] = 0;
    routes().remove(m_connection);
}

bool InTransaction(QSqlDatabase db)
{
    return transactionDepth().value(db.connectionName()) > 0;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    int& depth = transactionDepth()[m_db.connectionName()];
    if (depth == 0) {
        ThrowIfClosed(m_db, QString());
        if (!m_db.transaction())
            throw DatabaseError("Não foi possível iniciar a transação: " + m_db.lastError().text());
        m_outer = true;
    }
    ++depth;
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    --transactionDepth()[m_db.connectionName()];
    if (m_outer)
        dropStatements(m_db.connectionName());
    if (m_outer && !m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback();
        throw DatabaseError("Não foi possível gravar a transação: " + e.text(), IsLockConflict(e));
    }
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    --transactionDepth()[m_db.connectionName()];
    if (m_outer) {
        dropStatements(m_db.connectionName());
        m_db.rollback();
    }
}

void RunInTransaction(const std::function<void()>& work, QSqlDatabase db, int attempts)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            work();
            tx.commit();
            return;
        } catch (const DatabaseError& e) {
            // Only the outermost transaction may retry: an inner one is part of its caller's.
            if (!e.lockConflict || attempt >= attempts || InTransaction(db))
                throw;
            // A short random pause, not one growing with the attempt: workstations that
            // collided spread apart, and the oldest retry is not starved by newer ones.
            QThread::msleep(QRandomGenerator::global()->bounded(1, 20));
        }
    }
}

namespace {
QString ShortReasonOf(const QString& text)
{
    QString line = text.section('\n', 0, 0).trimmed();
    // Our own prefixes and the driver's closing words say nothing to the user.
    static const QRegularExpression prefix("^Erro (no banco de dados|no comando SQL|ao ler do banco de dados): ");
    static const QRegularExpression driver("\\s*(Unable to|Could not) [^.]*$");
    line.remove(prefix);
    line.remove(driver);
    return line.trimmed();
}
} // namespace

DatabaseError::DatabaseError(const QString& what, bool conflict)
    : std::runtime_error((IsConnectionLoss(what) ? ServerGoneText() : ShortReasonOf(what)).toStdString()),
      lockConflict(conflict), connectionLost(IsConnectionLoss(what)), m_detail(what)
{
    // Whichever statement found the server gone, the next action connects again.
    if (connectionLost)
        reconnection().pending = true;
}

DatabaseError::DatabaseError(const QString& shown, const QString& detail)
    : std::runtime_error(shown.toStdString()), lockConflict(false), connectionLost(true), m_detail(detail)
{
}

DatabaseError DatabaseError::LoginRefused(const QString& sql)
{
    // Still gone for the statement, and the next action tries again with the settings' password.
    reconnection().pending = true;
    return DatabaseError(LoginRefusedText(), "Login refused by the database server\n" + sql);
}

QString ShortReason(const DatabaseError& e)
{
    return e.text();
}

int ColumnCharWidth(const QString& table, const QString& column, QSqlDatabase db)
{
    try {
        const QVariant w = ScalarSql(
            "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
            "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ? AND F.RDB$FIELD_TYPE IN (14, 37)",
            {table.toUpper(), column.toUpper()}, db);
        return w.isNull() ? 0 : w.toInt();
    } catch (const DatabaseError&) {
        return 0;
    }
}
