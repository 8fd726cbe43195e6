#include "core/text/DecimalDigits.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace text_detail {

namespace {

void Normalize(Decimal& value)
{
    std::size_t lead = value.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        value.digits.clear();
        value.exponent = 0;
        return;
    }
    value.digits.erase(0, lead);
    value.exponent -= static_cast<int>(lead);
    value.digits.erase(value.digits.find_last_not_of('0') + 1);
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Exponents beyond this cannot come from a double; clamping keeps the arithmetic in int.
constexpr int kExponentLimit = 100000;

} // namespace

Decimal DecimalFromDouble(double value)
{
    Decimal result;
    char buffer[64];
    // Scientific form is always "d[.ddd]e<sign><digits>", whatever the magnitude.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.')
            result.digits.push_back(c);
    }
    std::string_view power = text.substr(e + 1);
    const bool negativePower = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+'))
        power.remove_prefix(1);
    int magnitude = 0;
    std::from_chars(power.data(), power.data() + power.size(), magnitude);
    result.exponent = (negativePower ? -magnitude : magnitude) + 1;
    Normalize(result);
    result.negative = std::signbit(value) && !result.isZero();
    return result;
}

Decimal RoundDecimal(Decimal value, int decimals)
{
    if (value.isZero())
        return value;
    const long keep = static_cast<long>(value.exponent) + decimals;
    if (keep >= static_cast<long>(value.digits.size()))
        return value;
    if (keep < 0)
        return Decimal{};
    const bool up = value.digits[static_cast<std::size_t>(keep)] >= '5';
    value.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Trailing nines turn into zeros, which are dropped anyway.
        while (!value.digits.empty() && value.digits.back() == '9')
            value.digits.pop_back();
        if (value.digits.empty()) {
            // The carry ran through every kept digit: 0.999.. becomes 1 one place up.
            value.digits.assign(1, '1');
            value.exponent += 1;
        } else {
            ++value.digits.back();
        }
    }
    const bool negative = value.negative;
    Normalize(value);
    value.negative = negative && !value.isZero();
    return value;
}

Decimal RoundSignificant(Decimal value, int significant)
{
    if (value.isZero())
        return value;
    const int decimals = significant - value.exponent;
    return RoundDecimal(std::move(value), decimals);
}

std::string IntegerDigits(const Decimal& value)
{
    if (value.isZero() || value.exponent <= 0)
        return {};
    const std::size_t count = static_cast<std::size_t>(value.exponent);
    std::string result = value.digits.substr(0, count);
    result.append(count - result.size(), '0');
    return result;
}

std::string FractionDigits(const Decimal& value, int count)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const long position = static_cast<long>(value.exponent) + i;
        if (position >= 0 && position < static_cast<long>(value.digits.size()))
            result.push_back(value.digits[static_cast<std::size_t>(position)]);
        else
            result.push_back('0');
    }
    return result;
}

bool DecimalFromText(QStringView text, Decimal* out)
{
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    Decimal result;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        result.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int integerDigits = 0;
    int allDigits = 0;
    bool comma = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (IsAsciiDigit(c)) {
            result.digits.push_back(static_cast<char>(c.unicode()));
            ++allDigits;
            if (!comma)
                ++integerDigits;
        } else if (c == QLatin1Char(',') && !comma) {
            comma = true;
        } else {
            break;
        }
    }
    if (allDigits == 0)
        return false;
    long power = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativePower = false;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
            negativePower = text[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype start = i;
        for (; i < n && IsAsciiDigit(text[i]); ++i) {
            if (power < kExponentLimit)
                power = power * 10 + (text[i].unicode() - '0');
        }
        if (i == start)
            return false;
        if (negativePower)
            power = -power;
    }
    if (i != n)
        return false;
    result.exponent = integerDigits + static_cast<int>(power);
    const bool negative = result.negative;
    Normalize(result);
    result.negative = negative && !result.isZero();
    if (out)
        *out = std::move(result);
    return true;
}

namespace {

// Thousands groups "1.234.567": a first group of one to three digits, then groups of three.
bool ThousandsGroups(QStringView digits)
{
    const auto groups = digits.split(QLatin1Char('.'));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QStringView group = groups[g];
        if (group.isEmpty() || group.size() > 3 || (g > 0 && group.size() != 3))
            return false;
        for (QChar c : group)
            if (!IsAsciiDigit(c))
                return false;
    }
    return true;
}

} // namespace

