/*
 * Runs SQL through the Firebird client library in a transaction this code starts itself with a
 * bounded lock wait, beside the Qt driver's own transactions. BoundedWaitTransaction takes the
 * attachment handle from Qt's driver, starts the transaction and keeps its handle in a Shared
 * record. Every TransactionResult handed out through query() reads that record at each prepare,
 * execute and blob access, so once commit or rollback sets it to 0 those queries refuse to run.
 * TransactionResult converts between QVariant and the client's descriptor buffers as the Qt driver
 * does, and records in Shared how long a failed execute or fetch took. An optional LockWaitBudget
 * is charged with the whole lifetime of the object.
 */
#include "core/data/BoundedWaitTransaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

// The driver's handle QVariant is copied byte for byte into an isc_db_handle, and Shared keeps the
// transaction handle as unsigned int, so both must be four bytes.
static_assert(sizeof(isc_db_handle) == sizeof(unsigned int), "the driver's handles are 32-bit values");

namespace {

QString statusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buffer[512];
    const ISC_STATUS* p = status;
    // Each call advances p over one message of the status vector and returns 0 when none is left.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(' ');
}

// Dates and times as the database client keeps them: days since 17 Nov 1858, ten-thousandths
// of a second since midnight.
const QDate kBaseDate(1858, 11, 17);

ISC_DATE toIscDate(const QDate& d)
{
    // Example: 18 Nov 1858 gives 1; a date before the base gives a negative count.
    return ISC_DATE(kBaseDate.daysTo(d));
}

ISC_TIME toIscTime(const QTime& t)
{
    // Milliseconds times ten: 08:30 is 30 600 000 ms and becomes 306 000 000, so the last digit is
    // always 0.
    return ISC_TIME(QTime(0, 0).msecsTo(t) * 10);
}

QDate fromIscDate(ISC_DATE d)
{
    return kBaseDate.addDays(d);
}

QTime fromIscTime(ISC_TIME t)
{
    // Integer division drops the tenth of a millisecond: 306 000 009 reads back as 08:30:00.000.
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

// A value the driver takes for SQL NULL: an empty variant, or a null text, date or time.
bool isNullValue(const QVariant& v)
{
    // A typed null QVariant counts already; the type checks catch valid values that hold a null
    // QString, QByteArray, date or time.
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    default:
        return false;
    }
}

// The type of the values a column gives, as the driver names it.
QMetaType columnType(const XSQLVAR& v)
{
    // The low bit of sqltype only marks a nullable column, so it is cleared before matching. A
    // negative sqlscale marks a scaled integer, such as NUMERIC(15,2) stored as INT64 with scale
    // -2, which is read as Double.
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType(QMetaType::QString);
    case SQL_SHORT:
    case SQL_LONG:
        return QMetaType(v.sqlscale < 0 ? QMetaType::Double : QMetaType::Int);
    case SQL_INT64:
        return QMetaType(v.sqlscale < 0 ? QMetaType::Double : QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType(QMetaType::Double);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_BLOB:
        return QMetaType(QMetaType::QByteArray);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType();
    }
}

} // namespace

// What a transaction shares with the queries made on it.
struct BoundedWaitTransaction::Shared {
    // Read afresh by every prepare, execute and blob call of every query made on the transaction,
    // so ending or restarting it reaches them all.
    unsigned int tr = 0; // 0 once it ended
    // Milliseconds taken by the last failed execute or fetch; commit and rollback set it back to
    // 0.
    qint64 failureMs = 0;
};

