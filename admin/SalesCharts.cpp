#include "admin/SalesCharts.h"

#include <cmath>

#include "core/data/UnitLogon.h"
#include "core/text/Money.h"

#include <QSqlQuery>

namespace saleschart {

namespace {

const QString kLastCash = QStringLiteral("SELECT FIRST 1 CAIXA FROM FATURA ORDER BY CAIXA DESC");
// Each total adds the rows within the amounts' range and counts the others (infinite ones
// included: no comparison holds for them). The two limits are each query's first parameters.
const QString kSalesByCash = QStringLiteral(
    "SELECT Caixa, SUM(IIF(ABS(COALESCE(Valor, 0)) <= ?, Valor, 0)), SUM(IIF(ABS(COALESCE(Valor, 0)) <= ?, 0, 1)) "
    "FROM Fatura WHERE Caixa BETWEEN ? AND ? GROUP BY Caixa ORDER BY Caixa");
const QString kProductByCash = QStringLiteral(
    "SELECT Caixa, SUM(IIF(ABS(COALESCE(Saida, 0)) <= ?, Saida, 0)), SUM(IIF(ABS(COALESCE(Saida, 0)) <= ?, 0, 1)) "
    "FROM EstFic WHERE (Caixa BETWEEN ? AND ?) AND (CODIGO = ?) GROUP BY Caixa ORDER BY Caixa");
const QString kProfessionalByCash = QStringLiteral(
    "SELECT Caixa, SUM(IIF(ABS(COALESCE(Valor, 0)) <= ?, Valor, 0)), SUM(IIF(ABS(COALESCE(Valor, 0)) <= ?, 0, 1)) "
    "FROM Servico WHERE (Caixa BETWEEN ? AND ?) AND (Codigo = ?) AND (Tipo IN (?, ?, ?)) "
    "GROUP BY Caixa ORDER BY Caixa");

std::vector<CashTotal> totals(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    QSqlQuery q = ExecSql(sql, QVariantList{kMoneyLimit, kMoneyLimit} + params, db);
    std::vector<CashTotal> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt()});
    ThrowIfFetchFailed(q);
    return rows;
}

QString nameFrom(const QString& sql, const QVariant& code)
{
    QSqlQuery& q = LOGON->RunNamedQuery(QStringLiteral("pesquisa"), sql, QStringLiteral("open"), {code});
    const QString name = q.isValid() ? q.value(QStringLiteral("NOME")).toString() : QString();
    q.finish();
    return name;
}

} // namespace

QStringList ChoiceItems()
{
    return {kChoiceSales, kChoiceProfessional, kChoiceProduct, QString()};
}

ChartKind KindOfChoice(const QString& choice)
{
    if (choice == kChoiceSales)
        return ChartKind::Sales;
    if (choice == kChoiceProduct)
        return ChartKind::Product;
    if (choice == kChoiceProfessional)
        return ChartKind::Professional;
    return ChartKind::None;
}

QString ChartTitle(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Sales:
        return QStringLiteral("Gráfico por caixas (Valores)");
    case ChartKind::Product:
        return QStringLiteral("Gráfico por Produtos *(Quantidade)");
    case ChartKind::Professional:
        return QStringLiteral("Gráfico por Atendente (Valores)");
    case ChartKind::None:
        break;
    }
    return {};
}

int TickDecimals(double min, double max, int tickCount)
{
    if (tickCount < 2 || max <= min)
        return 0;
    const double step = (max - min) / (tickCount - 1);
    for (int d = 0; d < 4; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return 4;
}

ValueScale NiceScale(double lowest, double highest)
{
    const double lo = std::min(0.0, lowest), hi = std::max(0.0, highest);
    if (!(hi > lo))
        return {};
    constexpr int kMaxSteps = 8;
    const double base = std::pow(10.0, std::floor(std::log10((hi - lo) / kMaxSteps)));
    ValueScale s;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
        const double step = m * base;
        const double first = std::floor(lo / step + 1e-9), last = std::ceil(hi / step - 1e-9);
        if (last - first <= kMaxSteps) {
            s.step = step;
            s.min = first * step;
            s.max = last * step;
            s.ticks = static_cast<int>(last - first) + 1;
            break;
        }
    }
    s.decimals = TickDecimals(s.min, s.max, s.ticks);
    return s;
}

int CategoryLabelStep(int count, int maxLabels)
{
    maxLabels = std::max(1, maxLabels);
    for (int base = 1;; base *= 10)
        for (int m : {1, 2, 5})
            if ((count + m * base - 1) / (m * base) <= maxLabels)
                return m * base;
}

