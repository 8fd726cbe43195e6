/*
 * Parses the chart's setting texts: integers in decimal or "$"/"0x" hexadecimal, six-digit colour
 * texts turned into the blue-green-red TColor layout, bracketed line styles, and series data
 * separated by commas or semicolons. SplitText underlies every list format. Texts that do not
 * convert throw ConversionError, and a series with too many values is refused with ChartError.
 */
#include "core/ui/SGConsts.h"

#include "core/text/ConversionError.h"

#include <algorithm>
#include <cmath>

namespace {

// The empty check makes a lone "$" or a colour text of one character fail as well.
bool allHex(const QString& digits)
{
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

[[noreturn]] void notAnInteger(const QString& text)
{
    throw ConversionError(QStringLiteral("\"%1\" não é um número inteiro válido").arg(text).toStdString());
}

} // namespace

// A trailing separator or a run of separators adds no part: " 1 , ,2, " gives "1" and "2".
QStringList SplitText(const QString& text, QChar sep)
{
    QStringList list;
    QString part;
    for (QChar c : text) {
        if (c == sep) {
            if (!part.trimmed().isEmpty())
                list << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.trimmed().isEmpty())
        list << part.trimmed();
    return list;
}

// The sign is taken before the prefix, so "-$FF" gives -255, while "$-FF" fails because allHex
// refuses the sign.
int PlatformStrToInt(const QString& text)
{
    QString t = text;
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t = t.mid(1);
    }
    QString digits;
    int base = 10;
    if (t.startsWith('$')) {
        digits = t.mid(1);
        base = 16;
    } else if (t.startsWith("0x", Qt::CaseInsensitive)) {
        digits = t.mid(2);
        base = 16;
    } else {
        digits = t;
    }
    if (digits.isEmpty() || (base == 16 && !allHex(digits)))
        notAnInteger(text);
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok, base);
    // Hexadecimal texts may fill all 32 bits (system colours); decimals stay in range.
    if (!ok || (base == 10 && !digits.front().isDigit()) || v > (base == 16 ? 0xFFFFFFFFLL : 0x7FFFFFFFLL))
        notAnInteger(text);
    // A hexadecimal value above 0x7FFFFFFF wraps through quint32 to a negative int: "$FFFFFFFF"
    // gives -1. A decimal value has already been held to the positive int range.
    const auto value = static_cast<qint32>(static_cast<quint32>(v));
    return negative ? -value : value;
}

TColor HtmlColorToColor(const QString& text)
{
    const QString digits = text.mid(1, 6);
    if (!allHex(digits))
        throw ConversionError(QStringLiteral("\"%1\" não é uma cor válida").arg(text).toStdString());
    // Example: "#FF8000" gives rgb 0xFF8000, so red 0xFF, green 0x80, blue 0x00, returned as
    // 0x0080FF. Characters after the seventh are ignored.
    const quint32 rgb = digits.toUInt(nullptr, 16);
    const quint32 red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return (blue << 16) | (green << 8) | red;
}

Qt::PenStyle PenStyleFromName(const QString& name)
{
    if (name == QLatin1String("psClear"))
        return Qt::NoPen;
    if (name == QLatin1String("psDot"))
        return Qt::DotLine;
    if (name == QLatin1String("psDash"))
        return Qt::DashLine;
    return Qt::SolidLine;
}

// The first and last characters are dropped as brackets without being checked. "[255,2,psDot]"
// gives red (255), width 2, dotted. Texts with fewer than three parts keep the defaults, and extra
// parts are ignored.
TSGLineStyle ParseLineStyle(const QString& text)
{
    TSGLineStyle style;
    if (text.size() <= 1)
        return style;
    const QStringList parts = SplitText(text.mid(1, text.size() - 2), ',');
    if (parts.size() < 3)
        return style;
    style.color = static_cast<TColor>(PlatformStrToInt(parts[0]));
    style.width = PlatformStrToInt(parts[1]);
    style.style = PenStyleFromName(parts[2]);
    return style;
}

int ParseSeriesData(const QString& text, bool allowNegative, TSGSeriesData& values, double multiplier)
{
    // Zeroing first means slots past the text's parts read 0, and no numbers from an earlier parse
    // survive.
    values.fill(0);
    const QStringList parts = SplitText(text, text.contains(';') ? ';' : ',');
    const int n = std::min<int>(parts.size(), static_cast<int>(values.size()));
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        double v = parts[i].toDouble(&ok); // C locale: decimal point
        if (!ok || !std::isfinite(v) || (!allowNegative && v < 0))
            v = 0;
        values[i] = v * multiplier;
    }
    // Counts every part, not only those stored, so a caller can tell that a text was longer than
    // values holds.
    return static_cast<int>(parts.size());
}

int SeriesDataCount(const QString& text)
{
    return static_cast<int>(SplitText(text, text.contains(';') ? ';' : ',').size());
}

// TSGFillStyle::setSeriesDataString calls this before storing, so a twelve-part text is refused
// and the old data is kept.
void CheckSeriesDataCount(const QString& text)
{
    const int n = SeriesDataCount(text);
    if (n > kMaxSeriesValues)
        throw ChartError(QStringLiteral("A série tem %1 valores; o gráfico aceita no máximo %2 por série.")
                                     .arg(n)
                                     .arg(kMaxSeriesValues));
}