namespace {

// A column's value as the client wrote it in its buffer, which need not be aligned for T.
template <typename T>
T columnValue(const char* buf)
{
    T value;
    std::memcpy(&value, buf, sizeof value);
    return value;
}

// A descriptor area of `count` columns with a buffer of its own for each value and null flag.
class Descriptor {
public:
    // Resizing discards the area, and with it the sqldata and sqlind pointers set by allocate, so
    // allocate must follow the last describe into it.
    void resize(int count)
    {
        // At least one column slot is kept, so sqln is never 0.
        m_area.assign(XSQLDA_LENGTH(qMax(count, 1)), '\0');
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(qMax(count, 1));
    }
    XSQLDA* da() { return reinterpret_cast<XSQLDA*>(m_area.data()); }
    // sqld is what the last prepare or describe reported, which may exceed sqln; before any resize
    // the count is 0.
    int count() { return m_area.empty() ? 0 : da()->sqld; }
    // Buffers for what describe filled in; every column gets a null flag.
    void allocate()
    {
        const int n = count();
        m_buffers.assign(n, QByteArray());
        m_nulls.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            XSQLVAR& v = da()->sqlvar[i];
            // A VARYING value carries a two-byte length before its bytes, hence two more bytes.
            const int size = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
            // Each buffer has at least eight bytes, whatever sqllen says.
            m_buffers[i] = QByteArray(qMax(size, 8), '\0');
            v.sqldata = m_buffers[i].data();
            // The pointers point into m_buffers and m_nulls, which stay where they are until the
            // next allocate.
            v.sqlind = &m_nulls[i];
        }
    }

private:
    std::vector<char> m_area;
    std::vector<QByteArray> m_buffers;
    std::vector<short> m_nulls;
};

// A statement run through the database client in a transaction of the program's own,
// behind a QSqlQuery: rows are fetched one at a time, forward only.
class TransactionResult : public QSqlResult {
public:
    using Shared = BoundedWaitTransaction::Shared;
    TransactionResult(const QSqlDriver* driver, isc_db_handle db, std::shared_ptr<Shared> shared)
        : QSqlResult(driver), m_db(db), m_shared(std::move(shared))
    {
        // Forward only: fetch can only move to the next row, and size() answers -1.
        setForwardOnly(true);
    }
    ~TransactionResult() override { drop(); }

protected:
    bool prepare(const QString& sql) override
    {
        // A statement from an earlier prepare is freed first, so one result owns at most one
        // statement handle.
        drop();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        ISC_STATUS_ARRAY status;
        // Copied because the client calls take the handle by address; the shared value stays
        // unchanged.
        isc_tr_handle tr = m_shared->tr;
        if (tr == 0)
            return fail("Could not prepare statement", "Transaction already ended");
        if (isc_dsql_allocate_statement(status, &m_db, &m_statement))
            return fail("Could not allocate statement", status);
        // Sixteen output slots are offered first; a statement with more columns is described again
        // into a descriptor of its exact size.
        m_out.resize(16);
        const QByteArray text = sql.toUtf8();
        if (isc_dsql_prepare(status, &tr, &m_statement, 0, text.constData(), SQL_DIALECT_V6, m_out.da()))
            return fail("Could not prepare statement", status);
        if (m_out.count() > m_out.da()->sqln) {
            m_out.resize(m_out.count());
            if (isc_dsql_describe(status, &m_statement, SQLDA_VERSION1, m_out.da()))
                return fail("Could not describe statement", status);
        }
        // Runs after the last describe, since resize drops the buffers bound to the previous area.
        m_out.allocate();
        m_in.resize(16);
        if (isc_dsql_describe_bind(status, &m_statement, SQLDA_VERSION1, m_in.da()))
            return fail("Could not describe input statement", status);
        if (m_in.count() > m_in.da()->sqln) {
            m_in.resize(m_in.count());
            if (isc_dsql_describe_bind(status, &m_statement, SQLDA_VERSION1, m_in.da()))
                return fail("Could not describe input statement", status);
        }
        m_in.allocate();
        // The statement kind decides how exec runs it and whether rows are fetched.
        m_type = statementType();
        // A procedure call that returns values is treated as a select with one row; one without
        // outputs is not.
        setSelect(m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd ||
                  (m_type == isc_info_sql_stmt_exec_procedure && m_out.count() > 0));
        return true;
    }

