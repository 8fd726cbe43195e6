#pragma once
#include "core/data/Sql.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

// The read-only rows of one query, fetched from the open cursor as they are needed: a
// search over a large table shows its first screen without reading every match. The SQL
// comes from the program's constants; every value is bound.
class QueryRows {
public:
    enum class Change { Reset, Appended, Gone }; // Gone: the rows are being destroyed
    using Observer = std::function<void(Change, int first, int last)>;

    QueryRows() = default;
    QueryRows(const QueryRows&) = delete;
    QueryRows& operator=(const QueryRows&) = delete;
    ~QueryRows();

    // Runs sql and reads its first `initialRows` rows (all when 0 or less).
    // Throws DatabaseError; the rows are then empty.
    void open(const QString& sql, const QVariantList& params = {}, int initialRows = 0,
              QSqlDatabase db = AppDatabase());
    void close();
    bool isOpen() const { return m_open; }

    // Rows read so far.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // True while the cursor may hold more rows.
    bool canFetchMore() const { return m_cursor != nullptr; }
    // Reads up to n more rows; returns how many were read.
    int fetchMore(int n);
    void fetchAll();

    QStringList columns() const { return m_columns; }
    int columnIndex(const QString& name) const; // -1 when absent
    QVariant value(int row, const QString& column) const;
    // The value as the program shows a code: integers without decimals, null as "".
    QString text(int row, const QString& column) const;
    // The text a grid shows: dates "dd/mm/yy", numbers through their mask.
    QString displayText(int row, const QString& column) const;
    void setDisplayMask(const QString& column, const QString& mask);

    // First row (fetching as needed) whose column equals value; -1 when none.
    int find(const QString& column, const QVariant& value);

    // One observer (the grid model) hears of resets and appended rows.
    void setObserver(Observer o) { m_observer = std::move(o); }

private:
    int fetchMoreSilently(int n); // n < 0: all
    void notify(Change c, int first, int last);

    std::unique_ptr<QSqlQuery> m_cursor;
    bool m_open = false;
    QStringList m_columns;
    QHash<QString, int> m_index;
    QHash<QString, QString> m_masks;
    std::vector<QVector<QVariant>> m_rows;
    Observer m_observer;
};
