#include "core/data/SchemaUpgrade.h"

#include "core/data/BoundedWaitTransaction.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/PasswordHash.h"
#include "core/data/Sql.h"
#include "core/data/StockLedger.h"
#include "core/data/UnitLogon.h"
#include "core/text/Money.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {
// Another connection was in a step's way: it holds rows the step writes (a workstation in the
// middle of an edit), is writing the table an index is made on, or is making the same change
// at the same moment (another start of the upgrade, whose definition of the same index or
// column the database keeps while it refuses the second). None of it is a fault: the step is
// left to that start or to the next one.
bool otherConnectionInTheWay(const DatabaseError& e)
{
    const QString d = e.detail();
    return e.lockConflict || d.contains(QLatin1String("lock time-out")) ||
           (d.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint")) &&
            d.contains(QLatin1String("on table \"RDB$"))) ||
           d.contains(QLatin1String("too many keys defined for index"));
}

// Says that a step was left for later, as a note rather than a warning.
void noteLeftForLater(const QString& step)
{
    qInfo().noquote() << step + ": another workstation is using it at this moment; left to it or to the next start";
}

// Logs a step's failure: a note when another connection was in the way, a warning otherwise.
void logStepFailure(const QString& step, const DatabaseError& e)
{
    if (otherConnectionInTheWay(e))
        noteLeftForLater(step);
    else
        qWarning().noquote() << step + " failed:" << e.text();
}

// Declared width of MORLEST.SENHA, 0 when the column cannot be found.
int userPasswordColumnLength()
{
    return ScalarSql("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                     "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'MORLEST' "
                     "and r.RDB$FIELD_NAME = 'SENHA'")
        .toInt();
}
}

const std::vector<SchemaColumn>& UpgradeColumns()
{
    // Before TIPOPROD existed every product was on sale: the product search lists only
    // "Vendas", so the rows already there get it when the column comes, and a product
    // written without it afterwards is read as "Vendas" too (FillValue).
    static const std::vector<SchemaColumn> cols = {
        {"MESA", "RETORNO", "VARCHAR(1)"},
        {"PRODUTOS", "TIPOPROD", "VARCHAR(15)", QStringLiteral("Vendas")},
        {"VENDEDOR", "TIPOAGENDA", "SMALLINT"},
        {"ESTFIC", "CODKIT", "VARCHAR(15)"},
        {"EMPRESA", "UID", "VARCHAR(100)"},
        {"AGENDAMENTO", "CLIENTE_NOME", "VARCHAR(40)"},
        // Read by the receipt reprint and the cheques; databases of the time before them
        // lack it.
        {"FATURA", "TERMINAL", "INTEGER"},
    };
    return cols;
}

namespace {
// Set on a new column whose rows already there are still to get their value, in the
// transaction that adds it, and cleared in the one that gives it to them: a start that could
// not fill them (another workstation held one of the rows) leaves it for the next start.
const QString kRowsToFill = QStringLiteral("Linhas anteriores ainda por preencher");

// The column's description, empty (NULL) when it has none or the column is missing.
QVariant columnDescription(const QString& table, const QString& column)
{
    return ScalarSql("SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                     "AND RDB$FIELD_NAME = ?",
                     {table, column});
}

// COMMENT ON takes no parameter: the text goes in as a literal, its quotes doubled.
QString commentLiteral(QString text)
{
    return "'" + text.replace('\'', "''") + "'";
}

// Gives the rows already in the table the value the column names for them, and clears the
// mark. Only rows still empty: a row another workstation wrote meanwhile with a type of its
// own keeps it. The table and column come from UpgradeColumns' constant list, the value is
// bound.
void fillExistingRows(const SchemaColumn& c, const LockWaitBudget& budget)
{
    try {
        if (columnDescription(c.table, c.column).toString() != kRowsToFill)
            return;
        BoundedWaitTransaction tx(budget);
        tx.exec("UPDATE " + c.table + " SET " + c.column + " = ? WHERE " + c.column + " IS NULL", {c.existingRows});
        tx.exec("COMMENT ON COLUMN " + c.table + "." + c.column + " IS NULL");
        tx.commit();
    } catch (const DatabaseError& e) {
        logStepFailure("filling in " + c.table + "." + c.column, e);
    }
}

// Two workstations may make the first start of a new version at the same moment. The steps
// are taken one start at a time: a start holds the row of QGERAID while it upgrades (that
// table only exists so that a generator can be read with a SELECT, and reads never wait for
// it), and the transaction that holds it is rolled back, so nothing is written. Another start
// waits for its turn within the upgrade's wait; once the first is done it finds every step
// done. Null when the turn was not taken: *otherStart tells whether another start has it.
std::unique_ptr<BoundedWaitTransaction> takeUpgradeTurn(LockWaitBudget budget, bool* otherStart)
{
    *otherStart = false;
    QElapsedTimer waited;
    waited.start();
    try {
        auto turn = std::make_unique<BoundedWaitTransaction>(budget.secondsLeft());
        turn->exec("UPDATE QGERAID SET ID = ID");
        budget.spend(waited.elapsed());
        return turn;
    } catch (const DatabaseError& e) {
        budget.spend(waited.elapsed());
        *otherStart = e.lockConflict;
        if (!*otherStart)
            // Without the turn each step still checks what is done before it acts.
            qWarning().noquote() << "the upgrade goes on without its turn:" << e.text();
        return nullptr;
    }
}
}

