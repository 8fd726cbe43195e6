#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

// The one range of amounts, quantities and percentages a user may type or a computation may
// produce from typed values: within it an amount is exact to the cent both in the Money type
// and in the database's double-precision columns, and a line's quantity x price or a
// comanda's total can never overflow either. Every field that takes such a value refuses
// one beyond it.
inline constexpr double kMoneyLimit = 99999999999.99;

// Finite and within +-kMoneyLimit once rounded to the cent.
bool InMoneyRange(double value);

// The short Portuguese refusal of a number beyond that range.
QString OutOfRangeMessage();

// The one money policy: an amount is a whole number of cents, and every conversion from a
// double or a typed text rounds half away from zero on the decimal value (0,285 -> 0,29).
class Money {
public:
    constexpr Money() = default;

    // Rounds to the cent; throws ConversionError for NaN, infinities and amounts beyond
    // the range of cents.
    static Money fromDouble(double value);
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // Reads a typed amount as ReadTypedNumber does ("12,50", "12.50", "1.234,56", " -3 "),
    // rounding to the cent. Returns false and leaves *out alone when the text is not a
    // number or is beyond +-kMoneyLimit.
    static bool parse(const QString& typed, Money* out);

    constexpr qint64 cents() const { return m_cents; }
    double toDouble() const { return static_cast<double>(m_cents) / 100.0; }
    constexpr bool isZero() const { return m_cents == 0; }

    // A line's amount, quantity x unit price to the cent; false (and *out left alone) when
    // either factor or the product is beyond +-kMoneyLimit, so an overflow never passes for 0.
    static bool tryProduct(double quantity, double unitPrice, Money* out);

    // amount x pct / 100, rounded to the cent half away from zero on the decimal product;
    // throws ConversionError when pct is no number or the result is beyond the range.
    Money percent(double pct) const;
    // The same; false (and *out left alone) instead of throwing.
    bool tryPercent(double pct, Money* out) const;
    // amount - amount x pct / 100, rounded once on the decimal value (a net after a fee).
    Money lessPercent(double pct) const;

    QString format(const QString& mask = QStringLiteral("#,##0.00")) const;

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money& operator+=(Money other)
    {
        m_cents += other.m_cents;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        m_cents -= other.m_cents;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr bool operator==(const Money&, const Money&) = default;
    friend constexpr std::strong_ordering operator<=>(const Money&, const Money&) = default;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}

    qint64 m_cents = 0;
};

// quantity x unit price to the cent, as Money::tryProduct; none beyond the range.
std::optional<Money> ProductOf(double quantity, double unitPrice);
// amount x pct / 100 to the cent for an amount not yet in cents (a stored cost), rounded
// once on the decimal product; none beyond the range.
std::optional<Money> PercentOf(double amount, double pct);
// amount x (100 + pct) / 100 to the cent (an amount raised or lowered by a percentage): the
// sum 100 + pct is taken on decimals and the product rounded once; none beyond the range.
std::optional<Money> PlusPercentOf(double amount, double pct);
// An amount read from the database, to the cent; none when it lies beyond the range (a row an
// older installation wrote), so that a report marks it and leaves it out of its totals.
std::optional<Money> StoredAmount(double value);
// What a report prints in place of an amount it cannot compute within the range.
QString OutOfRangeMark();

// a x b in units of 10^-decimals (decimals 2 to 6), rounded half away from zero on the
// decimal product; false when a factor or the product is beyond the one range.
bool ScaledProduct(double a, double b, int decimals, qint64* out);

// A double rounded to the cent, half away from zero on its decimal value.
double RoundMoney(double value);
// The same to any number of decimals (quantities and rates keep three).
double RoundToDecimals(double value, int decimals);
