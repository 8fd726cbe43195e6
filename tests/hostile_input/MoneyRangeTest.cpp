#include "HostileFixture.h"

#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberEntry.h"
#include "core/text/NumberFormat.h"
#include "core/ui/InputFilters.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace hostile;

TEST(MoneyRange, EveryTypedAmountIsWithinTheOneRangeOrRefused)
{
    for (const QString& text : NotNumbers() + BeyondRange()) {
        SCOPED_TRACE(text.left(40).toStdString());
        Money m = Money::fromCents(7);
        EXPECT_FALSE(Money::parse(text, &m));
        EXPECT_EQ(m.cents(), 7);
        double v = 3;
        bool beyond = false;
        EXPECT_FALSE(TryParseAmount(text, &v, &beyond));
        EXPECT_EQ(v, 3);
        EXPECT_EQ(beyond, BeyondRange().contains(text));
    }
    // The edges of the range are kept to the cent.
    struct Edge {
        QString text;
        qint64 cents;
    };
    for (const Edge& e : {Edge{"99999999999,99", 9999999999999}, Edge{"-99999999999,99", -9999999999999},
                          Edge{"99999999999,994", 9999999999999}, Edge{"0,005", 1}, Edge{"-0", 0}}) {
        Money m;
        ASSERT_TRUE(Money::parse(e.text, &m)) << e.text.toStdString();
        EXPECT_EQ(m.cents(), e.cents) << e.text.toStdString();
        double v = 0;
        EXPECT_TRUE(TryParseAmount(e.text, &v)) << e.text.toStdString();
        EXPECT_EQ(Money::fromDouble(v).cents(), e.cents) << e.text.toStdString();
    }
}

// The limit a range refusal names is taken back as it is written, typed into a field that
// turns "." into "," (most amount, quantity and percentage fields) or into one that does not.
TEST(MoneyRange, TheLimitARefusalNamesIsTakenBackWhereItIsTyped)
{
    for (const NumberKind kind : {NumberKind::Amount, NumberKind::Quantity, NumberKind::Percentage}) {
        const QString refusal = NumberRefusal(kind);
        SCOPED_TRACE(refusal.toStdString());
        const int at = refusal.lastIndexOf("até ");
        ASSERT_GE(at, 0);
        const QString limit = refusal.mid(at + 4);
        EXPECT_EQ(limit, NumberLimitText());
        for (const bool pointToComma : {true, false}) {
            QLineEdit field;
            if (pointToComma)
                InstallAmountFilter(&field);
            QTest::keyClicks(&field, limit);
            EXPECT_EQ(field.text(), limit);
            const TypedNumber n = ReadTypedNumber(field.text());
            ASSERT_TRUE(n.read()) << pointToComma;
            EXPECT_EQ(Money::fromDouble(n.value).cents(), 9999999999999);
        }
    }
    // Written with "." between thousands, a field that turns "." into "," could not take it.
    QLineEdit field;
    InstallAmountFilter(&field);
    QTest::keyClicks(&field, "99.999.999.999,99");
    EXPECT_EQ(ReadTypedNumber(field.text()).status, TypedNumber::Status::NotANumber);
}

TEST(MoneyRange, ALineThatOverflowsIsNeverWorthZero)
{
    struct Case {
        double quant, price;
        bool fits;
        qint64 cents;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {99999999999, 99999999999, false, 0}, {1e308, 1, false, 0}, {1, 1e308, false, 0},
        {-1e308, 10, false, 0},               {inf, 1, false, 0},   {nan, 1, false, 0},
        {1e6, 1e6, false, 0},
        {99999999999.99, 1, true, 9999999999999}, {-3, 0.7, true, -210}, {0, 1e11 - 0.01, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quant) + " x " + std::to_string(c.price));
        Money m = Money::fromCents(5);
        EXPECT_EQ(Money::tryProduct(c.quant, c.price, &m), c.fits);
        EXPECT_EQ(m.cents(), c.fits ? c.cents : 5);
    }
    EXPECT_FALSE(InMoneyRange(nan));
    EXPECT_FALSE(InMoneyRange(-inf));
    EXPECT_TRUE(InMoneyRange(-kMoneyLimit));
}

TEST(MoneyRange, HostileDateTextsAreNeverDates)
{
    const QDate today(2026, 3, 11);
    QStringList texts = NotNumbers();
    texts << "31/02/26" << "00/01/26" << "32/01/26" << "01/13/26" << "99/99/99" << "1/1/99999999999"
          << "-1/-1/-1" << "01/01/26'; --" << "  /  /  " << "1e308";
    for (const QString& t : texts) {
        EXPECT_FALSE(ParseDate(t, today).isValid()) << t.left(40).toStdString();
        EXPECT_EQ(IsValidDate(t), "N") << t.left(40).toStdString();
    }
    EXPECT_EQ(ParseDate("29/02/28", today), QDate(2028, 2, 29));
}
