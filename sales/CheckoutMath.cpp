#include "sales/CheckoutMath.h"

#include "core/text/NumberEntry.h"
#include "core/text/ConversionError.h"
#include "core/text/NumberFormat.h"

namespace checkout {

Money AmountOrZero(const QString& typed)
{
    Money m;
    return Money::parse(typed, &m) ? m : Money();
}

double PercentOrZero(const QString& typed)
{
    return ReadTypedNumber(typed).value;
}

Money LineAmount(double quant, double unitPrice)
{
    Money m;
    if (!Money::tryProduct(quant, unitPrice, &m))
        throw ConversionError("Valor da linha fora do limite");
    return m;
}

Rest RestOf(Money total, Money paidBefore, Money paidNow)
{
    const Money rest = total - paidBefore - paidNow;
    Rest r;
    r.change = rest < Money();
    r.amount = r.change ? -rest : rest;
    return r;
}

Money NetOfFee(Money amount, double feePercent)
{
    if (!(feePercent > 0))
        return amount;
    // The net is rounded once on its decimal value, as the commission report's net is.
    return amount.lessPercent(feePercent);
}

QString PaddedAmount(Money amount)
{
    return FormatFloatPadded(QStringLiteral("##0.00"), 12, amount.toDouble());
}

} // namespace checkout
