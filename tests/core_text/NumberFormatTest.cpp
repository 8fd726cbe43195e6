#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

TEST(FormatFloat, Masks)
{
    const MaskCase cases[] = {
        // rounding half away from zero on the decimal value
        {"0.00", 2.675, "2,68"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", -0.001, "0,00"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.4999, "0"},
        {"0.000", 1.0005, "1,001"},
        {"#,##0", 999.5, "1.000"},
        {"0.00", 9.995, "10,00"},
        // thousands
        {"#,##0.00", 4567.5, "4.567,50"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 999.999, "1.000,00"},
        {"##,##0.0", 12345.67, "12.345,7"},
        // plain amounts and zero-padded codes
        {"##0.00", 0.5, "0,50"},
        {"##0.00", 12345.678, "12345,68"},
        {"#0.00", 7, "7,00"},
        {"000000", 42, "000042"},
        {"000000", 1234567, "1234567"},
        {"0000", 7.5, "0008"},
        {"#0", 0, "0"},
        // optional digits
        {"#.##", 0.5, ",5"},
        {"#.##", 1234, "1234"},
        {"#.##", 0, ""},
        {"###.#", 12.25, "12,3"},
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1.25, "1,25"},
        {"0.##", 1, "1"},
        // sections
        {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
        {"#,##0.00;(#,##0.00)", -0.001, "0,00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", -1234, "-1.234,00"},
        {"0.00;-0.00;zero", 0.004, "zero"},
        // literal text
        {"\"R$ \"#,##0.00", 10, "R$ 10,00"},
        {"'Total: '0", 7, "Total: 7"},
        {"'a;b' 0", 3, "a;b 3"},
        {"0.00 kg", 1.5, "1,50 kg"},
        {"00-00", 1234, "12-34"},
        // no mask: the plain form
        {"", 12.5, "12,5"},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value).toStdString(), c.expected)
            << "mask " << c.mask << " value " << c.value;
}

TEST(FormatFloat, NonFiniteValues)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()).toStdString(), "NAN");
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()).toStdString(), "-INF");
}

struct PaddedCase {
    const char* mask;
    int width;
    double value;
    const char* expected;
};

TEST(FormatFloatPadded, RightAlignsWithoutCutting)
{
    const PaddedCase cases[] = {
        {"#,##0.00", 10, 4567.5, "  4.567,50"},
        {"#,##0.00", 30, 4567.5, "                   4.567,50"}, // at most 19 blanks
        {"#,##0.00", 8, 4567.5, "4.567,50"},
        {"#,##0.00", 3, 4567.5, "4.567,50"},
        {"##0.00", 12, -3.5, "       -3,50"},
        {"0000000", 7, 42, "0000042"},
        {"000", 3, 7, "007"},
        {"0.00", 0, 1, "1,00"},
        {"0.00", -5, 1, "1,00"},
    };
    for (const PaddedCase& c : cases)
        EXPECT_EQ(FormatFloatPadded(QString::fromUtf8(c.mask), c.width, c.value).toStdString(), c.expected)
            << c.mask << " width " << c.width;
}

TEST(FloatToSqlText, ThreeDecimalsWithAPoint)
{
    const std::pair<double, const char*> cases[] = {
        {4567.5, "4567.500"}, {-0.25, "-0.250"},       {0, "0.000"},
        {-0.0004, "0.000"},   {1234567.8915, "1234567.892"}, {2.0005, "2.001"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatToSqlText(value).toStdString(), expected) << value;
}

TEST(IsValidNumber, DecimalCommaOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1,5", "S"},  {" 12 ", "S"},  {"-3,25", "S"},  {"+2", "S"},     {",5", "S"},
        {"5,", "S"},   {"1e3", "S"},   {"1,5E-2", "S"}, {"0", "S"},
        {"abc", "N"},  {"", "N"},      {"   ", "N"},    {"1.5", "N"},    {"1.234,5", "N"},
        {",", "N"},    {"1,5,0", "N"}, {"12a", "N"},    {"1e", "N"},     {"- 1", "N"},
        {"1e999", "N"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsValidNumber(QString::fromUtf8(text)).toStdString(), expected) << '"' << text << '"';
}

TEST(ParseNumber, ReadsOrFallsBack)
{
    double value = 99;
    EXPECT_TRUE(TryParseNumber(QStringLiteral("  12,50"), &value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_TRUE(TryParseNumber(QStringLiteral("-0,25 "), &value));
    EXPECT_DOUBLE_EQ(value, -0.25);
    EXPECT_FALSE(TryParseNumber(QStringLiteral("1.5"), &value));
    EXPECT_DOUBLE_EQ(value, -0.25) << "a failed read leaves the value alone";
    EXPECT_DOUBLE_EQ(ParseNumberOr(QStringLiteral("3,75"), 7), 3.75);
    EXPECT_DOUBLE_EQ(ParseNumberOr(QStringLiteral("x"), 7), 7);
    EXPECT_DOUBLE_EQ(ParseNumberOr(QString(), 0), 0);
}

TEST(FormatNumberForEdit, PlainDecimalComma)
{
    const std::pair<double, const char*> cases[] = {
        {12.5, "12,5"},   {3, "3"},           {-0.25, "-0,25"},         {0, "0"},
        {0.1 + 0.2, "0,3"}, {1234567.5, "1234567,5"}, {0.0001, "0,0001"}, {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FormatNumberForEdit(value).toStdString(), expected) << value;
}

} // namespace
