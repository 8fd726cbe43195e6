#include "stock/ProductLabels.h"

#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

namespace labels {

namespace {

const QString kSelect = QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS ");

QString PriceOf(const QVariant& valor, PriceText kind)
{
    switch (kind) {
    case PriceText::None:
        return QString();
    case PriceText::Plain:
        return valor.isNull() ? QString() : FormatNumberForEdit(valor.toDouble());
    case PriceText::Formatted:
        break;
    }
    return FormatFloatPadded("0.00", 12, valor.toDouble()).trimmed();
}

LabelProduct ProductOf(const QSqlQuery& q, PriceText price)
{
    return {q.value(0).toString(), q.value(1).toString().left(25), PriceOf(q.value(2), price)};
}

LabelRow RowOf(const std::vector<LabelProduct>& products, const std::vector<int>& plan)
{
    LabelRow row;
    for (size_t c = 0; c < plan.size() && c < row.labels.size(); ++c)
        row.labels[c] = products[static_cast<size_t>(plan[c])];
    return row;
}

std::vector<LabelRow> RowsOf(const std::vector<LabelProduct>& products, const report::LabelPlan& plan)
{
    std::vector<LabelRow> rows;
    rows.reserve(plan.size());
    for (const auto& p : plan)
        rows.push_back(RowOf(products, p));
    return rows;
}

}

QString SixDigitCode(const QString& text)
{
    int n = 0;
    if (TryParseWholeNumber(text, &n))
        return FormatFloatPadded("000000", 0, n).trimmed();
    return text.trimmed();
}

CodeRange ProductCodeRange()
{
    QSqlQuery q = ExecSql("SELECT MIN(CODIGO), MAX(CODIGO) FROM PRODUTOS");
    CodeRange r;
    if (q.next()) {
        r.first = q.value(0).toString();
        r.last = q.value(1).toString();
    }
    return r;
}

std::vector<LabelProduct> ProductsInRange(const QString& first, const QString& last, PriceText price)
{
    QSqlQuery q = ExecSql(kSelect + "WHERE CODIGO >= ? AND CODIGO <= ? ORDER BY CODIGO", {first, last});
    std::vector<LabelProduct> products;
    while (q.next())
        products.push_back(ProductOf(q, price));
    ThrowIfFetchFailed(q);
    return products;
}

bool FindProduct(const QString& code, PriceText price, LabelProduct* out)
{
    QSqlQuery q = ExecSql(kSelect + "WHERE CODIGO = ? ORDER BY ID ROWS 1", {code});
    if (!q.next())
        return false;
    *out = ProductOf(q, price);
    return true;
}

QString CompanyNameOnFile()
{
    return ScalarSql("SELECT EMPRESA FROM EMPRESA ROWS 1").toString();
}

QStringList PrintOptions()
{
    QStringList items{"01 de cada"};
    for (int n = 4; n <= 60; n += 4)
        items << QString("%1 de cada").arg(n, 2, 10, QChar('0'));
    return items;
}

std::vector<LabelRow> BarcodeLabelRows(const std::vector<LabelProduct>& products, int option, int perRow)
{
    const int count = static_cast<int>(products.size());
    if (option <= 0)
        return RowsOf(products, report::FillLabelRows(count, perRow));
    return RowsOf(products, report::RepeatLabelRows(count, option + 1, 4));
}

std::vector<LabelRow> ComposerRows(const QStringList& lines)
{
    std::vector<LabelRow> rows;
    for (const QString& line : lines) {
        LabelRow row;
        LabelProduct p;
        const QString code = SixDigitCode(line);
        if (!code.isEmpty() && FindProduct(code, PriceText::Plain, &p))
            std::fill(row.labels.begin(), row.labels.begin() + 4, p);
        rows.push_back(row);
    }
    return rows;
}

std::vector<LabelRow> SimpleLabelRows(const std::vector<LabelProduct>& products)
{
    return RowsOf(products, report::FillLabelRows(static_cast<int>(products.size()), 5));
}

std::shared_ptr<report::TableRows> ToSheetRows(const std::vector<LabelRow>& rows)
{
    QStringList columns{"INDEX"};
    for (const char* base : {"COD", "NOM", "CUS"})
        for (int c = 1; c <= 5; ++c)
            columns << report::LabelField(base, c);
    auto table = std::make_shared<report::TableRows>(columns);
    int index = 0;
    for (const LabelRow& row : rows) {
        QVariantList values{QString::number(++index)};
        for (const LabelProduct& l : row.labels)
            values << l.code;
        for (const LabelProduct& l : row.labels)
            values << l.name;
        for (const LabelProduct& l : row.labels)
            values << l.price;
        table->addRow(values);
    }
    return table;
}

int SimpleBarcodePoints(const QString& code)
{
    const int n = static_cast<int>(code.trimmed().size());
    if (n <= 9)
        return 20;
    if (n <= 12)
        return 18;
    return 16;
}

}  // namespace labels
