#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <vector>

class Dataset;
struct BalanceteRow;

namespace report {

// The rows a detail band prints, one band per row, in the source's order.
// Field names are compared without regard to case.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // An invalid QVariant for a field the source does not have.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// One row of a source as band elements and hooks see it. An invalid Row (no source) stands
// for "no current row": every value is empty.
class Row {
public:
    Row() = default;
    Row(const RowSource* source, int index) : m_src(source), m_index(index) {}

    bool valid() const { return m_src && m_index >= 0 && m_index < m_src->rowCount(); }
    int index() const { return m_index; }
    const RowSource* source() const { return m_src; }

    QVariant value(const QString& field) const;
    QString text(const QString& field) const;  // "" for null
    double num(const QString& field) const;    // 0 for null or not a number
    int integer(const QString& field) const;   // 0 for null or not a number
    QDate date(const QString& field) const;    // invalid for null

private:
    const RowSource* m_src = nullptr;
    int m_index = -1;
};

// Rows kept in memory: a staging table filled by a window, or any list of values.
//   auto rows = std::make_shared<report::TableRows>(QStringList{"CAIXA", "DATA", "F1"});
//   rows->addRow({12, QDate(2026, 3, 1), 52.0});
class TableRows : public RowSource {
public:
    explicit TableRows(QStringList columns = {});
    const QStringList& columns() const { return m_columns; }
    void addColumn(const QString& name);      // existing rows get a null value
    void addRow(const QVariantList& values);  // in column order; missing values are null
    void setValue(int row, const QString& field, const QVariant& v);
    void clear() { m_rows.clear(); }

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;

protected:
    int columnIndex(const QString& name) const;
    QStringList m_columns;  // upper case
    std::vector<QVector<QVariant>> m_rows;
};

// The rows of a query, read once with every value bound (ExecSql). Throws DatabaseError.
//   auto rows = std::make_shared<report::QueryRows>(
//       "SELECT NOTA, DATA, CLIENTE, VALOR FROM FATURA WHERE CAIXA = ? ORDER BY NOTA", {n});
class QueryRows : public TableRows {
public:
    QueryRows(const QString& sql, const QVariantList& params = {});
    QueryRows(const QString& sql, const QVariantList& params, QSqlDatabase db);
};

// The rows of a table dataset as it stands (its filter and order), calculated fields
// included. The dataset must stay open while the layout prints; it is not moved.
class DatasetRows : public RowSource {
public:
    explicit DatasetRows(const Dataset& dataset) : m_ds(dataset) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    const Dataset& m_ds;
};

// The staging table Tabela->TabBalancete (fields by their names: "Duplicata", "Codigo",
// "Cliente", "Emissao", "Vencimento", "baixa", "Valor", "Juros", "Custo", "Ent", "Sai",
// "Saida", "Entrada", "DATA", "Historico", "Anterior", "Nome", "Classe", "Unidade",
// "Tipo", "Minimo"). An empty date is null. The vector must outlive the print.
class BalanceteRows : public RowSource {
public:
    explicit BalanceteRows(const std::vector<BalanceteRow>& rows) : m_rows(rows) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    const std::vector<BalanceteRow>& m_rows;
};

}  // namespace report
