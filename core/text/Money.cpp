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
    const double product = quantity * unitPrice;
    if (!InMoneyRange(product))
        return false;
    if (out)
        *out = Money(CentsOf(product));
    return true;
}

bool Money::parse(const QString& typed, Money* out)
{
    Decimal d;
    if (!text_detail::DecimalFromText(typed, &d))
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
    // cents x pct is exact for any realistic amount and rate; the division by 100 is
    // done on the decimal digits so that 14,985 cents round up as written.
    const double scaled = static_cast<double>(m_cents) * pct;
    if (!std::isfinite(scaled))
        throw ConversionError("Percentual não é um número");
    return Money(ScaledWhole(text_detail::DecimalFromDouble(scaled), -2));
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
