#include "core/report/SaleReceipt.h"

#include "core/text/Money.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/text/TextPad.h"

namespace {
QString setting(const QStringList& s, int line)
{
    return line < s.size() ? s[line] : QString();
}

int settingInt(const QStringList& s, int line, int fallback)
{
    bool ok = false;
    const int v = setting(s, line).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Professional codes are numbers stored in two kinds of column ("7" and "07" are one code).
QString codeKey(const QString& code)
{
    const QString t = code.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : t;
}
}  // namespace

SaleReceipt BuildSaleReceipt(const SaleReceiptInput& in)
{
    SaleReceipt r;
    r.fontSize = settingInt(in.settings, 19, 7);
    r.send = setting(in.settings, 6) == QStringLiteral("S");
    r.outputName = setting(in.settings, 15);

    QMap<QString, QString> names;
    for (auto it = in.professionals.cbegin(); it != in.professionals.cend(); ++it)
        names.insert(codeKey(it.key()), it.value());

    QStringList& L = r.lines;
    L << QStringLiteral("             Controle: ") + FormatFloat(QStringLiteral("0000"), in.controlNumber);
    L << in.companyName;
    L << in.companyAddress;
    L << in.companyCity + QStringLiteral("  -  ") + in.companyState;
    L << QStringLiteral("FONE:") + in.companyFax + QStringLiteral(" - Servico :") +
             FormatFloat(QStringLiteral("0000"), in.comanda);
    L << QStringLiteral("Cliente.:") + in.clientName;
    L << FormatDate(in.now.date()) + QStringLiteral("  -  ") + in.now.time().toString(QStringLiteral("hh:mm:ss"));
    L << RepeatText(QStringLiteral("="), 38);
    L << QStringLiteral("Descricao           Valor Qtdes Total");
    L << RepeatText(QStringLiteral("="), 38);
    double total = 0;
    for (const ReceiptLine& line : in.lines) {
        const std::optional<Money> lineAmount = ProductOf(line.quant, line.valor);
        if (lineAmount)
            total += lineAmount->toDouble();
        L << PadRight(line.nomeP.left(15), 15) + QLatin1Char(' ') +
                 FormatFloatPadded(QStringLiteral("####0.00"), 6, line.valor) + QLatin1Char(' ') +
                 FormatFloatPadded(QStringLiteral("####0.0"), 6, line.quant) + QLatin1Char(' ') +
                 (lineAmount ? FormatFloatPadded(QStringLiteral("####0.00"), 8, lineAmount->toDouble())
                             : OutOfRangeMark());
        L << QStringLiteral("Atend: ") + names.value(codeKey(line.func)).left(20);
    }
    r.total = total;
    L << RepeatText(QStringLiteral("-"), 38);
    L << PadRight(QStringLiteral("Total"), 26) + FormatFloatPadded(QStringLiteral("######0.00"), 12, total);
    if (in.discount != 0) {
        L << PadRight(QStringLiteral("Descontos"), 26) + FormatFloatPadded(QStringLiteral("######0.00"), 12, in.discount);
        L << RepeatText(QStringLiteral(" "), 27) + RepeatText(QStringLiteral("-"), 13);
        L << PadRight(QStringLiteral("Total"), 26) +
                 FormatFloatPadded(QStringLiteral("######0.00"), 12, total - in.discount);
    }
    L << QString();
    L << RepeatText(QStringLiteral("-"), 31);
    for (int msg : {10, 11})
        if (!setting(in.settings, msg).trimmed().isEmpty())
            L << setting(in.settings, msg);
    L << RepeatText(QStringLiteral("-"), 31);
    const int feed = settingInt(in.settings, 9, 7);
    for (int i = 0; i < feed; ++i)
        L << QString();
    return r;
}

void FillRichCupom(RichCupom& buffer, const SaleReceipt& receipt)
{
    buffer.clear();
    buffer.setFontSize(receipt.fontSize);
    for (const QString& l : receipt.lines)
        buffer.add(l);
}