    bool exec() override
    {
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        if (m_statement == 0)
            return fail("Unable to execute query", "Statement not prepared");
        ISC_STATUS_ARRAY status;
        isc_tr_handle tr = m_shared->tr;
        if (tr == 0)
            return fail("Unable to execute query", "Transaction already ended");
        const QVariantList values = boundValues();
        // More values than parameters is an error; with fewer, the remaining parameters get an
        // empty QVariant.
        if (values.size() > m_in.count())
            return fail("Unable to execute query", QString("%1 values for %2 parameters").arg(values.size()).arg(m_in.count()));
        // A parameter given no value is sent empty.
        for (int i = 0; i < m_in.count(); ++i)
            if (!bind(m_in.da()->sqlvar[i], i < int(values.size()) ? values[i] : QVariant(), tr))
                return false;
        // A cursor left open by an earlier run of this statement is closed first, so each run
        // starts a fresh cursor.
        closeCursor();
        // With no parameters the client gets no input descriptor.
        XSQLDA* in = m_in.count() > 0 ? m_in.da() : nullptr;
        QElapsedTimer took;
        // The timer covers any wait for rows held by other transactions, bounded by the
        // transaction's lock timeout; a failure stores the time in Shared.
        took.start();
        if (m_type == isc_info_sql_stmt_exec_procedure) {
            // execute2 fills m_out with the procedure's single output row at once, and fetchNext
            // hands it out once through m_singletonRow.
            if (isc_dsql_execute2(status, &tr, &m_statement, SQLDA_VERSION1, in, m_out.count() > 0 ? m_out.da() : nullptr))
                return fail("Unable to execute query", status, took);
            m_singletonRow = m_out.count() > 0;
        } else {
            // Other statements open a cursor only when they are selects; fetchNext then pulls the
            // rows.
            if (isc_dsql_execute(status, &tr, &m_statement, SQLDA_VERSION1, in))
                return fail("Unable to execute query", status, took);
            m_cursorOpen = isSelect();
        }
        setActive(true);
        return true;
    }

    bool reset(const QString& sql) override { return prepare(sql) && exec(); }

    // An index outside the fetched row gives an invalid QVariant, and isNull counts it as null.
    QVariant data(int i) override { return i >= 0 && i < int(m_row.size()) ? m_row[i] : QVariant(); }
    bool isNull(int i) override { return i < 0 || i >= int(m_row.size()) || m_row[i].isNull(); }

