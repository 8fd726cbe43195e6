#include "core/text/Rights.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckRightBit, TestsOneBitOfTheMask)
{
    const struct {
        int mask;
        int bit;
        const char* expected;
    } cases[] = {
        {37, 4, "S"},   {37, 8, "N"},   {0, 1, "N"},    {63, 32, "S"},  {1, 1, "S"},
        {37, 1, "S"},   {37, 32, "S"},  {128, 128, "S"}, {127, 128, "N"},
        {256, 1, "N"},  {257, 1, "S"},  {384, 128, "S"}, {384, 64, "N"}, // masks above 255
        {-1, 1, "N"},                                                   // negative mask
        {255, 0, "N"},  {255, 3, "N"},  {255, 256, "N"}, {255, -1, "N"}, // not a single bit of 1..128
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRightBit(c.mask, c.bit).toStdString(), c.expected) << c.mask << " bit " << c.bit;

    for (int bit = 1; bit <= 128; bit *= 2) {
        EXPECT_EQ(CheckRightBit(255, bit).toStdString(), "S") << bit;
        EXPECT_EQ(CheckRightBit(0, bit).toStdString(), "N") << bit;
    }
}

} // namespace
