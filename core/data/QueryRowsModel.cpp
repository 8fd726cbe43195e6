#include "core/data/QueryRowsModel.h"

#include "core/data/DatasetModel.h"
#include "core/data/QueryRows.h"

QueryRowsModel::QueryRowsModel(QueryRows& rows, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_rows(&rows), m_columns(std::move(columns)), m_shown(rows.rowCount())
{
    m_rows->setObserver([this](QueryRows::Change c, int first, int last) {
        if (c == QueryRows::Change::Gone) {
            beginResetModel();
            m_rows = nullptr;
            m_shown = 0;
            endResetModel();
        } else if (c == QueryRows::Change::Reset) {
            beginResetModel();
            m_shown = m_rows->rowCount();
            endResetModel();
        } else if (last >= first) {
            beginInsertRows({}, first, last);
            m_shown = last + 1;
            endInsertRows();
        }
    });
}

QueryRowsModel::~QueryRowsModel()
{
    if (m_rows)
        m_rows->setObserver(nullptr);
}

int QueryRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant QueryRowsModel::data(const QModelIndex& index, int role) const
{
    if (!m_rows || !index.isValid() || index.row() >= m_shown)
        return {};
    const QString& f = m_columns[index.column()].field;
    if (role == Qt::DisplayRole)
        return m_rows->displayText(index.row(), f);
    if (role == Qt::TextAlignmentRole)
        return GridCellAlignment(m_rows->value(index.row(), f));
    return {};
}

QVariant QueryRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, o, role);
}

bool QueryRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return m_rows && !parent.isValid() && m_rows->canFetchMore();
}

void QueryRowsModel::fetchMore(const QModelIndex& parent)
{
    if (!m_rows || parent.isValid())
        return;
    try {
        m_rows->fetchMore(FetchBatch); // the observer announces the new rows
    } catch (const DatabaseError& e) {
        emit fetchFailed(e.text());
    }
}