bool DecimalFromTypedNumber(QStringView text, Decimal* out)
{
    text = text.trimmed();
    qsizetype exponentAt = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (exponentAt < 0)
        exponentAt = text.size();
    const QStringView mantissa = text.first(exponentAt);
    const qsizetype dots = mantissa.count(QLatin1Char('.'));
    if (dots == 0)
        return DecimalFromText(text, out);
    const qsizetype comma = mantissa.indexOf(QLatin1Char(','));
    QString plain;
    if (comma < 0 && dots == 1) {
        plain = text.toString();
        plain.replace(QLatin1Char('.'), QLatin1Char(','));
    } else {
        if (mantissa.count(QLatin1Char(',')) > 1)
            return false;
        QStringView whole = comma < 0 ? mantissa : mantissa.first(comma);
        qsizetype sign = 0;
        if (!whole.isEmpty() && (whole[0] == QLatin1Char('-') || whole[0] == QLatin1Char('+')))
            sign = 1;
        if (!ThousandsGroups(whole.sliced(sign)))
            return false;
        if (comma >= 0 && mantissa.sliced(comma).contains(QLatin1Char('.')))
            return false;
        plain = text.toString();
        plain.remove(QLatin1Char('.'));
    }
    return DecimalFromText(plain, out);
}

Decimal MultiplyDecimal(const Decimal& a, const Decimal& b)
{
    if (a.isZero() || b.isZero())
        return Decimal{};
    const std::size_t na = a.digits.size();
    const std::size_t nb = b.digits.size();
    std::string product(na + nb, '0');
    for (std::size_t i = na; i-- > 0;) {
        int carry = 0;
        for (std::size_t j = nb; j-- > 0;) {
            const int sum = (product[i + j + 1] - '0') + (a.digits[i] - '0') * (b.digits[j] - '0') + carry;
            product[i + j + 1] = static_cast<char>('0' + sum % 10);
            carry = sum / 10;
        }
        product[i] = static_cast<char>(product[i] - '0' + carry + '0');
    }
    Decimal result;
    result.digits = std::move(product);
    // 0.A x 10^ea x 0.B x 10^eb = 0.(A*B) x 10^(ea+eb) with A*B written on na+nb digits.
    result.exponent = a.exponent + b.exponent;
    Normalize(result);
    result.negative = a.negative != b.negative && !result.isZero();
    return result;
}

Decimal AddDecimal(const Decimal& a, const Decimal& b)
{
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    // Both written on one grid of places: 0.digits x 10^top, one place above for a carry.
    const int top = std::max(a.exponent, b.exponent) + 1;
    const int bottom = std::min(a.exponent - static_cast<int>(a.digits.size()),
                                b.exponent - static_cast<int>(b.digits.size()));
    const auto aligned = [&](const Decimal& v) {
        std::string s(static_cast<std::size_t>(top - bottom), '0');
        s.replace(static_cast<std::size_t>(top - v.exponent), v.digits.size(), v.digits);
        return s;
    };
    std::string x = aligned(a), y = aligned(b);
    bool negative = a.negative;
    if (a.negative != b.negative && x < y) {
        std::swap(x, y);
        negative = b.negative;
    }
    const int sign = a.negative == b.negative ? 1 : -1;
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        int d = (x[i] - '0') + sign * (y[i] - '0') + carry;
        carry = 0;
        if (d < 0) {
            d += 10;
            carry = -1;
        } else if (d > 9) {
            d -= 10;
            carry = 1;
        }
        x[i] = static_cast<char>('0' + d);
    }
    Decimal result;
    result.digits = std::move(x);
    result.exponent = top;
    Normalize(result);
    result.negative = negative && !result.isZero();
    return result;
}

bool DecimalToDouble(const Decimal& value, double* out)
{
    if (value.isZero()) {
        *out = 0.0;
        return true;
    }
    if (value.exponent < -400) { // far below the smallest double: reads as zero
        *out = 0.0;
        return true;
    }
    if (value.exponent > 400)
        return false;
    std::string text = "0.";
    text += value.digits;
    text += 'e';
    text += std::to_string(value.exponent);
    double result = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (value.exponent > 0)
            return false;
        result = 0.0; // underflow
    } else if (parsed.ec != std::errc()) {
        return false;
    }
    if (std::isinf(result))
        return false;
    *out = value.negative ? -result : result;
    return true;
}

bool DecimalToInt64(const Decimal& value, qint64* out)
{
    if (value.isZero()) {
        *out = 0;
        return true;
    }
    if (value.exponent < static_cast<int>(value.digits.size()) || value.exponent > 19)
        return false;
    quint64 magnitude = 0;
    constexpr quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
    for (char c : IntegerDigits(value)) {
        const quint64 digit = static_cast<quint64>(c - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    const qint64 result = static_cast<qint64>(magnitude);
    *out = value.negative ? -result : result;
    return true;
}

} // namespace text_detail
