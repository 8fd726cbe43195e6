#pragma once

#include "core/report/Report.h"

// Amounts read from the database as reports print and add them. A value beyond the one range
// (a row an older installation wrote) is marked on its row and left out of the totals, so
// that every other row still prints and adds up.
namespace report {

// The number, or the out-of-range mark.
QVariant MarkedAmount(double value);

// The field as stored (empty for null), or the out-of-range mark.
ValueFn StoredAmountOf(const QString& field);

// The field in cents for a running total; 0 for a value beyond the range.
NumberFn StoredCentsOf(const QString& field);

// A running total of cents (from StoredCentsOf) as the amount it prints.
ValueFn CentsTotal(const Total& total);

} // namespace report
