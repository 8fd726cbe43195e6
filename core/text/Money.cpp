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

namespace {

// value x 10^shift rounded half away from zero to a whole number within +-limit.
bool WholeWithin(Decimal value, int shift, qint64 limit, qint64* out)
{
    if (!value.isZero())
        value.exponent += shift;
    value = text_detail::RoundDecimal(std::move(value), 0);
    qint64 whole = 0;
    if (!text_detail::DecimalToInt64(value, &whole) || whole > limit || whole < -limit)
        return false;
    *out = whole;
    return true;
}

// The product of the decimals shown (4,5 x 2,15 = 9,675), not of their binary
// approximations (9,67499...), is what rounds.
Decimal ExactProduct(double a, double b)
{
    return text_detail::MultiplyDecimal(text_detail::DecimalFromDouble(a), text_detail::DecimalFromDouble(b));
}

// 100 + pct on decimals: 100 + (-35,99) is 64,01, where the double sum is 64,00999...
Decimal HundredPlus(double pct)
{
    Decimal hundred;
    hundred.digits = "1";
    hundred.exponent = 3;
    return text_detail::AddDecimal(hundred, text_detail::DecimalFromDouble(pct));
}

bool ScaledWithin(double a, double b, int decimals, qint64 limit, qint64* out)
{
    return InMoneyRange(a) && InMoneyRange(b) && WholeWithin(ExactProduct(a, b), decimals, limit, out);
}

} // namespace

bool ScaledProduct(double a, double b, int decimals, qint64* out)
{
    qint64 limit = kLimitCents;
    for (int i = 2; i < decimals; ++i)
        limit = limit * 10 + 9;
    return ScaledWithin(a, b, decimals, limit, out);
}

std::optional<Money> ProductOf(double quantity, double unitPrice)
{
    Money m;
    if (!Money::tryProduct(quantity, unitPrice, &m))
        return std::nullopt;
    return m;
}

std::optional<Money> PercentOf(double amount, double pct)
{
    // amount x pct counted in units is amount x pct / 100 counted in cents.
    qint64 cents = 0;
    if (!ScaledWithin(amount, pct, 0, kLimitCents, &cents))
        return std::nullopt;
    return Money::fromCents(cents);
}

std::optional<Money> PlusPercentOf(double amount, double pct)
{
    // amount x (100 + pct) / 100 counted in cents is amount x (100 + pct).
    qint64 cents = 0;
    if (!InMoneyRange(amount) || !InMoneyRange(pct) ||
        !WholeWithin(text_detail::MultiplyDecimal(text_detail::DecimalFromDouble(amount), HundredPlus(pct)), 0,
                     kLimitCents, &cents))
        return std::nullopt;
    return Money::fromCents(cents);
}

std::optional<Money> StoredAmount(double value)
{
    if (!InMoneyRange(value))
        return std::nullopt;
    return Money::fromDouble(value);
}

QString OutOfRangeMark()
{
    return QStringLiteral("fora do limite");
}

bool Money::tryProduct(double quantity, double unitPrice, Money* out)
{
    qint64 cents = 0;
    if (!ScaledProduct(quantity, unitPrice, 2, &cents))
        return false;
    if (out)
        *out = Money(cents);
    return true;
}

bool Money::tryPercent(double pct, Money* out) const
{
    qint64 whole = 0;
    if (!InMoneyRange(pct) || !WholeWithin(ExactProduct(static_cast<double>(m_cents), pct), -2, kLimitCents, &whole))
        return false;
    if (out)
        *out = Money(whole);
    return true;
}

bool Money::parse(const QString& typed, Money* out)
{
    Decimal d;
    qint64 cents = 0;
    if (!text_detail::DecimalFromTypedNumber(typed, &d) || !WholeWithin(std::move(d), 2, kLimitCents, &cents))
        return false;
    if (out)
        *out = Money(cents);
    return true;
}

Money Money::lessPercent(double pct) const
{
    if (!InMoneyRange(pct))
        throw ConversionError("Percentual fora do limite");
    // amount x (100 - pct) / 100 counted in cents, rounded once on the decimal net.
    qint64 whole = 0;
    if (!WholeWithin(text_detail::MultiplyDecimal(text_detail::DecimalFromDouble(static_cast<double>(m_cents)),
                                                  HundredPlus(-pct)),
                     -2, kLimitCents, &whole))
        throw ConversionError("Valor fora do limite");
    return Money(whole);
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
    return RoundToDecimals(value, 2);
}

double RoundToDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const Decimal rounded = text_detail::RoundDecimal(text_detail::DecimalFromDouble(value), decimals);
    double result = 0.0;
    text_detail::DecimalToDouble(rounded, &result);
    return result;
}
