#include "core/data/QueryRows.h"

#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>

QueryRows::~QueryRows()
{
    notify(Change::Gone, 0, -1);
    m_observer = nullptr;
    close();
}

void QueryRows::open(const QString& sql, const QVariantList& params, int initialRows, QSqlDatabase db)
{
    close();
    try {
        m_cursor = std::make_unique<QSqlQuery>(ExecSql(sql, params, db));
    } catch (...) {
        notify(Change::Reset, 0, -1);
        throw;
    }
    m_open = true;
    const QSqlRecord rec = m_cursor->record();
    for (int i = 0; i < rec.count(); ++i) {
        m_columns << rec.fieldName(i).toUpper();
        m_index.insert(m_columns.last(), i);
    }
    if (initialRows > 0)
        fetchMoreSilently(initialRows);
    else
        fetchMoreSilently(-1);
    notify(Change::Reset, 0, -1);
}

void QueryRows::close()
{
    const bool had = m_open || !m_rows.empty();
    if (m_cursor) {
        m_cursor->finish();
        m_cursor.reset();
    }
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_index.clear();
    if (had)
        notify(Change::Reset, 0, -1);
}

int QueryRows::fetchMoreSilently(int n)
{
    if (!m_cursor)
        return 0;
    const int cols = m_columns.size();
    int read = 0;
    while (n < 0 || read < n) {
        if (!m_cursor->next()) {
            const QSqlError e = m_cursor->lastError();
            m_cursor->finish();
            m_cursor.reset();
            if (e.isValid())
                throw DatabaseError("Erro no banco de dados: " + e.text());
            break;
        }
        QVector<QVariant> row(cols);
        for (int i = 0; i < cols; ++i)
            row[i] = m_cursor->value(i);
        m_rows.push_back(std::move(row));
        ++read;
    }
    return read;
}

int QueryRows::fetchMore(int n)
{
    const int before = rowCount();
    const int read = fetchMoreSilently(n);
    if (read > 0)
        notify(Change::Appended, before, before + read - 1);
    return read;
}

void QueryRows::fetchAll()
{
    const int before = rowCount();
    const int read = fetchMoreSilently(-1);
    if (read > 0)
        notify(Change::Appended, before, before + read - 1);
}

int QueryRows::columnIndex(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

QVariant QueryRows::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return m_rows[static_cast<size_t>(row)][c];
}

QString QueryRows::text(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return {};
    return v.toString();
}

QString QueryRows::displayText(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return FormatDate(v.toDate());
    case QMetaType::QDateTime:
        return FormatDate(v.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString mask = m_masks.value(column.toUpper());
        return FormatFloat(mask, v.toDouble());
    }
    default:
        return v.toString();
    }
}

void QueryRows::setDisplayMask(const QString& column, const QString& mask)
{
    m_masks.insert(column.toUpper(), mask);
}

int QueryRows::find(const QString& column, const QVariant& value)
{
    const int c = columnIndex(column);
    if (c < 0)
        return -1;
    for (int row = 0;; ++row) {
        if (row >= rowCount() && fetchMore(256) == 0)
            return -1;
        if (m_rows[static_cast<size_t>(row)][c] == value)
            return row;
    }
}

void QueryRows::notify(Change c, int first, int last)
{
    if (m_observer)
        m_observer(c, first, last);
}
