#include "core/text/Money.h"
#include "core/text/NumberEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Status = TypedNumber::Status;

TEST(NumberEntry, ReadsEitherDecimalMarkAndThousandsWithAComma)
{
    struct Case {
        const char* text;
        Status status;
        double value;
    };
    const Case cases[] = {
        {"22.90", Status::Read, 22.90},
        {"22,90", Status::Read, 22.90},
        {" -3 ", Status::Read, -3},
        {"1.234,56", Status::Read, 1234.56},
        {"-1.234.567,5", Status::Read, -1234567.5},
        {"1.234.567", Status::Read, 1234567},
        {"1.234", Status::Read, 1.234}, // one mark alone is the decimal mark
        {"99.999.999.999,99", Status::Read, 99999999999.99},
        {"-99999999999.99", Status::Read, -99999999999.99},
        {"1,5E3", Status::Read, 1500},
        {"-0", Status::Read, 0},
        {"", Status::Empty, 0},
        {"   ", Status::Empty, 0},
        {"abc", Status::NotANumber, 0},
        {"1,000.00", Status::NotANumber, 0},
        {"1.00,5", Status::NotANumber, 0},
        {"12,34,5", Status::NotANumber, 0},
        {"1.2.3", Status::NotANumber, 0},
        {"1,2.345", Status::NotANumber, 0},
        {".", Status::NotANumber, 0},
        {"NaN", Status::NotANumber, 0},
        {"inf", Status::NotANumber, 0},
        {"1e20", Status::OutOfRange, 0},
        {"1e308", Status::OutOfRange, 0},
        {"1E400", Status::OutOfRange, 0},
        {"100.000.000.000,00", Status::OutOfRange, 0},
        {"99999999999,995", Status::OutOfRange, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedNumber n = ReadTypedNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(n.status, c.status);
        if (c.status == Status::Read) {
            EXPECT_DOUBLE_EQ(n.value, c.value);
            EXPECT_FALSE(std::signbit(n.value) && n.value == 0);
        }
    }
}

TEST(NumberEntry, AFieldKeepsItsRuleForEmptyTextAndSaysItsKind)
{
    QString refusal;
    EXPECT_EQ(ReadNumberField("", NumberKind::Amount, 0.0, &refusal), 0.0);
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_FALSE(ReadNumberField("", NumberKind::Quantity, std::nullopt, &refusal));
    EXPECT_EQ(refusal, NumberRefusal(NumberKind::Quantity));
    EXPECT_FALSE(ReadNumberField("1e20", NumberKind::Percentage, 0.0, &refusal));
    EXPECT_EQ(refusal, NumberRefusal(NumberKind::Percentage));
    EXPECT_EQ(ReadNumberField("22.90", NumberKind::Amount, 0.0), 22.90);
    EXPECT_NE(NumberRefusal(NumberKind::Amount), NumberRefusal(NumberKind::Quantity));
    EXPECT_NE(NumberRefusal(NumberKind::Amount), NumberRefusal(NumberKind::Percentage));
}

// Each pair's binary product sits just below the half cent its decimal product ends on; the
// decimal product rounds up.
TEST(NumberEntry, ProductsRoundOnTheirDecimalValue)
{
    struct Case {
        double quantity, price;
        qint64 cents;
    };
    const Case cases[] = {
        {4.5, 2.15, 968}, {1.5, 0.15, 23},  {2.5, 0.09, 23},  {4.5, 0.09, 41},   {3.5, 0.35, 123},
        {7.5, 0.03, 23},  {1.25, 0.18, 23}, {0.75, 0.3, 23},  {12.5, 0.29, 363}, {1.5, 1.15, 173},
        {-4.5, 2.15, -968}, {1.005, 1, 101}, {2.675, 1, 268}, {3, 2.499, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " x " + std::to_string(c.price));
        Money m;
        ASSERT_TRUE(Money::tryProduct(c.quantity, c.price, &m));
        EXPECT_EQ(m.cents(), c.cents);
    }
    // 10,01 x 11,5 % = 1,15115 and 2,15 x 450 % = 9,675: percentages round on the decimal too.
    EXPECT_EQ(Money::fromCents(1001).percent(11.5).cents(), 115);
    EXPECT_EQ(Money::fromCents(215).percent(450).cents(), 968);
    EXPECT_EQ(Money::fromCents(9999999999999).percent(50).cents(), 5000000000000); // the edge of the range
    Money untouched = Money::fromCents(3);
    EXPECT_FALSE(Money::fromCents(9999999999999).tryPercent(200, &untouched));
    EXPECT_EQ(untouched.cents(), 3);
    // 100 + or - a percentage is taken on decimals too (100 - 35,99 is 64,00999... in binary),
    // so 50,00 lowered by 35,99 % is 32,005 and rounds up, as a raise or as a net after a fee.
    struct Raise {
        double amount, pct;
        qint64 cents;
    };
    for (const Raise& r : {Raise{50, -35.99, 3201}, Raise{5, -99.9, 1}, Raise{7.128, 0, 713}, Raise{2.15, 350, 968},
                           Raise{-50, -35.99, -3201}, Raise{10, -100, 0}, Raise{10, -150, -500}}) {
        SCOPED_TRACE(std::to_string(r.amount) + " + " + std::to_string(r.pct) + " %");
        ASSERT_TRUE(PlusPercentOf(r.amount, r.pct).has_value());
        EXPECT_EQ(PlusPercentOf(r.amount, r.pct)->cents(), r.cents);
    }
    EXPECT_EQ(Money::fromCents(5000).lessPercent(35.99).cents(), 3201);
    EXPECT_EQ(Money::fromCents(1235).lessPercent(10).cents(), 1112); // 11,115
    EXPECT_FALSE(PlusPercentOf(99999999999.99, 10));
    EXPECT_FALSE(PlusPercentOf(1, 1e20));
    EXPECT_FALSE(PlusPercentOf(1e308, 0));
}

// A stored amount beyond the range (an older database) is none, never an exception.
TEST(NumberEntry, StoredAmountsBeyondTheRangeAreNone)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {1e20, -1e20, 1e308, inf, -inf, std::nan(""), 100000000000.0})
        EXPECT_FALSE(StoredAmount(v).has_value()) << v;
    EXPECT_EQ(StoredAmount(99999999999.99)->cents(), 9999999999999);
    EXPECT_EQ(StoredAmount(-5.255)->cents(), -526);
    EXPECT_EQ(StoredAmount(0)->cents(), 0);
}

} // namespace
