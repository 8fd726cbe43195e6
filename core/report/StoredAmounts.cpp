#include "core/report/StoredAmounts.h"

#include "core/text/Money.h"

#include <optional>

namespace report {

QVariant MarkedAmount(double value)
{
    return StoredAmount(value) ? QVariant(value) : QVariant(OutOfRangeMark());
}

ValueFn StoredAmountOf(const QString& field)
{
    return [field](const Row& r) -> QVariant {
        return StoredAmount(r.num(field)) ? r.value(field) : QVariant(OutOfRangeMark());
    };
}

NumberFn StoredCentsOf(const QString& field)
{
    return [field](const Row& r) {
        const std::optional<Money> m = StoredAmount(r.num(field));
        return m ? static_cast<double>(m->cents()) : 0.0;
    };
}

ValueFn CentsTotal(const Total& total)
{
    return [&total](const Row&) -> QVariant { return total.value() / 100.0; };
}

} // namespace report
