#include "core/data/BoundedWaitTransaction.h"

#include <QSqlDriver>
#include <QStringList>

#include <ibase.h>

#include <cstring>
#include <utility>
#include <vector>

static_assert(sizeof(isc_db_handle) == sizeof(unsigned int), "the driver's handles are 32-bit values");

namespace {

QString statusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buffer[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(' ');
}

// A row held by another connection: given up after the wait, or a conflict.
bool heldRow(const ISC_STATUS* status)
{
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_cstring) {
            p += 2;
            continue;
        }
        const ISC_STATUS code = *p++;
        if (kind == isc_arg_gds &&
            (code == isc_lock_timeout || code == isc_lock_conflict || code == isc_deadlock || code == isc_update_conflict))
            return true;
    }
    return false;
}

[[noreturn]] void fail(const ISC_STATUS* status, const QString& sql)
{
    throw DatabaseError(QString("Erro no banco de dados: %1\n%2").arg(statusText(status), sql), heldRow(status));
}

} // namespace

// Qt's Firebird driver hands out its attachment handle.
unsigned int DriverAttachment(const QSqlDatabase& db)
{
    ThrowIfClosed(db, QString());
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    isc_db_handle handle = 0;
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof handle))
        throw DatabaseError("A conexão não dá acesso ao banco de dados para uma transação de espera limitada.");
    std::memcpy(&handle, h.constData(), sizeof handle);
    if (handle == 0)
        throw DatabaseError("Connection lost to database");
    return handle;
}

namespace {

// How many rows the statement inserted, changed or deleted.
int rowsAffected(isc_stmt_handle* statement)
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_records;
    char answer[64] = {};
    if (isc_dsql_sql_info(status, statement, 1, &item, sizeof answer, answer) || answer[0] != isc_info_sql_records)
        return 0;
    const int length = isc_vax_integer(answer + 1, 2);
    const char* p = answer + 3;
    const char* end = p + length;
    int rows = 0;
    while (p < end && *p != isc_info_end) {
        const char kind = *p++;
        const short size = short(isc_vax_integer(p, 2));
        p += 2;
        const int value = isc_vax_integer(p, size);
        p += size;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count)
            rows += value;
    }
    return rows;
}

// The values as the statement's input, each in a buffer of its own; an empty value is sent
// as NULL.
struct Inputs {
    std::vector<char> area;
    std::vector<QByteArray> buffers;
    std::vector<short> nulls;

    XSQLDA* sqlda() { return reinterpret_cast<XSQLDA*>(area.data()); }

    void bind(const QVariantList& params)
    {
        XSQLDA* da = sqlda();
        nulls.assign(params.size(), 0);
        buffers.resize(params.size());
        for (int i = 0; i < int(params.size()); ++i) {
            XSQLVAR& v = da->sqlvar[i];
            const QVariant& p = params[i];
            v.sqlind = &nulls[i];
            QByteArray& data = buffers[i];
            if (!p.isValid() || p.isNull()) {
                nulls[i] = -1;
                v.sqltype = short(v.sqltype | 1);
                data = QByteArray(qMax<int>(v.sqllen, 8) + 2, '\0');
            } else if (p.typeId() == QMetaType::Double || p.typeId() == QMetaType::Float) {
                const double d = p.toDouble();
                v.sqltype = SQL_DOUBLE | 1;
                v.sqlscale = 0;
                v.sqllen = sizeof d;
                data = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
            } else if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong ||
                       p.typeId() == QMetaType::UInt || p.typeId() == QMetaType::Short) {
                const ISC_INT64 n = p.toLongLong();
                v.sqltype = SQL_INT64 | 1;
                v.sqlscale = 0;
                v.sqllen = sizeof n;
                data = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
            } else {
                data = p.toString().toUtf8();
                v.sqltype = SQL_TEXT | 1;
                v.sqllen = short(data.size());
                v.sqlsubtype = 4; // the bytes are UTF-8, whatever the column's character set
            }
            v.sqldata = data.data();
        }
    }
};

} // namespace

BoundedWaitTransaction::BoundedWaitTransaction(int lockWaitSeconds, QSqlDatabase db)
{
    begin(lockWaitSeconds, std::move(db));
}

