#include "core/text/NumberFormat.h"

#include "core/text/DecimalDigits.h"
#include "core/text/Money.h"
#include "core/text/NumberEntry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using text_detail::Decimal;

namespace {

// One mask section, reduced to what the output needs.
struct Section {
    enum class Kind { Literal, IntegerDigit, Point, FractionDigit };
    struct Token {
        Kind kind;
        QString literal;
    };
    std::vector<Token> tokens;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int minIntegerDigits = 0;  // from the first "0" left of the point
    int minFractionDigits = 0; // up to the last "0" right of the point
    bool thousands = false;
    bool empty = true;
};

QStringList SplitSections(const QString& mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

Section ParseSection(const QString& text)
{
    Section section;
    section.empty = text.isEmpty();
    bool afterPoint = false;
    int firstZero = -1;
    int lastZero = -1;
    auto addLiteral = [&section](const QString& literal) {
        if (!section.tokens.empty() && section.tokens.back().kind == Section::Kind::Literal)
            section.tokens.back().literal += literal;
        else
            section.tokens.push_back({Section::Kind::Literal, literal});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            addLiteral(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                if (c == QLatin1Char('0'))
                    lastZero = section.fractionPlaceholders;
                ++section.fractionPlaceholders;
                section.tokens.push_back({Section::Kind::FractionDigit, {}});
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = section.integerPlaceholders;
                ++section.integerPlaceholders;
                section.tokens.push_back({Section::Kind::IntegerDigit, {}});
            }
        } else if (c == QLatin1Char('.')) {
            // Only the first point counts; further ones are dropped.
            if (!afterPoint) {
                afterPoint = true;
                section.tokens.push_back({Section::Kind::Point, {}});
            }
        } else if (c == QLatin1Char(',')) {
            section.thousands = true;
        } else {
            addLiteral(QString(c));
        }
    }
    section.minIntegerDigits = firstZero < 0 ? 0 : section.integerPlaceholders - firstZero;
    section.minFractionDigits = lastZero + 1;
    return section;
}

QString Render(const Section& section, const Decimal& rounded)
{
    std::string integer = text_detail::IntegerDigits(rounded);
    if (static_cast<int>(integer.size()) < section.minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(section.minIntegerDigits) - integer.size(), '0');
    const std::string fraction = text_detail::FractionDigits(rounded, section.fractionPlaceholders);
    int shownFraction = section.fractionPlaceholders;
    while (shownFraction > section.minFractionDigits && fraction[static_cast<std::size_t>(shownFraction) - 1] == '0')
        --shownFraction;

    const int digitCount = static_cast<int>(integer.size());
    QString out;
    out.reserve(digitCount * 2 + section.fractionPlaceholders + 8);
    auto putDigit = [&](int index) {
        out += QLatin1Char(integer[static_cast<std::size_t>(index)]);
        const int fromRight = digitCount - 1 - index;
        if (section.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char('.');
    };
    int integerSeen = 0;
    int fractionSeen = 0;
    for (const Section::Token& token : section.tokens) {
        switch (token.kind) {
        case Section::Kind::Literal:
            out += token.literal;
            break;
        case Section::Kind::IntegerDigit: {
            // Digits beyond the placeholders all come out at the first one.
            const int index = digitCount - section.integerPlaceholders + integerSeen;
            if (integerSeen == 0) {
                for (int k = 0; k < index; ++k)
                    putDigit(k);
            }
            if (index >= 0)
                putDigit(index);
            ++integerSeen;
            break;
        }
        case Section::Kind::Point:
            if (section.integerPlaceholders == 0) {
                for (int k = 0; k < digitCount; ++k)
                    putDigit(k);
            }
            if (shownFraction > 0)
                out += QLatin1Char(',');
            break;
        case Section::Kind::FractionDigit:
            if (fractionSeen < shownFraction)
                out += QLatin1Char(fraction[static_cast<std::size_t>(fractionSeen)]);
            ++fractionSeen;
            break;
        }
    }
    return out;
}

QString DigitsToText(const std::string& digits)
{
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

} // namespace

QString FormatNumberForEdit(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = text_detail::RoundSignificant(text_detail::DecimalFromDouble(value), 15);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    if (d.exponent > 15 || d.exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += QLatin1Char(',') + DigitsToText(d.digits.substr(1));
        const int power = d.exponent - 1;
        out += QLatin1Char('E');
        if (power < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(power));
        return out;
    }
    const std::string integer = text_detail::IntegerDigits(d);
    out += integer.empty() ? QStringLiteral("0") : DigitsToText(integer);
    const int decimals = static_cast<int>(d.digits.size()) - d.exponent;
    if (decimals > 0)
        out += QLatin1Char(',') + DigitsToText(text_detail::FractionDigits(d, decimals));
    return out;
}

QString FormatFloat(const QString& mask, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (mask.isEmpty())
        return FormatNumberForEdit(value);

    const QStringList texts = SplitSections(mask);
    auto section = [&texts](int index) { return ParseSection(index < texts.size() ? texts[index] : QString()); };

    const Decimal exact = text_detail::DecimalFromDouble(value);
    Section chosen = section(0);
    bool showMinus = exact.negative;
    if (exact.negative) {
        const Section negative = section(1);
        if (!negative.empty) {
            chosen = negative;
            showMinus = false;
        }
    }
    Decimal rounded = text_detail::RoundDecimal(exact, chosen.fractionPlaceholders);
    if (rounded.isZero()) {
        const Section zero = section(2);
        chosen = zero.empty ? section(0) : zero;
        rounded = Decimal{};
        showMinus = false;
    }
    QString out = Render(chosen, rounded);
    if (showMinus)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString FormatFloatPadded(const QString& mask, int width, double value)
{
    QString out = FormatFloat(mask, value);
    const qsizetype missing = std::min<qsizetype>(width - out.size(), 19);
    if (missing > 0)
        out.prepend(QString(missing, QLatin1Char(' ')));
    return out;
}

QString FloatToSqlText(double value)
{
    QString out = FormatFloat(QStringLiteral("0.000"), value);
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

bool TryParseNumber(const QString& text, double* value)
{
    Decimal d;
    double result = 0.0;
    if (!text_detail::DecimalFromText(text, &d) || !text_detail::DecimalToDouble(d, &result))
        return false;
    if (value)
        *value = result;
    return true;
}

bool TryParseAmount(const QString& text, double* value, bool* outOfRange)
{
    const TypedNumber n = ReadTypedNumber(text);
    if (outOfRange)
        *outOfRange = n.status == TypedNumber::Status::OutOfRange;
    if (!n.read())
        return false;
    if (value)
        *value = n.value;
    return true;
}

double ParseNumberOr(const QString& text, double fallback)
{
    double value = fallback;
    return TryParseNumber(text, &value) ? value : fallback;
}

bool TryParseWholeNumber(const QString& text, int* value)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = n;
    return ok;
}

bool TryParseWholeNumber64(const QString& text, qint64* value)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok && value)
        *value = n;
    return ok;
}

int WholeNumberOr(const QString& text, int fallback)
{
    int value = fallback;
    return TryParseWholeNumber(text, &value) ? value : fallback;
}

QString IsValidNumber(const QString& text)
{
    return TryParseNumber(text, nullptr) ? QStringLiteral("S") : QStringLiteral("N");
}
