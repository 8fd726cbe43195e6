#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <vector>

// A table dataset: the rows of one table (optionally filtered in the database, with the
// value bound), a current row, and inserts / edits / deletes written to the database at
// once. New rows take their ID from the table's generator when one is named. Table and
// column names come from constants of the program, never from typed text.
class Dataset {
public:
    enum class State { Inactive, Browse, Insert, Edit };
    using Calc = std::function<QVariant(const Dataset&, int row)>;
    using Listener = std::function<void()>;

    Dataset(QString table, QString generator = {}, QString orderBy = {}, QString generatorTable = "GeraID");
    virtual ~Dataset() = default;

    const QString& tableName() const { return m_table; }
    const QString& generator() const { return m_generator; }
    void setDatabase(QSqlDatabase db) { m_db = db; m_useAppDb = false; }
    QSqlDatabase database() const;

    // Order and filter take effect at the next open() or refresh().
    void setOrderBy(const QString& columns) { m_orderBy = columns; }
    // "column = value", the value bound.
    void setFilter(const QString& column, const QVariant& value);
    // A condition written by the program with "?" for each bound value.
    void setFilterCondition(const QString& condition, const QVariantList& params);
    void clearFilter();
    bool filtered() const { return !m_condition.isEmpty(); }

    // Display fields computed from the row; they never move another dataset.
    void addCalculatedField(const QString& name, Calc fn);
    // "FormatFloat"-style mask used by displayText (for example "0.00").
    void setDisplayMask(const QString& field, const QString& mask);
    QString displayMask(const QString& field) const;

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    // Reads the rows again, keeping the current row by ID when it is still there.
    void refresh();

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int recNo() const { return m_cur; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);

    QStringList fieldNames() const;     // table columns then display fields
    QStringList columnNames() const { return m_columns; }
    bool hasField(const QString& name) const;

    QVariant field(const QString& name) const { return value(m_cur, name); }
    QVariant value(int row, const QString& name) const;
    QString text(const QString& name) const;
    int asInt(const QString& name) const;
    double asDouble(const QString& name) const;
    QString displayText(int row, const QString& name) const;
    // Sets a column of the current row; a browsing dataset goes into edit first.
    void setField(const QString& name, const QVariant& v);

    void insert();   // new row with its ID taken from the generator now
    void append() { insert(); }
    void edit();
    // Writes the row (INSERT or UPDATE by ID); throws DatabaseError. A row another workstation
    // holds is waited for a few seconds at most, then RowHeldError with heldRowText().
    void post();
    void cancel();
    void remove();   // deletes the current row in the database, waiting as post() does
    State state() const { return m_state; }

    // Moves to the first row, in the dataset's order, whose column equals value; the
    // search runs in the database with the value bound. False when none.
    bool locate(const QString& column, const QVariant& value);

    // Called after opens, closes, refreshes, posts and deletes. The returned number removes
    // the listener again: a window's grid on a shared dataset must stop listening when the
    // window goes, since the dataset outlives it.
    int addListener(Listener l);
    void removeListener(int id);

    // What a write given up for a held row says: the rows of a plain dataset are named by
    // nothing more particular.
    static QString heldRowText();

protected:
    void notify();

private:
    int columnIndex(const QString& name) const;
    // The column's index; a column the table lacks throws DatabaseError.
    int requiredColumn(const QString& name) const;
    // Opens the dataset when closed and posts a pending insert or edit.
    void openAndPost();
    QString selectSql(const QString& what) const;
    void load();
    void setCurrent(int row);

    QString m_table, m_generator, m_orderBy, m_generatorTable;
    QSqlDatabase m_db;
    bool m_useAppDb = true;
    QString m_condition;
    QVariantList m_params;
    QStringList m_columns;                       // upper case, in table order
    std::vector<QVector<QVariant>> m_rows;
    std::map<QString, Calc> m_calcs;             // keyed by upper-case name
    QStringList m_calcOrder;
    std::map<QString, QString> m_masks;
    int m_cur = -1;
    bool m_eof = true, m_bof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_editBackup;
    int m_editRow = -1;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListenerId = 1;
};
