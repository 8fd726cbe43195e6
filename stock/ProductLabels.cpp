#include "stock/ProductLabels.h"

#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"
#include "stock/BarcodeElement.h"

#include <algorithm>

namespace labels {

namespace {

const QString kSelect = QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS ");
// The all-digit codes by value: TRIM(CODIGO) SIMILAR TO '[0-9]+' tells such a code, and
// CAST(TRIM(CODIGO) AS BIGINT) is its value (the column holds at most 14 digits).
const QString kLowestByValue = QStringLiteral(
    "SELECT CODIGO FROM PRODUTOS WHERE TRIM(CODIGO) SIMILAR TO '[0-9]+' "
    "ORDER BY CAST(TRIM(CODIGO) AS BIGINT) ASC ROWS 1");
const QString kHighestByValue = QStringLiteral(
    "SELECT CODIGO FROM PRODUTOS WHERE TRIM(CODIGO) SIMILAR TO '[0-9]+' "
    "ORDER BY CAST(TRIM(CODIGO) AS BIGINT) DESC ROWS 1");
// All-digit codes (EAN codes too) by value, first; any other code by its text.
const QString kInValueRange = QStringLiteral(
    "SELECT CODIGO, NOME, VALOR FROM PRODUTOS WHERE CASE WHEN TRIM(CODIGO) SIMILAR TO '[0-9]+' "
    "THEN IIF(CAST(TRIM(CODIGO) AS BIGINT) BETWEEN ? AND ?, 1, 0) ELSE IIF(CODIGO >= ? AND CODIGO <= ?, 1, 0) END = 1 "
    "ORDER BY IIF(TRIM(CODIGO) SIMILAR TO '[0-9]+', 0, 1), "
    "IIF(TRIM(CODIGO) SIMILAR TO '[0-9]+', CAST(TRIM(CODIGO) AS BIGINT), NULL), CODIGO");

// Both ends of a range are whole numbers.
bool NumericRange(const QString& first, const QString& last, qint64* low, qint64* high)
{
    qint64 a = 0;
    qint64 b = 0;
    if (!TryParseWholeNumber64(first, &a) || !TryParseWholeNumber64(last, &b))
        return false;
    if (low)
        *low = a;
    if (high)
        *high = b;
    return true;
}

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
    // Whole-number ends compare all-digit codes by value ("401" lies after "6"): the
    // proposed range then runs from the lowest to the highest such value, so it still
    // holds every product.
    if (!NumericRange(r.first, r.last, nullptr, nullptr))
        return r;
    QSqlQuery low = ExecSql(kLowestByValue);
    if (low.next())
        r.first = low.value(0).toString();
    QSqlQuery high = ExecSql(kHighestByValue);
    if (high.next())
        r.last = high.value(0).toString();
    return r;
}

std::vector<LabelProduct> ProductsInRange(const QString& first, const QString& last, PriceText price)
{
    qint64 low = 0;
    qint64 high = 0;
    QSqlQuery q;
    if (NumericRange(first, last, &low, &high)) {
        q = ExecSql(kInValueRange, {low, high, first, last});
    } else {
        q = ExecSql(kSelect + "WHERE CODIGO >= ? AND CODIGO <= ? ORDER BY CODIGO", {first, last});
    }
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

SimpleBarcode SimpleLabelBarcode(const QString& code, double widthMm)
{
    SimpleBarcode b;
    b.symbol = ChooseBarcode(code);
    b.units = BarcodeModules(b.symbol);
    if (b.units <= 0)
        return b;
    // The symbols are laid out two drawing units to a module (the narrow bar).
    b.unitMm = std::min(std::max(FontModuleMm(SimpleBarcodePoints(code)), kMinBarcodeModuleMm / 2),
                        widthMm / b.units);
    b.narrowBarMm = 2 * b.unitMm;
    b.fits = b.narrowBarMm >= kMinBarcodeModuleMm - 1e-9;
    return b;
}

double SimpleBarcodeWidthMm(const report::LabelSheetGeometry& geometry)
{
    std::vector<int> lefts = geometry.columnLeftPx;
    std::sort(lefts.begin(), lefts.end());
    double width = kSimpleBarcodeWidthMm;
    for (size_t i = 1; i < lefts.size(); ++i)
        if (lefts[i] > lefts[i - 1])
            width = std::min(width, report::px(lefts[i] - lefts[i - 1]) - 1.0);
    return std::max(width, 0.0);
}

QStringList CodesWithoutSimpleBarcode(const std::vector<LabelProduct>& products, double widthMm)
{
    QStringList out;
    for (const LabelProduct& p : products) {
        const QString code = p.code.trimmed();
        if (!code.isEmpty() && !out.contains(code) && !SimpleLabelBarcode(code, widthMm).fits)
            out << code;
    }
    return out;
}

QString UnfitBarcodesQuestion(const QStringList& codes)
{
    return QStringLiteral("O código de barras destes produtos não cabe na etiqueta de forma legível e sairá só "
                          "como texto:\r\n%1\r\nImprimir as etiquetas assim mesmo?")
        .arg(codes.join(QStringLiteral(", ")));
}

}  // namespace labels
