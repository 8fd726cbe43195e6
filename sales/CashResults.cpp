#include "sales/CashResults.h"

#include <QSqlQuery>
#include <limits>

namespace cashresults {

namespace {

// A signed whole number written only with digits after an optional sign, as the platform's
// integer conversion reads it (no blanks inside).
bool readWhole(const QString& text, qint64* out)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size())
        return false;
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        if (!text[i].isDigit() || text[i].unicode() > '9')
            return false;
        n = n * 10 + (text[i].unicode() - '0');
        if (n > std::numeric_limits<int>::max())
            return false;
    }
    *out = negative ? -n : n;
    return true;
}

bool readRangeNumber(const QString& text, int* out)
{
    qint64 n = 0;
    if (!readWhole(text.trimmed(), &n))
        return false;
    *out = static_cast<int>(n);
    return true;
}

// A title's amount; a value beyond the range is named on the row and left out of its sums.
Money amountOf(const QVariant& v, BillingRow& row, const QString& duplicata)
{
    if (v.isNull())
        return {};
    if (const std::optional<Money> m = StoredAmount(v.toDouble()))
        return *m;
    row.notAdded << QStringLiteral("Título %1 do caixa %2: valor inválido").arg(duplicata.trimmed()).arg(row.caixa);
    return {};
}

}

int MethodCode(const QString& duplicata)
{
    qint64 code = 0;
    if (!readWhole(duplicata.trimmed().left(2), &code))
        return 10;
    return static_cast<int>(code);
}

int MethodColumn(int code)
{
    if (code <= 0)
        return -1;
    return code > 7 ? 7 : code - 1;
}

std::array<QString, kColumns> MethodTitles(QSqlDatabase db)
{
    std::array<QString, kColumns> titles;
    for (int code = 1; code <= 7; ++code) {
        const QString cd = QStringLiteral("%1").arg(code, 2, 10, QChar('0'));
        const QVariant name = ScalarSql("SELECT FIRST 1 NOME FROM FORMAPAGA WHERE CD = ? ORDER BY ID", {code}, db);
        titles[code - 1] = cd + (name.isValid() ? name.toString().left(10) : QString());
    }
    titles[7] = QStringLiteral("Outros");
    return titles;
}

Range ReadBillingRange(const QString& firstText, const QString& lastText)
{
    Range r;
    if (!readRangeNumber(firstText, &r.first) || !readRangeNumber(lastText, &r.last)) {
        r.error = kMsgRangeMissing;
        return r;
    }
    if (r.last < r.first)
        r.error = kMsgRangeReversed;
    return r;
}

Money BillingRow::total() const
{
    Money t;
    for (const Money& m : sums)
        t += m;
    return t;
}

int ProgressPercent(qint64 done, qint64 count)
{
    if (count <= 0 || done >= count)
        return 100;
    if (done <= 0)
        return 0;
    return static_cast<int>(done * 100 / count);
}

std::vector<BillingRow> BuildBilling(const Range& range, const std::function<void(int)>& progress,
                                     QSqlDatabase db)
{
    std::vector<BillingRow> rows;
    if (!range.ok())
        return rows;
    QSqlQuery q = ExecSql("SELECT CAIXA, DUPLICATA, VALOR, EMISSAO FROM RECARQ WHERE CAIXA BETWEEN ? AND ? "
                          "ORDER BY CAIXA, DUPLICATA, ID",
                          {range.first, range.last}, db);
    const qint64 count = static_cast<qint64>(range.last) - range.first + 1;
    int shown = -1;
    auto report = [&](qint64 done) {
        const int pct = ProgressPercent(done, count);
        if (pct != shown && progress) {
            shown = pct;
            progress(pct);
        }
    };

    // Registers without titles are passed over at once; the percentage follows the numbers.
    bool pending = q.next();
    qint64 done = 0;
    while (pending) {
        BillingRow row;
        row.caixa = q.value(0).toInt();
        while (pending && q.value(0).toInt() == row.caixa) {
            const QString duplicata = q.value(1).toString();
            const int column = MethodColumn(MethodCode(duplicata));
            if (column >= 0)
                row.sums[column] += amountOf(q.value(2), row, duplicata);
            row.data = q.value(3).toDate();
            pending = q.next();
        }
        if (!row.total().isZero() || !row.notAdded.isEmpty())
            rows.push_back(row);
        done = static_cast<qint64>(row.caixa) - range.first + 1;
        report(done);
    }
    ThrowIfFetchFailed(q);
    report(count);
    return rows;
}

QString BillingNotAddedMessage(const std::vector<BillingRow>& rows)
{
    QStringList lines;
    for (const BillingRow& r : rows)
        lines << r.notAdded;
    if (lines.isEmpty())
        return {};
    return QStringLiteral("Valores que não puderam ser somados:\r\n") + lines.join(QStringLiteral("\r\n"));
}

QString BillingPeriodLine(const QString& firstText, const QString& lastText)
{
    return QStringLiteral("Caixa do periodo de:") + firstText + QStringLiteral(" a ") + lastText;
}

bool ReadResultRange(const QString& firstText, const QString& lastText, int* first, int* last)
{
    int a = 0, b = 0;
    if (!readRangeNumber(firstText, &a) || !readRangeNumber(lastText, &b))
        return false;
    *first = a;
    *last = b;
    return true;
}

QString ResultSql()
{
    return QStringLiteral(
        "SELECT FC.SAIDA, FC.CAIXA, FC.CODIGO, FC.DATA, FC.HISTORICO, FC.ENTRADA, FC.VALOR, FC.NFISCAL, "
        "PD.NOME, PD.CUSTO, PD.CLASSE "
        "FROM ESTFIC FC LEFT JOIN PRODUTOS PD ON FC.CODIGO = PD.CODIGO "
        "WHERE FC.CAIXA >= ? AND FC.CAIXA <= ? AND FC.SAIDA IS NOT NULL "
        "ORDER BY PD.CLASSE, FC.DATA, FC.ID");
}

QVariantList ResultParams(int first, int last)
{
    return {first, last};
}

ResultLine MakeResultLine(double saida, double custo, double valor)
{
    ResultLine l;
    l.quantity = saida;
    const std::optional<Money> cost = ProductOf(saida, custo);
    const std::optional<Money> sale = ProductOf(saida, valor);
    l.outOfRange = !cost || !sale;
    if (!l.outOfRange) {
        l.cost = *cost;
        l.sale = *sale;
    }
    return l;
}

QString ResultRangeLine(const QString& firstText, const QString& lastText)
{
    return QStringLiteral("Caixas de numeros ") + firstText + QStringLiteral(" a ") + lastText;
}

}
