#include "core/text/Money.h"

#include "core/text/ConversionError.h"
#include "core/text/DecimalDigits.h"
#include "core/text/NumberFormat.h"

#include <cmath>

using text_detail::Decimal;

namespace {

constexpr qint64 kLimitCents = 9999999999999;

// The decimal value times 10^shift, rounded to a whole number half away from zero.
qint64 ScaledWhole(Decimal value, int shift)
{
    if (!value.isZero())
        value.exponent += shift;
    value = text_detail::RoundDecimal(std::move(value), 0);
    qint64 whole = 0;
    if (!text_detail::DecimalToInt64(value, &whole))
        throw ConversionError("Valor fora do limite");
    return whole;
}

qint64 CentsOf(double value)
{
    if (!std::isfinite(value))
        throw ConversionError("Valor não é um número");
    return ScaledWhole(text_detail::DecimalFromDouble(value), 2);
}

} // namespace

Money Money::fromDouble(double value)
{
    return Money(CentsOf(value));
}

bool InMoneyRange(double value)
{
    // What rounds to the limit's cent is within it, as Money::parse reads it.
    return std::isfinite(value) && std::fabs(value) < 2 * kMoneyLimit &&
           std::round(std::fabs(value) * 100) <= static_cast<double>(kLimitCents);
}

QString OutOfRangeMessage()
{
    return QStringLiteral("|   Valor fora do limite (máximo 99.999.999.999,99)   |");
}

bool Money::tryProduct(double quantity, double unitPrice, Money* out)
{
    if (!InMoneyRange(quantity) || !InMoneyRange(unitPrice))
        return false;
    // The product of the decimals shown (4,5 x 2,15 = 9,675), not of their binary
    // approximations (9,67499...), is what rounds to the cent.
    const Decimal product =
        text_detail::MultiplyDecimal(text_detail::DecimalFromDouble(quantity), text_detail::DecimalFromDouble(unitPrice));
    Decimal cents = product;
    if (!cents.isZero())
        cents.exponent += 2;
    cents = text_detail::RoundDecimal(std::move(cents), 0);
    qint64 whole = 0;
    if (!text_detail::DecimalToInt64(cents, &whole) || whole > kLimitCents || whole < -kLimitCents)
        return false;
    if (out)
        *out = Money(whole);
    return true;
}

bool Money::tryPercent(double pct, Money* out) const
{
    if (!InMoneyRange(pct))
        return false;
    Decimal scaled = text_detail::MultiplyDecimal(text_detail::DecimalFromDouble(static_cast<double>(m_cents)),
                                                  text_detail::DecimalFromDouble(pct));
    if (!scaled.isZero())
        scaled.exponent -= 2;
    scaled = text_detail::RoundDecimal(std::move(scaled), 0);
    qint64 whole = 0;
    if (!text_detail::DecimalToInt64(scaled, &whole) || whole > kLimitCents || whole < -kLimitCents)
        return false;
    if (out)
        *out = Money(whole);
    return true;
}

bool Money::parse(const QString& typed, Money* out)
{
    Decimal d;
    if (!text_detail::DecimalFromTypedNumber(typed, &d))
        return false;
    if (!d.isZero())
        d.exponent += 2;
    d = text_detail::RoundDecimal(std::move(d), 0);
    qint64 cents = 0;
    if (!text_detail::DecimalToInt64(d, &cents))
        return false;
    if (cents > kLimitCents || cents < -kLimitCents)
        return false;
    if (out)
        *out = Money(cents);
    return true;
}

Money Money::percent(double pct) const
{
    if (!std::isfinite(pct))
        throw ConversionError("Percentual não é um número");
    Money result;
    if (!tryPercent(pct, &result))
        throw ConversionError("Valor fora do limite");
    return result;
}

QString Money::format(const QString& mask) const
{
    return FormatFloat(mask, toDouble());
}

double RoundMoney(double value)
{
    if (!std::isfinite(value))
        return value;
    const Decimal rounded = text_detail::RoundDecimal(text_detail::DecimalFromDouble(value), 2);
    double result = 0.0;
    text_detail::DecimalToDouble(rounded, &result);
    return result;
}
