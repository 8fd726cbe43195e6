#include "core/text/Colors.h"
#include "core/text/ConversionError.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    const char* text;
    TColor expected;
};

TEST(TextToColor, ReadsEveryFormOfColourText)
{
    const ColorCase cases[] = {
        {"#FF0000", 0x0000FF},      // web order, swapped to blue-green-red
        {"#123456", 0x563412},
        {"$00FF0000", 0xFF0000},    // already blue-green-red: pure blue
        {"$1FFFFFFF", 0xFFFFFF},    // only the low 24 bits are kept
        {"$ff", 0x0000FF},
        {"clMaroon", 0x000080},
        {"CLMAROON", 0x000080},
        {" clWindow ", 0xFFFFFF},
        {"clBtnFace", 0xF0F0F0},
        {"clWindowText", 0x000000},
        {"clMoneyGreen", 0xC0DCC0},
        {"clNone", clNone},
        {"FF0000", 0x0000FF},       // six bare hex digits, web order
        {"00ff00", 0x00FF00},
        {"000080", 80},             // a decimal number wins over six hex digits
        {"255", 255},
        {"", clNone},
        {"   ", clNone},
        {"#F00", clNone},           // not seven characters, not a name, not six characters
        {"clNoSuchColour", clNone},
        {"#FF00000", clNone},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(TextToColor(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(TextToColor, BadHexDigitsAreConversionErrors)
{
    for (const char* text : {"#12345G", "$XYZ", "$", "$123456789", "GGGGGG", "clgrey"})
        EXPECT_THROW(TextToColor(QString::fromUtf8(text)), ConversionError) << text;
}

TEST(TextToColor, ChannelsAndNoColour)
{
    const TColor color = TextToColor(QStringLiteral("#123456"));
    EXPECT_EQ(ColorRed(color), 0x12);
    EXPECT_EQ(ColorGreen(color), 0x34);
    EXPECT_EQ(ColorBlue(color), 0x56);
    EXPECT_TRUE(IsNoColor(TextToColor(QStringLiteral("  "))));
    EXPECT_FALSE(IsNoColor(TextToColor(QStringLiteral("clBlack"))));
}

} // namespace