QVariant FillValue(const QString& table, const QString& column)
{
    for (const SchemaColumn& c : UpgradeColumns())
        if (c.table == table && c.column == column)
            return c.existingRows;
    return {};
}

QStringList UpgradeSchema()
{
    // One wait for every step below that writes rows, and for the turn.
    const LockWaitBudget budget(kUpgradeLockWaitSeconds);
    bool otherStart = false;
    const std::unique_ptr<BoundedWaitTransaction> turn = takeUpgradeTurn(budget, &otherStart);
    if (otherStart) {
        noteLeftForLater("upgrading the database");
        return {};
    }
    QStringList added;
    for (const SchemaColumn& c : UpgradeColumns()) {
        try {
            QSqlQuery& q = LOGON->RunNamedQuery(
                "Atualiza",
                "select * from rdb$relation_fields  where RDB$RELATION_FIELDS.rdb$relation_name = ? "
                "AND  RDB$RELATION_FIELDS.RDB$FIELD_NAME = ?",
                "OPEN", {c.table, c.column});
            const bool missing = !q.isValid();
            q.finish();
            if (missing) {
                // Names and type from UpgradeColumns' constant list.
                Transaction tx;
                LOGON->RunNamedQuery("Atualiza2", "ALTER TABLE " + c.table + " ADD " + c.column + " " + c.type, "EXEC");
                if (c.existingRows.isValid())
                    ExecSql("COMMENT ON COLUMN " + c.table + "." + c.column + " IS " + commentLiteral(kRowsToFill));
                tx.commit();
                added << c.table + "." + c.column;
            }
        } catch (const DatabaseError& e) {
            // An optional column: the operations that use it report the database's error.
            // Another start adding it at the same moment leaves it added.
            if (otherConnectionInTheWay(e))
                noteLeftForLater("adding " + c.table + "." + c.column);
        } catch (...) {
        }
        // The database takes a new column's rows only once the ALTER has committed, so they
        // are filled in after it, by this start or, when a row was held, by a later one.
        if (c.existingRows.isValid())
            fillExistingRows(c, budget);
    }
    // The driver ends a finished read's transaction only when its query is used again:
    // cleared, the last column's read ends here instead of keeping its snapshot for as
    // long as the program runs, which would keep the server from cleaning up the record
    // versions every later write leaves (a comanda's deleted lines, read again and again).
    LOGON->Query("Atualiza").clear();
    UpgradeSinglePrecisionColumns();
    UpgradeSinglePrecisionValues(budget);
    UpgradeStockDecimals(budget);
    UpgradeSchemaIndexes(budget);
    UpgradeUserPasswordColumn();
    HashClearUserPasswords(budget);
    return added;
}

const std::vector<SchemaIndex>& SuppliedIndexes()
{
    static const std::vector<SchemaIndex> indexes = [] {
        static const QRegularExpression statement(R"(^CREATE\s+INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([^)]*)\)$)",
                                                  QRegularExpression::CaseInsensitiveOption);
        std::vector<SchemaIndex> list;
        for (const QString& s : SchemaStatements("indexes.sql")) {
            const QRegularExpressionMatch m = statement.match(s.simplified());
            if (m.hasMatch())
                list.push_back({m.captured(1).toUpper(), m.captured(2).toUpper(), m.captured(3).trimmed()});
            else
                qWarning() << "indexes.sql: not an index statement:" << s;
        }
        return list;
    }();
    return indexes;
}

