#pragma once

// Exact decimal arithmetic behind number masks and money: rounding is done on the
// decimal value a person typed or sees (2.675 rounds to 2.68), never on the binary
// approximation the double happens to hold.

#include <QStringView>
#include <QtGlobal>

#include <string>

namespace text_detail {

// The finite value 0.digits x 10^exponent. Digits carry no leading or trailing zeros;
// an empty digit string is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The shortest decimal that reads back as the same double. The value must be finite.
Decimal DecimalFromDouble(double value);

// Rounds half away from zero to the given number of decimals.
Decimal RoundDecimal(Decimal value, int decimals);

// Rounds half away from zero to the given number of significant digits.
Decimal RoundSignificant(Decimal value, int significant);

// Digits left of the decimal point, "" when the value is below 1.
std::string IntegerDigits(const Decimal& value);

// The first count digits right of the decimal point, zero-filled.
std::string FractionDigits(const Decimal& value, int count);

// Reads a number typed with a decimal comma: blanks around it, an optional sign, digits
// with at most one comma, an optional exponent ("1,5E3"). No thousands separators.
bool DecimalFromText(QStringView text, Decimal* out);

// Reads a number as a person types an amount, quantity or percentage: "," or "." as the
// decimal mark when only one of them is typed ("22,90", "22.90"), "." between thousands
// with a "," decimal ("1.234,56", or "1.234.567" with no decimals), an optional exponent.
bool DecimalFromTypedNumber(QStringView text, Decimal* out);

// The exact product of two decimals.
Decimal MultiplyDecimal(const Decimal& a, const Decimal& b);

// The exact sum of two decimals (100 + 0,07 is 100,07, never 100,06999...).
Decimal AddDecimal(const Decimal& a, const Decimal& b);

// False when the value lies beyond the range of a double.
bool DecimalToDouble(const Decimal& value, double* out);

// The value, which must already be a whole number, as a 64-bit integer; false on overflow.
bool DecimalToInt64(const Decimal& value, qint64* out);

} // namespace text_detail
