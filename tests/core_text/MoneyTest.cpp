#include "core/text/ConversionError.h"
#include "core/text/Money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Money, FromDoubleRoundsHalfAwayFromZeroOnTheDecimalValue)
{
    const std::pair<double, qint64> cases[] = {
        {0.285, 29},   {-0.285, -29}, {1.005, 101},  {2.675, 268},     {-2.675, -268},
        {0.125, 13},   {0.1 + 0.2, 30}, {19.999, 2000}, {-0.004, 0},     {-0.005, -1},
        {1234567.895, 123456790},     {0, 0},        {42, 4200},
    };
    for (const auto& [value, cents] : cases)
        EXPECT_EQ(Money::fromDouble(value).cents(), cents) << value;
}

TEST(Money, FromDoubleRejectsWhatIsNoAmount)
{
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), ConversionError);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), ConversionError);
    EXPECT_THROW(Money::fromDouble(1e30), ConversionError);
}

TEST(Money, ParsesTypedAmounts)
{
    const std::pair<const char*, qint64> valid[] = {
        {"12,34", 1234}, {"1,005", 101}, {"-0,5", -50}, {" 7 ", 700}, {"0,285", 29}, {",99", 99},
        {"1.5", 150},    {"1.000,00", 100000}, {"22.90", 2290},
    };
    for (const auto& [text, cents] : valid) {
        Money m;
        ASSERT_TRUE(Money::parse(QString::fromUtf8(text), &m)) << text;
        EXPECT_EQ(m.cents(), cents) << text;
    }
    Money untouched = Money::fromCents(5);
    for (const char* text : {"", "abc", "1,000.00", "1.00,0", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(text), &untouched)) << text;
    EXPECT_EQ(untouched.cents(), 5);
}

TEST(Money, ArithmeticIsExactToTheCent)
{
    Money total;
    for (int i = 0; i < 10; ++i)
        total += Money::fromDouble(0.10);
    EXPECT_EQ(total, Money::fromCents(100));
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    EXPECT_EQ((Money::fromDouble(100) - Money::fromDouble(99.99)).cents(), 1);
    EXPECT_EQ((-Money::fromCents(250)).cents(), -250);
    EXPECT_LT(Money::fromCents(-1), Money());
    EXPECT_GT(Money::fromCents(1001), Money::fromCents(1000));
    EXPECT_NE(Money::fromCents(1), Money::fromCents(2));
    EXPECT_DOUBLE_EQ(Money::fromCents(29).toDouble(), 0.29);
    EXPECT_TRUE(Money().isZero());
}

TEST(Money, PercentRoundsToTheCent)
{
    struct Case {
        qint64 cents;
        double pct;
        qint64 expected;
    };
    const Case cases[] = {
        {1000, 15, 150},   // 10,00 x 15% = 1,50
        {10, 15, 2},       // 0,015 rounds up
        {333, 4.5, 15},    // 0,14985 rounds up
        {-333, 4.5, -15},  // and down for a refund
        {1999, 10, 200},   // 1,999
        {12345, 0, 0},
        {5000, 100, 5000},
        {1, 49.9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromCents(c.cents).percent(c.pct).cents(), c.expected) << c.cents << " x " << c.pct;
}

TEST(Money, FormatsWithMasks)
{
    EXPECT_EQ(Money::fromCents(123456789).format().toStdString(), "1.234.567,89");
    EXPECT_EQ(Money::fromCents(-5).format().toStdString(), "-0,05");
    EXPECT_EQ(Money::fromCents(5).format(QStringLiteral("##0.00")).toStdString(), "0,05");
    EXPECT_EQ(Money::fromDouble(0.285).format(QStringLiteral("0.00")).toStdString(), "0,29");
}

TEST(RoundMoney, HalfAwayFromZero)
{
    const std::pair<double, double> cases[] = {
        {2.675, 2.68}, {-2.675, -2.68}, {1.005, 1.01}, {0.125, 0.13}, {-0.004, 0}, {10, 10}, {0.3, 0.3},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(RoundMoney(value), expected) << value;
}

} // namespace