QStringList UpgradeSchemaIndexes(LockWaitBudget budget)
{
    QStringList created;
    for (const SchemaIndex& ix : SuppliedIndexes()) {
        try {
            if (ScalarSql("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {ix.name}).isValid())
                continue;
            // The database waits for every workstation writing to the table: at most a while.
            // Names and columns from the program's own indexes.sql (SuppliedIndexes).
            BoundedWaitTransaction tx(budget);
            tx.exec("CREATE INDEX " + ix.name + " ON " + ix.table + " (" + ix.columns + ")");
            tx.commit();
            created << ix.name;
        } catch (const DatabaseError& e) {
            // Only speed depends on it: the reads work without it, and the next start tries again.
            // Another start that made it at the same moment leaves it made.
            try {
                if (ScalarSql("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {ix.name}).isValid()) {
                    qInfo().noquote() << "index" << ix.name << "was created by another workstation at the same moment";
                    continue;
                }
            } catch (const DatabaseError&) {
            }
            logStepFailure("index " + ix.name, e);
        }
    }
    return created;
}

const std::vector<SchemaColumn>& SuppliedDoubleColumns()
{
    static const std::vector<SchemaColumn> columns = [] {
        static const QRegularExpression table(R"(^CREATE\s+TABLE\s+(\w+)\s*\((.*)\)$)",
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression doubleColumn(R"(^(\w+)\s+DOUBLE\s+PRECISION\b)",
                                                     QRegularExpression::CaseInsensitiveOption);
        std::vector<SchemaColumn> list;
        for (const QString& s : SchemaStatements("schema.sql")) {
            const QRegularExpressionMatch t = table.match(s.simplified());
            if (!t.hasMatch())
                continue;
            // The column definitions are the body's parts between commas outside parentheses.
            const QString body = t.captured(2);
            int depth = 0, from = 0;
            for (int i = 0; i <= body.size(); ++i) {
                const QChar ch = i < body.size() ? body[i] : QChar(',');
                depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
                if (ch != ',' || depth > 0)
                    continue;
                const QRegularExpressionMatch c = doubleColumn.match(body.mid(from, i - from).trimmed());
                if (c.hasMatch())
                    list.push_back({t.captured(1).toUpper(), c.captured(1).toUpper(), "DOUBLE PRECISION"});
                from = i + 1;
            }
        }
        return list;
    }();
    return columns;
}

namespace {
// Set on a column in the transaction that makes it double precision and cleared in the one
// that writes its values back as decimals: a start cut short between the two leaves it, and
// the next start finishes the write-back. Firebird keeps it as the column's description.
const QString kSingleValuesPending = QStringLiteral("Valores de precisão simples ainda por regravar");

// The decimal an older installation showed for a single-precision value: the shortest one
// that reads back as the same float. A value that is not exactly a float was written in
// double precision and is answered as it is; an amount typed since is either no float or
// its float's own shortest decimal, so a write-back repeated later leaves it alone.
double singlePrecisionDecimal(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return value;
    const float single = static_cast<float>(value);
    if (static_cast<double>(single) != value)
        return value;
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, single).ptr;
    double decimal = value;
    std::from_chars(text, end, decimal);
    return decimal;
}

// The columns of SuppliedDoubleColumns among `names` ("TABLE.COLUMN"), by table, in the
// list's order: only names of the supplied schema reach the statements.
std::vector<std::pair<QString, QStringList>> suppliedDoubleColumnsAmong(const QSet<QString>& names)
{
    std::vector<std::pair<QString, QStringList>> tables;
    for (const SchemaColumn& c : SuppliedDoubleColumns()) {
        if (!names.contains(c.table + "." + c.column))
            continue;
        if (tables.empty() || tables.back().first != c.table)
            tables.emplace_back(c.table, QStringList());
        tables.back().second << c.column;
    }
    return tables;
}
}

QStringList UpgradeSinglePrecisionColumns()
{
    QStringList changed;
    try {
        // Every single-precision column of the database's tables (type code 10: FLOAT).
        QSet<QString> single;
        {
            QSqlQuery q = ExecSql("SELECT TRIM(r.RDB$RELATION_NAME) || '.' || TRIM(r.RDB$FIELD_NAME) "
                                  "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                  "WHERE f.RDB$FIELD_TYPE = 10");
            while (q.next())
                single.insert(q.value(0).toString());
            ThrowIfFetchFailed(q);
        }
        // One statement a table: one new record format for the table, all its columns or none.
        // Table and column names from the program's own schema.sql.
        for (const auto& [t, columns] : suppliedDoubleColumnsAmong(single)) {
            QStringList clauses;
            for (const QString& c : columns)
                clauses << "ALTER COLUMN " + c + " TYPE DOUBLE PRECISION";
            try {
                Transaction tx;
                ExecSql("ALTER TABLE " + t + " " + clauses.join(", "));
                for (const QString& c : columns) {
                    // A description the salon gave the column rides behind the mark and comes
                    // back when the mark goes.
                    const QVariant own = columnDescription(t, c);
                    const QString mark =
                        own.isNull() ? kSingleValuesPending : kSingleValuesPending + "\n" + own.toString();
                    ExecSql("COMMENT ON COLUMN " + t + "." + c + " IS " + commentLiteral(mark));
                }
                tx.commit();
                for (const QString& c : columns)
                    changed << t + "." + c;
            } catch (const DatabaseError& e) {
                // The columns keep working in single precision; the next start tries again.
                logStepFailure("double precision for the columns of " + t, e);
            }
        }
    } catch (const DatabaseError& e) {
        qWarning() << "single-precision columns could not be read:" << e.text();
    }
    return changed;
}

int UpgradeSinglePrecisionValues(LockWaitBudget budget)
{
    int written = 0;
    try {
        // The marked columns.
        QSet<QString> marked;
        QHash<QString, QString> ownDescription; // what the salon had written on a marked column
        {
            QSqlQuery q = ExecSql("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME), RDB$DESCRIPTION "
                                  "FROM RDB$RELATION_FIELDS WHERE RDB$DESCRIPTION IS NOT NULL");
            while (q.next()) {
                const QString description = q.value(1).toString();
                if (description == kSingleValuesPending) {
                    marked.insert(q.value(0).toString());
                } else if (description.startsWith(kSingleValuesPending + "\n")) {
                    marked.insert(q.value(0).toString());
                    ownDescription.insert(q.value(0).toString(), description.mid(kSingleValuesPending.size() + 1));
                }
            }
            ThrowIfFetchFailed(q);
        }
        // Table and column names from the program's own schema.sql, never those read from the
        // database; every value is bound.
        for (const auto& [t, columns] : suppliedDoubleColumnsAmong(marked)) {
            QStringList assignments;
            for (const QString& c : columns)
                assignments << c + " = ?";
            // Only a row that still holds what was read is written: one another workstation
            // changed meanwhile was written in double precision already.
            QStringList unchanged;
            for (const QString& c : columns)
                unchanged << c + " IS NOT DISTINCT FROM ?";
            const QString update =
                "UPDATE " + t + " SET " + assignments.join(", ") + " WHERE ID = ? AND " + unchanged.join(" AND ");
            try {
                // One pass over the table; only the rows with a value to write are kept.
                std::vector<QVariantList> changes;
                {
                    QSqlQuery q = ExecSql("SELECT ID, " + columns.join(", ") + " FROM " + t);
                    while (q.next()) {
                        QVariantList values, read;
                        bool differs = false;
                        for (int i = 1; i <= columns.size(); ++i) {
                            const QVariant stored = q.value(i);
                            read << stored;
                            if (stored.isNull()) {
                                values << stored;
                                continue;
                            }
                            const double decimal = singlePrecisionDecimal(stored.toDouble());
                            differs = differs || decimal != stored.toDouble();
                            values << decimal;
                        }
                        if (differs)
                            changes.push_back(values << q.value(0) << read);
                    }
                    ThrowIfFetchFailed(q);
                }
                BoundedWaitTransaction tx(budget);
                int rows = 0;
                for (const QVariantList& values : changes)
                    rows += tx.exec(update, values);
                for (const QString& c : columns) {
                    const auto own = ownDescription.constFind(t + "." + c);
                    tx.exec("COMMENT ON COLUMN " + t + "." + c + " IS " +
                            (own == ownDescription.cend() ? QStringLiteral("NULL") : commentLiteral(*own)));
                }
                tx.commit();
                written += rows;
            } catch (const DatabaseError& e) {
                // The columns stay marked and the next start writes them.
                logStepFailure("writing back the values of " + t + " as decimals", e);
            }
        }
    } catch (const DatabaseError& e) {
        qWarning() << "columns turned into double precision could not be read:" << e.text();
    }
    return written;
}

bool UpgradeUserPasswordColumn()
{
    try {
        const int length = userPasswordColumnLength();
        if (length == 0 || length >= kUserPasswordColumnLength)
            return false;
        LOGON->RunNamedQuery("Atualiza2",
                             "ALTER TABLE MORLEST ALTER COLUMN SENHA TYPE VARCHAR(" +
                                 QString::number(kUserPasswordColumnLength) + ")",
                             "EXEC");
        return true;
    } catch (const DatabaseError& e) {
        // Until it is widened, passwords typed the old way still sign in; their hashes are
        // written once the column can hold them.
        logStepFailure("widening MORLEST.SENHA", e);
        return false;
    }
}

int HashClearUserPasswords(LockWaitBudget budget)
{
    struct ClearRow {
        int id;
        QString password;
    };
    int hashed = 0;
    try {
        // The database applies a column's new width only when the widening commits, so the
        // hashes are written in a transaction of their own; a start cut short between the
        // two finishes the work at the next start.
        if (userPasswordColumnLength() < kUserPasswordColumnLength)
            return 0;
        std::vector<ClearRow> rows;
        {
            QSqlQuery q = ExecSql("SELECT ID, SENHA FROM MORLEST WHERE SENHA IS NOT NULL");
            while (q.next()) {
                const QString stored = q.value(1).toString();
                if (!IsPasswordHash(stored) && !NormalizeLoginText(stored).isEmpty())
                    rows.push_back({q.value(0).toInt(), stored});
            }
            ThrowIfFetchFailed(q);
        }
        if (rows.empty())
            return 0;
        BoundedWaitTransaction tx(budget);
        int changed = 0;
        for (const ClearRow& r : rows) {
            // Only the password read above is replaced: one changed meanwhile stays.
            changed += tx.exec("UPDATE MORLEST SET SENHA = ? WHERE ID = ? AND SENHA = ?",
                               {HashPassword(r.password), r.id, r.password}) > 0
                           ? 1
                           : 0;
        }
        tx.commit();
        hashed = changed;
    } catch (const DatabaseError& e) {
        // Clear passwords still sign in and are hashed at that sign-in or the next start.
        logStepFailure("hashing the clear user passwords", e);
        return 0;
    } catch (const std::exception& e) {
        qWarning() << "clear user passwords could not be hashed:" << e.what();
        return 0;
    }
    return hashed;
}

namespace {
// Kept on PRODUTOS.ESTGERAL (a line of its description, beside any the salon wrote) once the
// stock on file has been rounded: it is rounded once, at the first start that can.
const QString kStockRounded = QStringLiteral("Estoque gravado com três casas decimais");
}

int UpgradeStockDecimals(LockWaitBudget budget)
{
    try {
        // Only once the column keeps doubles (type code 27) with their decimals written back:
        // rounding a single-precision value would not hold.
        const QVariant type = ScalarSql("SELECT f.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f "
                                        "ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = "
                                        "'PRODUTOS' AND r.RDB$FIELD_NAME = 'ESTGERAL'");
        const QVariant own = columnDescription("PRODUTOS", "ESTGERAL");
        const QStringList lines = own.isNull() ? QStringList() : own.toString().split('\n');
        if (type.toInt() != 27 || lines.contains(kStockRounded) ||
            (!lines.isEmpty() && lines.front() == kSingleValuesPending))
            return 0;
        std::vector<QVariantList> changes; // new value, ID, value read
        {
            QSqlQuery q = ExecSql("SELECT ID, ESTGERAL FROM PRODUTOS WHERE ESTGERAL IS NOT NULL");
            while (q.next()) {
                const double stored = q.value(1).toDouble();
                const double rounded = RoundToDecimals(stored, stockledger::kStockDecimals);
                if (rounded != stored)
                    changes.push_back({rounded, q.value(0), stored});
            }
            ThrowIfFetchFailed(q);
        }
        BoundedWaitTransaction tx(budget);
        int written = 0;
        // A stock another workstation moved meanwhile is left as it was written.
        for (const QVariantList& c : changes)
            written += tx.exec("UPDATE PRODUTOS SET ESTGERAL = ? WHERE ID = ? AND ESTGERAL = ?", c);
        tx.exec("COMMENT ON COLUMN PRODUTOS.ESTGERAL IS " +
                commentLiteral(own.isNull() ? kStockRounded : own.toString() + "\n" + kStockRounded));
        tx.commit();
        return written;
    } catch (const DatabaseError& e) {
        // Left for the next start.
        logStepFailure("rounding the stock on file", e);
        return 0;
    }
}