    bool fetch(int i) override
    {
        // Only the next row can be fetched. Asking for the current row succeeds without moving,
        // and any other position fails.
        if (i == at() + 1)
            return fetchNext();
        return i == at() && at() >= 0;
    }
    // Works only before the first row has been read.
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow ? fetchNext() : false; }
    bool fetchLast() override
    {
        if (!fetchNext())
            return false;
        // Each fetch overwrites m_row, so the last row is copied aside and restored once the
        // cursor runs out. Example: three rows leave at() at 2 with the third row's values.
        std::vector<QVariant> last = m_row;
        int lastAt = at();
        while (fetchNext()) {
            last = m_row;
            lastAt = at();
        }
        m_row = std::move(last);
        setAt(lastAt);
        // A fetch error during the walk answers false even though rows were read.
        return lastError().type() == QSqlError::NoError;
    }
    bool fetchNext() override
    {
        if (!isActive() || !isSelect())
            return false;
        if (m_type == isc_info_sql_stmt_exec_procedure) {
            if (!m_singletonRow)
                return false;
            m_singletonRow = false;
        } else {
            if (!m_cursorOpen)
                return false;
            ISC_STATUS_ARRAY status;
            QElapsedTimer took;
            took.start();
            const ISC_STATUS r = isc_dsql_fetch(status, &m_statement, SQLDA_VERSION1, m_out.da());
            // 100 is the client's end-of-cursor answer; the cursor then counts as closed, and no
            // error is set.
            if (r == 100) {
                m_cursorOpen = false;
                return false;
            }
            if (r != 0) {
                m_cursorOpen = false;
                fail("Could not fetch next item", status, took);
                return false;
            }
        }
        if (!readRow())
            return false;
        // The first row is position 0, and each later row adds one.
        setAt(at() < 0 ? 0 : at() + 1);
        return true;
    }

    // -1 tells QSqlQuery the number of rows is unknown.
    int size() override { return -1; }

    int numRowsAffected() override
    {
        if (m_statement == 0)
            return -1;
        ISC_STATUS_ARRAY status;
        const char item = isc_info_sql_records;
        char answer[64] = {};
        // The answer is the item byte, a two-byte length, then clusters of a kind byte, a two-byte
        // length and a value; the clusters start at byte 3.
        if (isc_dsql_sql_info(status, &m_statement, 1, &item, sizeof answer, answer) || answer[0] != isc_info_sql_records)
            return -1;
        char wanted = 0;
        switch (m_type) {
        case isc_info_sql_stmt_select:
        case isc_info_sql_stmt_select_for_upd:
            wanted = isc_info_req_select_count;
            break;
        case isc_info_sql_stmt_update:
            wanted = isc_info_req_update_count;
            break;
        case isc_info_sql_stmt_delete:
            wanted = isc_info_req_delete_count;
            break;
        case isc_info_sql_stmt_insert:
            wanted = isc_info_req_insert_count;
            break;
        default:
            break; // a statement with RETURNING, or another kind: every change counts
        }
        const char* p = answer + 3;
        // With a chosen kind the answer stays -1 until that kind is found. Otherwise insert,
        // update and delete counts are summed from 0: a procedure that inserted 2 rows and updated
        // 3 gives 5.
        int rows = wanted == 0 ? 0 : -1;
        // Stops at isc_info_end or three bytes before the end of the answer buffer.
        while (p < answer + sizeof answer - 3 && *p != isc_info_end) {
            const char kind = *p++;
            const short length = short(isc_vax_integer(p, 2));
            p += 2;
            const int value = isc_vax_integer(p, length);
            p += length;
            if (wanted != 0 && kind == wanted)
                return value;
            if (wanted == 0 && (kind == isc_info_req_insert_count || kind == isc_info_req_update_count ||
                                kind == isc_info_req_delete_count))
                rows += value;
        }
        return rows;
    }

    QSqlRecord record() const override
    {
        QSqlRecord rec;
        if (!isActive() || !isSelect())
            return rec;
        // The Descriptor accessors are not const, hence the cast; the descriptor is only read
        // here.
        auto* self = const_cast<TransactionResult*>(this);
        for (int i = 0; i < self->m_out.count(); ++i) {
            const XSQLVAR& v = self->m_out.da()->sqlvar[i];
            // The column name is its alias with the padding removed; the third argument is the
            // relation name.
            QSqlField f(QString::fromUtf8(v.aliasname, v.aliasname_length).simplified(), columnType(v),
                        QString::fromUtf8(v.relname, v.relname_length));
            f.setLength(v.sqllen);
            f.setPrecision(qAbs(v.sqlscale));
            // A clear low bit of sqltype means the column cannot be NULL.
            f.setRequiredStatus((v.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
            f.setSqlType(v.sqltype);
            rec.append(f);
        }
        return rec;
    }

    // A QVariant typed isc_stmt_handle that holds the statement handle, 0 when nothing is
    // prepared.
    QVariant handle() const override { return QVariant(QMetaType::fromType<isc_stmt_handle>(), &m_statement); }

private:
    bool fail(const char* what, const QString& why)
    {
        setLastError(QSqlError(QString::fromLatin1(what), why, QSqlError::StatementError));
        return false;
    }
    // A failure of a call that may have waited for a held row: how long it took is kept.
    bool fail(const char* what, const ISC_STATUS* status, const QElapsedTimer& took)
    {
        m_shared->failureMs = took.elapsed();
        return fail(what, status);
    }
    bool fail(const char* what, const ISC_STATUS* status)
    {
        // The message joins every text of the status vector, and the native error code is the
        // SQLCODE as text.
        setLastError(QSqlError(QString::fromLatin1(what), statusText(status), QSqlError::StatementError,
                               QString::number(isc_sqlcode(status))));
        return false;
    }

    int statementType()
    {
        ISC_STATUS_ARRAY status;
        const char item = isc_info_sql_stmt_type;
        char answer[16] = {};
        // Any failure gives type 0, which matches no select kind, so exec runs the statement with
        // isc_dsql_execute and fetches nothing.
        if (isc_dsql_sql_info(status, &m_statement, 1, &item, sizeof answer, answer) || answer[0] != item)
            return 0;
        // Same layout as the record counts: item byte, two-byte length, then a value of that
        // length at byte 3.
        const int length = isc_vax_integer(answer + 1, 2);
        return isc_vax_integer(answer + 3, short(length));
    }

    void closeCursor()
    {
        if (!m_cursorOpen)
            return;
        ISC_STATUS_ARRAY ignored; // a cursor the transaction's end closed already
        isc_dsql_free_statement(ignored, &m_statement, DSQL_close);
        m_cursorOpen = false;
    }

    void drop()
    {
        // Clearing the row and flags first keeps data() and fetchNext from using what the dropped
        // statement left.
        m_row.clear();
        m_cursorOpen = false;
        m_singletonRow = false;
        if (m_statement == 0)
            return;
        ISC_STATUS_ARRAY ignored; // a connection closed meanwhile took it along
        isc_dsql_free_statement(ignored, &m_statement, DSQL_drop);
        m_statement = 0;
    }

    // The value converted to what the statement takes there, as the driver converts it.
    bool bind(XSQLVAR& v, const QVariant& value, isc_tr_handle tr)
    {
        char* buf = v.sqldata;
        const int type = v.sqltype & ~1;
        // A scaled value is multiplied by 10^-scale and rounded half up: with scale -2, 12.346
        // gives floor(0.5 + 1234.6) = 1235, which the column holds as 12.35.
        const double scaleUp = std::pow(10.0, -v.sqlscale);
        // Only a nullable parameter can be sent as NULL; a non-nullable one gets the converted
        // value, such as 0 or an empty text from an empty QVariant.
        if ((v.sqltype & 1) && isNullValue(value)) {
            *v.sqlind = -1;
            return true;
        }
        *v.sqlind = 0;
        switch (type) {
        case SQL_INT64: {
            const qint64 n = v.sqlscale < 0 ? qint64(std::floor(0.5 + value.toDouble() * scaleUp)) : value.toLongLong();
            std::memcpy(buf, &n, sizeof n);
            break;
        }
        case SQL_LONG: {
            const qint32 n = v.sqlscale < 0 ? qint32(std::floor(0.5 + value.toDouble() * scaleUp)) : qint32(value.toInt());
            std::memcpy(buf, &n, sizeof n);
            break;
        }
        case SQL_SHORT: {
            const short n = v.sqlscale < 0 ? short(std::floor(0.5 + value.toDouble() * scaleUp)) : short(value.toInt());
            std::memcpy(buf, &n, sizeof n);
            break;
        }
        case SQL_FLOAT: {
            const float f = float(value.toDouble());
            std::memcpy(buf, &f, sizeof f);
            break;
        }
        case SQL_DOUBLE: {
            const double d = value.toDouble();
            std::memcpy(buf, &d, sizeof d);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = value.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = toIscDate(dt.date());
            ts.timestamp_time = toIscTime(dt.time());
            std::memcpy(buf, &ts, sizeof ts);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME t = toIscTime(value.toTime());
            std::memcpy(buf, &t, sizeof t);
            break;
        }
        case SQL_TYPE_DATE: {
            const ISC_DATE d = toIscDate(value.toDate());
            std::memcpy(buf, &d, sizeof d);
            break;
        }
        case SQL_VARYING:
        case SQL_TEXT: {
            // At most the column's bytes, as the driver sends it; a longer text is the
            // server's to refuse.
            QByteArray bytes = value.toString().toUtf8();
            if (type == SQL_VARYING) {
                const short length = short(qMin<qsizetype>(bytes.size(), v.sqllen));
                std::memcpy(buf, &length, sizeof length);
                std::memcpy(buf + sizeof length, bytes.constData(), size_t(length));
            } else {
                // A fixed-length CHAR parameter is padded with spaces to sqllen bytes, or cut to
                // that length.
                bytes = bytes.leftJustified(v.sqllen, ' ', true);
                std::memcpy(buf, bytes.constData(), size_t(v.sqllen));
            }
            break;
        }
        case SQL_BLOB:
            // A blob parameter is written as a new blob in the same transaction, and only its id
            // goes into the buffer.
            return writeBlob(v, value.toByteArray(), tr);
        case SQL_BOOLEAN:
            *reinterpret_cast<FB_BOOLEAN*>(buf) = value.toBool() ? FB_TRUE : FB_FALSE;
            break;
        default:
            // An unsupported parameter type fails the whole exec before the statement runs.
            return fail("Unable to execute query", QString("Unknown parameter type %1").arg(type));
        }
        return true;
    }

    bool writeBlob(XSQLVAR& v, const QByteArray& bytes, isc_tr_handle tr)
    {
        ISC_STATUS_ARRAY status;
        isc_blob_handle blob = 0;
        ISC_QUAD id;
        if (isc_create_blob2(status, &m_db, &tr, &blob, &id, 0, nullptr))
            return fail("Unable to write BLOB", status);
        // Segments are at most 32 768 bytes, within the unsigned short length the client takes.
        // Example: 70 000 bytes go as 32 768, 32 768 and 4 464; an empty array makes a blob with
        // no segments.
        constexpr qsizetype kChunk = 32768;
        for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
            const auto length = static_cast<unsigned short>(qMin(kChunk, bytes.size() - at));
            if (isc_put_segment(status, &blob, length, bytes.constData() + at)) {
                ISC_STATUS_ARRAY ignored;
                // The half-written blob is cancelled, so it is not left in the transaction.
                isc_cancel_blob(ignored, &blob);
                return fail("Unable to write BLOB", status);
            }
        }
        if (isc_close_blob(status, &blob))
            return fail("Unable to write BLOB", status);
        // The id goes into the parameter only after the blob is closed.
        std::memcpy(v.sqldata, &id, sizeof id);
        return true;
    }

    bool readBlob(const ISC_QUAD& blobId, QVariant* out)
    {
        ISC_STATUS_ARRAY status;
        // The blob is read in whatever transaction is current when the row is fetched.
        isc_tr_handle tr = m_shared->tr;
        isc_blob_handle blob = 0;
        ISC_QUAD id = blobId;
        if (isc_open_blob2(status, &m_db, &tr, &blob, &id, 0, nullptr))
            return fail("Unable to open BLOB", status);
        QByteArray bytes;
        char chunk[32768];
        for (;;) {
            unsigned short length = 0;
            const ISC_STATUS r = isc_get_segment(status, &blob, &length, sizeof chunk, chunk);
            if (r == isc_segstr_eof)
                break;
            // isc_segment means the segment was longer than the buffer and the rest follows in the
            // next call; its bytes are kept like those of a full segment.
            if (r != 0 && r != isc_segment) {
                ISC_STATUS_ARRAY ignored;
                isc_close_blob(ignored, &blob);
                return fail("Unable to read BLOB", status);
            }
            bytes.append(chunk, length);
        }
        ISC_STATUS_ARRAY ignored;
        // A failed close is ignored, since all bytes were already read.
        isc_close_blob(ignored, &blob);
        *out = bytes;
        return true;
    }

    // The fetched row's values, as the driver gives them.
    bool readRow()
    {
        const int n = m_out.count();
        m_row.assign(n, QVariant());
        for (int i = 0; i < n; ++i) {
            const XSQLVAR& v = m_out.da()->sqlvar[i];
            const char* buf = v.sqldata;
            const double scale = std::pow(10.0, v.sqlscale);
            QVariant& out = m_row[i];
            // A NULL column becomes a null QVariant of the column's type rather than an invalid
            // one.
            if ((v.sqltype & 1) && *v.sqlind) {
                out = QVariant(columnType(v));
                continue;
            }
            switch (v.sqltype & ~1) {
            case SQL_VARYING: {
                const auto length = columnValue<short>(buf);
                out = QString::fromUtf8(buf + sizeof length, length);
                break;
            }
            case SQL_TEXT:
                // CHAR values keep the spaces that pad them to the column length.
                out = QString::fromUtf8(buf, v.sqllen);
                break;
            case SQL_INT64: {
                const auto n64 = columnValue<qint64>(buf);
                // Scaled integers are multiplied by 10^scale: 1235 with scale -2 reads as 12.35.
                out = v.sqlscale < 0 ? QVariant(double(n64) * scale) : QVariant(n64);
                break;
            }
            case SQL_LONG: {
                const auto n32 = columnValue<qint32>(buf);
                out = v.sqlscale < 0 ? QVariant(double(n32) * scale) : QVariant(int(n32));
                break;
            }
            case SQL_SHORT: {
                const auto n16 = columnValue<short>(buf);
                out = v.sqlscale < 0 ? QVariant(double(n16) * scale) : QVariant(int(n16));
                break;
            }
            case SQL_FLOAT:
                out = double(columnValue<float>(buf));
                break;
            case SQL_DOUBLE:
                out = columnValue<double>(buf);
                break;
            case SQL_TIMESTAMP: {
                const auto ts = columnValue<ISC_TIMESTAMP>(buf);
                out = QDateTime(fromIscDate(ts.timestamp_date), fromIscTime(ts.timestamp_time));
                break;
            }
            case SQL_TYPE_TIME:
                out = fromIscTime(columnValue<ISC_TIME>(buf));
                break;
            case SQL_TYPE_DATE:
                out = fromIscDate(columnValue<ISC_DATE>(buf));
                break;
            case SQL_BLOB: {
                if (!readBlob(columnValue<ISC_QUAD>(buf), &out))
                    return false;
                break;
            }
            case SQL_BOOLEAN:
                out = bool(*reinterpret_cast<const FB_BOOLEAN*>(buf));
                break;
            default:
                // A column of an unknown type stays an invalid QVariant.
                break;
            }
        }
        return true;
    }

    isc_db_handle m_db;
    std::shared_ptr<Shared> m_shared;
    // 0 while nothing is prepared, and exec refuses to run then.
    isc_stmt_handle m_statement = 0;
    // The statement kind statementType reported at prepare.
    int m_type = 0;
    Descriptor m_in, m_out;
    // True while a select's cursor may still give rows.
    bool m_cursorOpen = false;
    // True while a procedure's output row has not been fetched yet.
    bool m_singletonRow = false;
    // The values of the last fetched row, replaced by each fetch.
    std::vector<QVariant> m_row;
};

} // namespace

