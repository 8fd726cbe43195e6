#include "core/data/Dataset.h"

#include "core/data/BoundedWrite.h"
#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

#include <QRegularExpression>
#include <QSqlField>

namespace {

DatabaseError missingColumn(const QString& name, const QString& table)
{
    return DatabaseError(QString("Campo %1 não encontrado em %2").arg(name, table));
}

}

namespace {
void requireIdentifier(const QString& name)
{
    static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_$]*$");
    if (!ident.match(name).hasMatch())
        throw DatabaseError("Nome de tabela ou campo inválido: " + name);
}
}

Dataset::Dataset(QString table, QString generator, QString orderBy, QString generatorTable)
    : m_table(std::move(table)), m_generator(std::move(generator)), m_orderBy(std::move(orderBy)),
      m_generatorTable(std::move(generatorTable))
{
    // The names end up in SQL text: only plain identifiers written by the program.
    requireIdentifier(m_table);
    if (!m_generator.isEmpty())
        requireIdentifier(m_generator);
}

QSqlDatabase Dataset::database() const
{
    return m_useAppDb ? AppDatabase() : m_db;
}

void Dataset::setFilter(const QString& column, const QVariant& value)
{
    requireIdentifier(column);
    setFilterCondition(column + " = ?", {value});
}

void Dataset::setFilterCondition(const QString& condition, const QVariantList& params)
{
    m_condition = condition;
    m_params = params;
}

void Dataset::clearFilter()
{
    m_condition.clear();
    m_params.clear();
}

void Dataset::addCalculatedField(const QString& name, Calc fn)
{
    const QString key = name.toUpper();
    if (!m_calcs.count(key))
        m_calcOrder << name;
    m_calcs[key] = std::move(fn);
}

void Dataset::setDisplayMask(const QString& field, const QString& mask)
{
    m_masks[field.toUpper()] = mask;
}

QString Dataset::displayMask(const QString& field) const
{
    auto it = m_masks.find(field.toUpper());
    return it == m_masks.end() ? QString() : it->second;
}

QString Dataset::selectSql(const QString& what) const
{
    QString sql = "SELECT " + what + " FROM " + m_table;
    if (!m_condition.isEmpty())
        sql += " WHERE " + m_condition;
    if (!m_orderBy.isEmpty())
        sql += " ORDER BY " + m_orderBy;
    return sql;
}

void Dataset::load()
{
    QSqlQuery q = ExecSql(selectSql("*"), m_params, database());
    m_columns.clear();
    m_rows.clear();
    ReadAllRows(q, m_columns, m_rows);
}

void Dataset::open()
{
    if (isOpen())
        return;
    load();
    m_state = State::Browse;
    setCurrent(m_rows.empty() ? -1 : 0);
    notify();
}

void Dataset::close()
{
    m_rows.clear();
    m_state = State::Inactive;
    m_cur = -1;
    m_eof = m_bof = true;
    notify();
}

void Dataset::refresh()
{
    if (!isOpen()) {
        open();
        return;
    }
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    const QVariant id = hasField("ID") && m_cur >= 0 ? field("ID") : QVariant();
    load();
    int row = m_rows.empty() ? -1 : 0;
    if (id.isValid()) {
        const int idx = columnIndex("ID");
        for (int i = 0; i < recordCount(); ++i)
            if (m_rows[i][idx] == id) {
                row = i;
                break;
            }
    }
    setCurrent(row);
    notify();
}

void Dataset::setCurrent(int row)
{
    m_cur = row;
    m_bof = m_eof = m_rows.empty();
}

void Dataset::first()
{
    setCurrent(m_rows.empty() ? -1 : 0);
}

void Dataset::last()
{
    setCurrent(m_rows.empty() ? -1 : recordCount() - 1);
}

void Dataset::next()
{
    if (m_rows.empty() || m_cur >= recordCount() - 1) {
        m_eof = true;
        return;
    }
    ++m_cur;
    m_bof = false;
}

void Dataset::prior()
{
    if (m_rows.empty() || m_cur <= 0) {
        m_bof = true;
        return;
    }
    --m_cur;
    m_eof = false;
}

void Dataset::moveTo(int row)
{
    if (row >= 0 && row < recordCount())
        setCurrent(row);
}

QStringList Dataset::fieldNames() const
{
    return m_columns + m_calcOrder;
}

int Dataset::columnIndex(const QString& name) const
{
    return m_columns.indexOf(name.toUpper());
}

int Dataset::requiredColumn(const QString& name) const
{
    const int idx = columnIndex(name);
    if (idx < 0)
        throw missingColumn(name, m_table);
    return idx;
}

void Dataset::openAndPost()
{
    if (!isOpen())
        open();
    if (m_state == State::Insert || m_state == State::Edit)
        post();
}

bool Dataset::hasField(const QString& name) const
{
    return columnIndex(name) >= 0 || m_calcs.count(name.toUpper());
}

QVariant Dataset::value(int row, const QString& name) const
{
    if (row < 0 || row >= recordCount())
        return QVariant();
    const int idx = columnIndex(name);
    if (idx >= 0)
        return m_rows[row][idx];
    auto it = m_calcs.find(name.toUpper());
    if (it != m_calcs.end())
        return it->second(*this, row);
    throw missingColumn(name, m_table);
}

