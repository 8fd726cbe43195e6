#include "core/data/DatasetModel.h"

#include "core/data/Dataset.h"

QVariant GridCellAlignment(const QVariant& value)
{
    const int t = value.typeId();
    if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong ||
        t == QMetaType::Short)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

DatasetModel::DatasetModel(Dataset& ds, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_ds(ds), m_columns(std::move(columns))
{
    m_listener = m_ds.addListener([this] { reload(); });
}

DatasetModel::~DatasetModel()
{
    m_ds.removeListener(m_listener);
}

void DatasetModel::reload()
{
    beginResetModel();
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_ds.recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& f = m_columns[index.column()].field;
    if (role == Qt::DisplayRole)
        return m_ds.displayText(index.row(), f);
    // A masked amount stands right even when it holds a mark instead of a number.
    if (role == Qt::TextAlignmentRole)
        return m_ds.displayMask(f).isEmpty() ? GridCellAlignment(m_ds.value(index.row(), f))
                                             : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, o, role);
}
