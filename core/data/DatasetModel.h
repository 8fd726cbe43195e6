#pragma once
#include <QAbstractTableModel>
#include <QStringList>

class Dataset;

// The alignment of a grid cell showing the value: numbers to the right; anything else gets
// no alignment of its own (an invalid QVariant).
QVariant GridCellAlignment(const QVariant& value);

// Read-only grid model over a Dataset: one column per listed field, texts through the
// dataset's display masks. It follows the dataset's opens, posts and deletes.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };
    DatasetModel(Dataset& ds, QList<Column> columns, QObject* parent = nullptr);
    ~DatasetModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reload();
    Dataset& dataset() { return m_ds; }

private:
    Dataset& m_ds;
    QList<Column> m_columns;
    int m_listener = 0;
};
