#include "sales/CheckoutMath.h"
#include "sales/ComandaPosting.h"

#include <gtest/gtest.h>

using namespace checkout;

TEST(CheckoutMath, RestIsMissingOrChangeToTheCent)
{
    struct Case {
        qint64 total, before, paid;
        const char* caption;
        qint64 amount;
    };
    const Case cases[] = {
        {5500, 0, 0, "Falta", 5500},  {5500, 0, 5500, "Falta", 0}, {5500, 0, 6000, "Troco", 500},
        {5500, 2000, 3500, "Falta", 0}, {5500, 0, 5499, "Falta", 1}, {0, 0, 0, "Falta", 0},
        {-500, 0, 0, "Troco", 500},
    };
    for (const Case& c : cases) {
        const Rest r = RestOf(Money::fromCents(c.total), Money::fromCents(c.before), Money::fromCents(c.paid));
        EXPECT_EQ(r.caption(), c.caption) << c.total << " " << c.paid;
        EXPECT_EQ(r.amount.cents(), c.amount) << c.total << " " << c.paid;
    }
}

TEST(CheckoutMath, TypedTextsAndFee)
{
    EXPECT_EQ(AmountOrZero("12,50").cents(), 1250);
    EXPECT_EQ(AmountOrZero("  55 ").cents(), 5500);
    EXPECT_EQ(AmountOrZero("0,285").cents(), 29);
    EXPECT_EQ(AmountOrZero("abc").cents(), 0);
    EXPECT_EQ(AmountOrZero("").cents(), 0);
    EXPECT_DOUBLE_EQ(PercentOrZero("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(PercentOrZero("dez"), 0);

    EXPECT_EQ(NetOfFee(Money::fromCents(10000), 10).cents(), 9000);
    EXPECT_EQ(NetOfFee(Money::fromCents(8000), 10).cents(), 7200);
    EXPECT_EQ(NetOfFee(Money::fromCents(3333), 10).cents(), 3000); // 3,333 of fee rounds to 3,33
    EXPECT_EQ(NetOfFee(Money::fromCents(10000), 0).cents(), 10000);
    EXPECT_EQ(NetOfFee(Money::fromCents(10000), -5).cents(), 10000);
    // The net is what rounds, once, on its decimal value: 50,00 less 35,99 % is 32,005 (the
    // double 100 - 35,99 is 64,00999...), and 12,35 less 10 % is 11,115.
    EXPECT_EQ(NetOfFee(Money::fromCents(5000), 35.99).cents(), 3201);
    EXPECT_EQ(NetOfFee(Money::fromCents(1235), 10).cents(), 1112);

    EXPECT_EQ(LineAmount(3, 0.7).cents(), 210); // 2,0999999999999996 in binary
    EXPECT_EQ(LineAmount(1.5, 0.1).cents(), 15);
    EXPECT_EQ(PaddedAmount(Money::fromCents(5500)), "       55,00");
}

TEST(ComandaPosting, SplitCodeParts)
{
    struct Case {
        const char* code;
        QStringList posted;
        double factor;
    };
    const Case cases[] = {
        {"/P1/", {"P1"}, 1},
        {"/P1/P2/", {"P1", "P2"}, 0.5},
        {"/P1/P2", {"P1"}, 1}, // every part ends with "/"
        {"/P1/P2/P3/", {"P1", "P2", "P3"}, 0.33},
        {"/A/B/C/D/", {"A", "B", "C", "D"}, 0.25},
        {"/A/B/C/D/E/", {"A", "B", "C", "D"}, 0.25},
        {"/P1//P3/", {"P1", "P3"}, 0.5},
        {"//P2/", {"", "P2"}, 1}, // the first part is posted even when empty
        {"/P1/*K2/", {"P1", "*K2"}, 0.5},
        {"/P1", {""}, 0},
        {"/", {""}, 0},
    };
    for (const Case& c : cases) {
        const SplitCode s = ParseSplitCode(c.code);
        EXPECT_EQ(s.posted(), c.posted) << c.code;
        EXPECT_DOUBLE_EQ(s.factor, c.factor) << c.code;
    }
}
