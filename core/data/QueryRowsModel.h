#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QString>

class QueryRows;

// Read-only grid model over QueryRows: one column per listed field, texts as the rows show
// them. The grid asks for more rows as it scrolls, so only what is seen is read.
class QueryRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };
    QueryRowsModel(QueryRows& rows, QList<Column> columns, QObject* parent = nullptr);
    ~QueryRowsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The rows shown; null once they are gone (their owner destroyed before the grid).
    QueryRows* rows() const { return m_rows; }
    const QList<Column>& columns() const { return m_columns; }

    static constexpr int FetchBatch = 64;

signals:
    // Reading more rows failed; the rows read before stay on screen.
    void fetchFailed(const QString& error);

private:
    QueryRows* m_rows;
    QList<Column> m_columns;
    int m_shown = 0; // rows the views know of
};