QString Dataset::text(const QString& name) const
{
    const QVariant v = field(name);
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

int Dataset::asInt(const QString& name) const
{
    return field(name).toInt();
}

double Dataset::asDouble(const QString& name) const
{
    return field(name).toDouble();
}

QString Dataset::displayText(int row, const QString& name) const
{
    const QVariant v = value(row, name);
    if (v.isNull())
        return QString();
    const QString mask = displayMask(name);
    // A text where a number is expected (the mark of an amount beyond the range) is shown as
    // it is: through the mask it would read as 0,00.
    bool number = false;
    const double d = mask.isEmpty() ? 0 : v.toDouble(&number);
    if (number)
        return FormatFloat(mask, d);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString("dd/MM/yy");
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString("dd/MM/yy");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatNumberForEdit(v.toDouble());
    default:
        return v.toString();
    }
}

void Dataset::setField(const QString& name, const QVariant& v)
{
    if (m_state == State::Browse)
        edit();
    if (m_state != State::Insert && m_state != State::Edit)
        throw DatabaseError("O conjunto " + m_table + " não está aberto para edição");
    m_rows[m_cur][requiredColumn(name)] = v;
}

void Dataset::insert()
{
    openAndPost();
    QVector<QVariant> row(m_columns.size());
    // The number is taken now, so a cancelled insert loses it, as the system always did.
    if (!m_generator.isEmpty() && columnIndex("ID") >= 0)
        row[columnIndex("ID")] = NextGeneratorId(m_generator, m_generatorTable, database());
    m_rows.push_back(row);
    m_editRow = recordCount() - 1;
    setCurrent(m_editRow);
    m_state = State::Insert;
}

void Dataset::edit()
{
    if (m_state == State::Insert || m_state == State::Edit)
        return;
    if (m_cur < 0)
        throw DatabaseError("Nenhum registro para alterar em " + m_table);
    m_editBackup = m_rows[m_cur];
    m_editRow = m_cur;
    m_state = State::Edit;
}

QString Dataset::heldRowText()
{
    return HeldElsewhereText(QStringLiteral("este registro"));
}

void Dataset::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    const QVector<QVariant>& row = m_rows[m_editRow];
    const int idIdx = columnIndex("ID");
    QVariantList params;
    QString sql;
    if (m_state == State::Insert) {
        QStringList cols, marks;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (row[i].isNull())
                continue;
            cols << m_columns[i];
            marks << "?";
            params << row[i];
        }
        if (cols.isEmpty())
            sql = "INSERT INTO " + m_table + " DEFAULT VALUES";
        else
            sql = "INSERT INTO " + m_table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    } else {
        QStringList sets;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (i == idIdx)
                continue;
            if (row[i] == m_editBackup[i] && row[i].isNull() == m_editBackup[i].isNull())
                continue;
            sets << m_columns[i] + " = ?";
            params << row[i];
        }
        if (sets.isEmpty()) {
            m_state = State::Browse;
            return;
        }
        sql = "UPDATE " + m_table + " SET " + sets.join(", ");
        if (idIdx >= 0) {
            sql += " WHERE ID = ?";
            params << m_editBackup[idIdx];
        }
    }
    // The row may be one other workstations write too (the company's, a client's): a row one
    // of them holds is waited for a few seconds at most.
    RunBoundedWrite([&] { ExecSql(sql, params, database()); }, heldRowText(), database());
    m_state = State::Browse;
    notify();
}

void Dataset::cancel()
{
    if (m_state == State::Insert) {
        m_rows.erase(m_rows.begin() + m_editRow);
        setCurrent(m_rows.empty() ? -1 : std::min(m_editRow, recordCount() - 1));
    } else if (m_state == State::Edit) {
        m_rows[m_editRow] = m_editBackup;
    }
    if (isOpen())
        m_state = State::Browse;
}

void Dataset::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_cur < 0)
        return;
    const int idIdx = columnIndex("ID");
    if (idIdx < 0)
        throw DatabaseError("A tabela " + m_table + " não permite excluir registros");
    // The table's name is the dataset's constant one; the row's id is bound.
    const QVariant id = m_rows[m_cur][idIdx];
    RunBoundedWrite([&] { ExecSql("DELETE FROM " + m_table + " WHERE ID = ?", {id}, database()); }, heldRowText(),
                    database());
    m_rows.erase(m_rows.begin() + m_cur);
    setCurrent(m_rows.empty() ? -1 : std::min(m_cur, recordCount() - 1));
    notify();
}

bool Dataset::locate(const QString& column, const QVariant& value)
{
    openAndPost();
    const int col = requiredColumn(column);
    const int idIdx = columnIndex("ID");
    if (idIdx < 0) {
        for (int i = 0; i < recordCount(); ++i)
            if (m_rows[i][col].toString() == value.toString()) {
                setCurrent(i);
                return true;
            }
        return false;
    }
    QString sql = "SELECT FIRST 1 ID FROM " + m_table + " WHERE ";
    QVariantList params = m_params;
    if (!m_condition.isEmpty())
        sql += "(" + m_condition + ") AND ";
    sql += m_columns[col] + " = ?";
    params << value;
    if (!m_orderBy.isEmpty())
        sql += " ORDER BY " + m_orderBy;
    const QVariant id = ScalarSql(sql, params, database());
    if (!id.isValid())
        return false;
    for (int i = 0; i < recordCount(); ++i)
        if (m_rows[i][idIdx] == id) {
            setCurrent(i);
            return true;
        }
    // Written by another workstation after this dataset was opened.
    refresh();
    for (int i = 0; i < recordCount(); ++i)
        if (m_rows[i][idIdx] == id) {
            setCurrent(i);
            return true;
        }
    return false;
}

int Dataset::addListener(Listener l)
{
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(l));
    return id;
}

void Dataset::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Dataset::notify()
{
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_listeners;
    for (const auto& entry : listeners)
        entry.second();
}