QString CodeLabel(ChartKind kind)
{
    if (kind == ChartKind::Product)
        return QStringLiteral("Cod Produto");
    if (kind == ChartKind::Professional)
        return QStringLiteral("Cod Garcom");
    return {};
}

QString LastCashNumber(QSqlDatabase db)
{
    const QVariant last = ScalarSql(kLastCash, {}, db);
    const QString text = last.isNull() ? QString() : last.toString();
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

Range RangeEndingAt(const QString& last)
{
    int n = 0;
    ParseWholeNumber(last, &n);
    const int first = n - 10;
    return {first < 0 ? QStringLiteral("0") : QString::number(first), last};
}

Range DefaultRange(QSqlDatabase db)
{
    return RangeEndingAt(LastCashNumber(db));
}

QString RangeFieldFromPicker(const QString& pickerLabel)
{
    const QString text = pickerLabel.left(5);
    int n = 0;
    return ParseWholeNumber(text, &n) ? text : QStringLiteral("0");
}

bool ParseWholeNumber(const QString& text, int* number)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (ok)
        *number = n;
    return ok;
}

QString CheckRequest(ChartKind kind, const QString& first, const QString& last, const QString& code,
                     ChartRequest* request)
{
    ChartRequest r;
    r.kind = kind;
    if (kind == ChartKind::None) {
        *request = r;
        return {};
    }
    if (!ParseWholeNumber(first, &r.first))
        return QStringLiteral("O caixa inicial \"%1\" não é um número válido.").arg(first);
    if (!ParseWholeNumber(last, &r.last))
        return QStringLiteral("O caixa final \"%1\" não é um número válido.").arg(last);
    if (kind == ChartKind::Product)
        r.productCode = code;
    if (kind == ChartKind::Professional && !ParseWholeNumber(code, &r.professional))
        return QStringLiteral("O código do atendente \"%1\" não é um número válido.").arg(code);
    *request = r;
    return {};
}

std::vector<CashTotal> SalesByCash(int first, int last, QSqlDatabase db)
{
    return totals(kSalesByCash, {first, last}, db);
}

std::vector<CashTotal> ProductExitsByCash(int first, int last, const QString& productCode, QSqlDatabase db)
{
    return totals(kProductByCash, {first, last, productCode}, db);
}

std::vector<CashTotal> ProfessionalSalesByCash(int first, int last, int professional, QSqlDatabase db)
{
    return totals(kProfessionalByCash,
                  {first, last, professional, kLedgerLineReleased, kLedgerLinePending, kLedgerLineCard}, db);
}

QString LeftOutNotice(const std::vector<CashTotal>& bars)
{
    // The message window grows with its text: past this many registers its button would
    // fall below the screen, so the rest are counted instead of named.
    constexpr int kNamed = 20;
    QStringList registers;
    int more = 0;
    for (const CashTotal& b : bars) {
        if (b.leftOut <= 0)
            continue;
        if (registers.size() == kNamed) {
            ++more;
            continue;
        }
        // The count alone, "(2)", says nothing to whoever reads it: it names what was left out.
        registers << QStringLiteral("caixa %1 (%2 %3)")
                         .arg(b.caixa)
                         .arg(b.leftOut)
                         .arg(b.leftOut == 1 ? QStringLiteral("lançamento") : QStringLiteral("lançamentos"));
    }
    if (registers.isEmpty())
        return {};
    QString list = registers.join(QStringLiteral(", "));
    if (more > 0)
        list += QStringLiteral(" e mais %1 %2").arg(more).arg(more == 1 ? QStringLiteral("caixa") : QStringLiteral("caixas"));
    return QStringLiteral("Valores fora do limite (máximo 99.999.999.999,99) ficaram fora do gráfico:\r\n") + list +
           QStringLiteral(".");
}

std::vector<CashTotal> RunChart(const ChartRequest& request, QSqlDatabase db)
{
    switch (request.kind) {
    case ChartKind::Sales:
        return SalesByCash(request.first, request.last, db);
    case ChartKind::Product:
        return ProductExitsByCash(request.first, request.last, request.productCode, db);
    case ChartKind::Professional:
        return ProfessionalSalesByCash(request.first, request.last, request.professional, db);
    case ChartKind::None:
        break;
    }
    return {};
}

QString ProductName(const QString& code)
{
    return nameFrom(QStringLiteral("select * from produtos where codigo = ?"), code);
}

QString ProfessionalName(const QString& code)
{
    int n = 0;
    if (!ParseWholeNumber(code, &n))
        return {};
    return nameFrom(QStringLiteral("select * from vendedor where codigo = ?"), n);
}

} // namespace saleschart