// Qt's Firebird driver hands out its attachment handle.
unsigned int DriverAttachment(const QSqlDatabase& db)
{
    // A closed connection is refused before its driver handle is read.
    ThrowIfClosed(db, QString());
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    isc_db_handle handle = 0;
    // A missing driver handle, or one of any other size, is refused.
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof handle))
        throw DatabaseError("A conexão não dá acesso ao banco de dados para uma transação de espera limitada.");
    std::memcpy(&handle, h.constData(), sizeof handle);
    // A zero handle means the driver holds no attachment.
    if (handle == 0)
        throw DatabaseError("Connection lost to database");
    return handle;
}

BoundedWaitTransaction::BoundedWaitTransaction(int lockWaitSeconds, QSqlDatabase db)
    : m_connection(std::move(db)), m_shared(std::make_shared<Shared>())
{
    // If either step throws, no transaction was started, so none is left to end.
    m_db = DriverAttachment(m_connection);
    begin(lockWaitSeconds);
}

BoundedWaitTransaction::BoundedWaitTransaction(const LockWaitBudget& budget, QSqlDatabase db)
    : m_budget(std::make_unique<LockWaitBudget>(budget)), m_connection(std::move(db)),
      m_shared(std::make_shared<Shared>())
{
    // The clock starts before anything else, so a failed start is still charged to the budget.
    m_lasted.start();
    try {
        m_db = DriverAttachment(m_connection);
        // The lock wait is whatever the budget has left.
        begin(budget.secondsLeft());
    } catch (...) {
        // A throwing constructor never reaches the destructor, so the time spent is charged here
        // before rethrowing.
        m_budget->spend(m_lasted.elapsed());
        throw;
    }
}

