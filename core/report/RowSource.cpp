#include "core/report/RowSource.h"

#include "core/data/Dataset.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"


namespace report {

QVariant Row::value(const QString& field) const
{
    return valid() ? m_src->value(m_index, field) : QVariant();
}

QString Row::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

double Row::num(const QString& field) const
{
    const QVariant v = value(field);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

int Row::integer(const QString& field) const
{
    const QVariant v = value(field);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? static_cast<int>(d) : 0;
}

QDate Row::date(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

TableRows::TableRows(QStringList columns)
{
    for (const QString& c : columns)
        m_columns << c.toUpper();
}

int TableRows::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TableRows::addColumn(const QString& name)
{
    if (columnIndex(name) >= 0)
        return;
    m_columns << name.toUpper();
    for (auto& r : m_rows)
        r.append(QVariant());
}

void TableRows::addRow(const QVariantList& values)
{
    QVector<QVariant> row(m_columns.size());
    for (int i = 0; i < m_columns.size() && i < values.size(); ++i)
        row[i] = values[i];
    m_rows.push_back(std::move(row));
}

void TableRows::setValue(int row, const QString& field, const QVariant& v)
{
    const int c = columnIndex(field);
    if (row < 0 || row >= rowCount() || c < 0)
        return;
    m_rows[static_cast<size_t>(row)][c] = v;
}

QVariant TableRows::value(int row, const QString& field) const
{
    const int c = columnIndex(field);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return m_rows[static_cast<size_t>(row)][c];
}

QueryRows::QueryRows(const QString& sql, const QVariantList& params) : QueryRows(sql, params, AppDatabase()) {}

QueryRows::QueryRows(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    QSqlQuery q = ExecSql(sql, params, db);
    q.setForwardOnly(true);
    ReadAllRows(q, m_columns, m_rows);
}

int DatasetRows::rowCount() const
{
    return m_ds.isOpen() ? m_ds.recordCount() : 0;
}

QVariant DatasetRows::value(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount() || !m_ds.hasField(field))
        return {};
    return m_ds.value(row, field);
}

int BalanceteRows::rowCount() const
{
    return static_cast<int>(m_rows.size());
}

namespace {
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
}  // namespace

QVariant BalanceteRows::value(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const BalanceteRow& r = m_rows[static_cast<size_t>(row)];
    const QString f = field.toUpper();
    if (f == "DUPLICATA") return r.Duplicata;
    if (f == "CODIGO") return r.Codigo;
    if (f == "CLIENTE") return r.Cliente;
    if (f == "EMISSAO") return dateOrNull(r.Emissao);
    if (f == "VENCIMENTO") return dateOrNull(r.Vencimento);
    if (f == "BAIXA") return dateOrNull(r.baixa);
    if (f == "VALOR") return r.Valor;
    if (f == "JUROS") return r.Juros;
    if (f == "CUSTO") return r.Custo;
    if (f == "ENT") return r.Ent;
    if (f == "SAI") return r.Sai;
    if (f == "SAIDA") return r.Saida;
    if (f == "ENTRADA") return r.Entrada;
    if (f == "DATA") return dateOrNull(r.DATA);
    if (f == "HISTORICO") return r.Historico;
    if (f == "ANTERIOR") return r.Anterior;
    if (f == "NOME") return r.Nome;
    if (f == "CLASSE") return r.Classe;
    if (f == "UNIDADE") return r.Unidade;
    if (f == "TIPO") return r.Tipo;
    if (f == "MINIMO") return r.Minimo;
    return {};
}

}  // namespace report
