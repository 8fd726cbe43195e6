#include "core/text/TextPad.h"

#include <gtest/gtest.h>

namespace {

TEST(PadRight, FillsAndCuts)
{
    const struct {
        const char* text;
        int width;
        const char* expected;
    } cases[] = {
        {"CORTE", 3, "COR"}, {"CORTE", 8, "CORTE   "}, {"CORTE", 5, "CORTE"},
        {"CORTE", 0, ""},    {"CORTE", -1, ""},         {"", 2, "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.width).toStdString(), c.expected) << c.text << ' ' << c.width;

    // At most 150 blanks are added.
    EXPECT_EQ(PadRight(QStringLiteral("CORTE"), 400), QStringLiteral("CORTE") + QString(150, QLatin1Char(' ')));
    EXPECT_EQ(PadRight(QStringLiteral("Escova"), 7).toStdString(), "Escova ");
}

TEST(RepeatText, RepeatsOrGivesNothing)
{
    EXPECT_EQ(RepeatText(QStringLiteral("-"), 5).toStdString(), "-----");
    EXPECT_EQ(RepeatText(QStringLiteral("ab"), 3).toStdString(), "ababab");
    EXPECT_EQ(RepeatText(QStringLiteral("ab"), 0).toStdString(), "");
    EXPECT_EQ(RepeatText(QStringLiteral("ab"), -2).toStdString(), "");
}

} // namespace