BoundedWaitTransaction::BoundedWaitTransaction(const LockWaitBudget& budget, QSqlDatabase db)
    : m_budget(std::make_unique<LockWaitBudget>(budget))
{
    m_lasted.start();
    try {
        begin(budget.secondsLeft(), std::move(db));
    } catch (...) {
        m_budget->spend(m_lasted.elapsed());
        throw;
    }
}

void BoundedWaitTransaction::begin(int lockWaitSeconds, QSqlDatabase db)
{
    isc_db_handle attachment = DriverAttachment(db);
    // The wait in seconds, a four-byte little-endian value after its length; none at all:
    // a held row fails the statement at once.
    const int seconds = qBound(0, lockWaitSeconds, 3600);
    const char waiting[] = {isc_tpb_version3,
                            isc_tpb_write,
                            isc_tpb_read_committed,
                            isc_tpb_rec_version,
                            isc_tpb_wait,
                            isc_tpb_lock_timeout,
                            4,
                            static_cast<char>(seconds & 0xFF),
                            static_cast<char>((seconds >> 8) & 0xFF),
                            0,
                            0};
    const char notWaiting[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    const char* tpb = seconds > 0 ? waiting : notWaiting;
    const auto tpbLength = static_cast<unsigned short>(seconds > 0 ? sizeof waiting : sizeof notWaiting);
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &attachment, tpbLength, tpb))
        fail(status, QStringLiteral("SET TRANSACTION"));
    m_db = attachment;
    m_tr = tr;
}

BoundedWaitTransaction::~BoundedWaitTransaction()
{
    dropStatement();
    if (m_tr != 0) {
        ISC_STATUS_ARRAY status;
        isc_tr_handle tr = m_tr;
        isc_rollback_transaction(status, &tr);
    }
    if (m_budget)
        m_budget->spend(m_lasted.elapsed());
}

void BoundedWaitTransaction::dropStatement()
{
    if (m_statement == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = m_statement;
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    m_statement = 0;
    m_statementText.clear();
}

int BoundedWaitTransaction::exec(const QString& sql, const QVariantList& params)
{
    if (m_tr == 0)
        throw DatabaseError("Transação já encerrada:\n" + sql);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = m_db;
    isc_tr_handle tr = m_tr;
    if (m_statement == 0 || m_statementText != sql) {
        dropStatement();
        isc_stmt_handle statement = 0;
        if (isc_dsql_allocate_statement(status, &db, &statement))
            fail(status, sql);
        const QByteArray text = sql.toUtf8();
        if (isc_dsql_prepare(status, &tr, &statement, 0, text.constData(), SQL_DIALECT_V6, nullptr)) {
            ISC_STATUS_ARRAY ignored;
            const QString why = statusText(status);
            isc_dsql_free_statement(ignored, &statement, DSQL_drop);
            throw DatabaseError(QString("Erro no comando SQL: %1\n%2").arg(why, sql));
        }
        m_statement = statement;
        m_statementText = sql;
    }
    isc_stmt_handle statement = m_statement;
    Inputs in;
    const int count = int(params.size());
    in.area.assign(XSQLDA_LENGTH(qMax(count, 1)), '\0');
    in.sqlda()->version = SQLDA_VERSION1;
    in.sqlda()->sqln = short(qMax(count, 1));
    if (isc_dsql_describe_bind(status, &statement, SQLDA_VERSION1, in.sqlda()))
        fail(status, sql);
    if (in.sqlda()->sqld != count)
        throw DatabaseError(QString("Erro no comando SQL: %1 valores para %2 parâmetros\n%3")
                                .arg(count)
                                .arg(in.sqlda()->sqld)
                                .arg(sql));
    in.bind(params);
    if (isc_dsql_execute(status, &tr, &statement, SQLDA_VERSION1, count > 0 ? in.sqlda() : nullptr))
        fail(status, sql);
    return rowsAffected(&statement);
}

void BoundedWaitTransaction::commit()
{
    if (m_tr == 0)
        return;
    dropStatement();
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = m_tr;
    if (isc_commit_transaction(status, &tr)) {
        const QString why = statusText(status);
        const bool held = heldRow(status);
        ISC_STATUS_ARRAY ignored;
        isc_rollback_transaction(ignored, &tr);
        m_tr = 0;
        throw DatabaseError("Não foi possível gravar a transação: " + why, held);
    }
    m_tr = 0;
}
