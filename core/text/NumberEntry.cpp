#include "core/text/NumberEntry.h"

#include "core/text/DecimalDigits.h"
#include "core/text/Money.h"

TypedNumber ReadTypedNumber(const QString& typed)
{
    TypedNumber out;
    if (typed.trimmed().isEmpty())
        return out;
    text_detail::Decimal d;
    if (!text_detail::DecimalFromTypedNumber(typed, &d)) {
        out.status = TypedNumber::Status::NotANumber;
        return out;
    }
    double v = 0.0;
    // Digits too many even for a double are a number beyond the range, not a text that is
    // no number.
    if (!text_detail::DecimalToDouble(d, &v) || !InMoneyRange(v)) {
        out.status = TypedNumber::Status::OutOfRange;
        return out;
    }
    out.status = TypedNumber::Status::Read;
    out.value = v == 0.0 ? 0.0 : v;
    return out;
}

QString NumberLimitText()
{
    return QStringLiteral("99999999999,99");
}

QString NumberRefusal(NumberKind kind)
{
    switch (kind) {
    case NumberKind::Quantity:
        return "Quantidade inválida: digite um número até " + NumberLimitText();
    case NumberKind::Percentage:
        return "Percentual inválido: digite um número até " + NumberLimitText();
    case NumberKind::Amount:
        break;
    }
    return "Valor inválido: digite um número até " + NumberLimitText();
}

std::optional<double> ReadNumberField(const QString& typed, NumberKind kind, std::optional<double> whenEmpty,
                                      QString* refusal)
{
    const TypedNumber n = ReadTypedNumber(typed);
    if (n.read())
        return n.value;
    if (n.status == TypedNumber::Status::Empty && whenEmpty)
        return whenEmpty;
    if (refusal)
        *refusal = NumberRefusal(kind);
    return std::nullopt;
}