void BoundedWaitTransaction::begin(int lockWaitSeconds)
{
    // Copied because isc_start_transaction takes the handle by address.
    isc_db_handle attachment = m_db;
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
    // A failure throws before m_shared->tr is set, so the handle stays 0.
    if (isc_start_transaction(status, &tr, 1, &attachment, tpbLength, tpb))
        throw DatabaseError(QString("Erro no banco de dados: %1\nSET TRANSACTION").arg(statusText(status)));
    m_shared->tr = tr;
}

void BoundedWaitTransaction::rollback()
{
    // The failure time is cleared even when the transaction has already ended.
    m_shared->failureMs = 0;
    if (m_shared->tr == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = m_shared->tr;
    // The shared handle is cleared before the call, so even a failed rollback leaves the
    // transaction counted as ended; rollback errors are not reported.
    m_shared->tr = 0;
    isc_rollback_transaction(status, &tr);
}

BoundedWaitTransaction::~BoundedWaitTransaction()
{
    // The cached statement is freed before the transaction ends.
    m_last.reset();
    rollback();
    if (m_budget)
        m_budget->spend(m_lasted.elapsed());
}

void BoundedWaitTransaction::restart(int lockWaitSeconds)
{
    // Queries made before the restart read the new handle from Shared and run in the new
    // transaction.
    rollback();
    begin(lockWaitSeconds);
}

QSqlQuery BoundedWaitTransaction::query()
{
    // Each query shares the Shared record, so it can outlive the transaction and then refuses to
    // run.
    return QSqlQuery(new TransactionResult(m_connection.driver(), m_db, m_shared));
}

unsigned int BoundedWaitTransaction::handle() const
{
    return m_shared->tr;
}

qint64 BoundedWaitTransaction::lastFailureMs() const
{
    return m_shared->failureMs;
}

int BoundedWaitTransaction::exec(const QString& sql, const QVariantList& params)
{
    if (m_shared->tr == 0)
        throw DatabaseError("Transação já encerrada:\n" + sql);
    // The last statement stays prepared and is reused while the same SQL text comes back; any
    // other text drops it and prepares afresh.
    if (!m_last || m_lastText != sql) {
        m_last.reset();
        auto q = std::make_unique<QSqlQuery>(query());
        if (!q->prepare(sql))
            throw DatabaseError(QString("Erro no comando SQL: %1\n%2").arg(q->lastError().text(), sql));
        m_last = std::move(q);
        m_lastText = sql;
    }
    // Values bind by position, starting at 0.
    for (int i = 0; i < int(params.size()); ++i)
        m_last->bindValue(i, params[i]);
    if (!m_last->exec())
        throw DatabaseError(QString("Erro no banco de dados: %1\n%2").arg(m_last->lastError().text(), sql),
                            IsLockConflict(m_last->lastError()));
    // An unknown count (-1) is returned as 0.
    return qMax(m_last->numRowsAffected(), 0);
}

void BoundedWaitTransaction::commit()
{
    // Committing an ended transaction does nothing.
    if (m_shared->tr == 0)
        return;
    m_shared->failureMs = 0;
    // The cached statement is dropped before the transaction ends.
    m_last.reset();
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = m_shared->tr;
    if (isc_commit_transaction(status, &tr)) {
        const QString why = statusText(status);
        ISC_STATUS_ARRAY ignored;
        // After a failed commit the transaction is rolled back and counted as ended, so nothing of
        // it stays open; whether it was a lock conflict is judged from the message text alone.
        isc_rollback_transaction(ignored, &tr);
        m_shared->tr = 0;
        const QString text = "Não foi possível gravar a transação: " + why;
        throw DatabaseError(text, IsLockConflict(QSqlError(QString(), why)));
    }
    m_shared->tr = 0;
}
