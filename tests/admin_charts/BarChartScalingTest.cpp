// The printable bar chart's arithmetic: data range and multiplier, device scale, ticks, bar widths.
#include "core/ui/SGScaling.h"

#include <gtest/gtest.h>

using namespace sgchart;

namespace {
TSGSeriesData values(std::initializer_list<double> list)
{
    TSGSeriesData v{};
    std::copy(list.begin(), list.end(), v.begin());
    return v;
}
} // namespace

TEST(BarChartScaling, RoundingAndDeviceScale)
{
    EXPECT_EQ(Near(2.5), 2);
    EXPECT_EQ(Near(3.5), 4);
    EXPECT_EQ(Near(-2.5), -2);
    EXPECT_EQ(Near(2.6), 3);
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_DOUBLE_EQ(DeviceScale(600 / 25.4), 6.25);
    EXPECT_DOUBLE_EQ(DeviceScale(96 / 25.4), 1.0);
    EXPECT_EQ(Scaled(10, 6.25), 62); // 62.5 to the even neighbour
}

TEST(BarChartScaling, DataRangeAndMultiplier)
{
    struct Case {
        double max;
        int multiplier;
    } multipliers[] = {{0.5, 100}, {0.05, 1000}, {0.004, 10000}, {0.99, 100}, {1, 1}, {75, 1}, {0, 1}, {-2, 1}};
    for (const auto& c : multipliers)
        EXPECT_EQ(DataMultiplier(c.max), c.multiplier) << c.max;

    DataRange r = ComputeDataRange({values({0.2, 0.5, 0.4})}, 3);
    EXPECT_EQ(r.dataMultiplier, 100);
    EXPECT_DOUBLE_EQ(r.datamax, 50);
    EXPECT_DOUBLE_EQ(r.datamin, 20);

    // Only the points drawn count.
    r = ComputeDataRange({values({75, 16, 49, 8, 13, 51, 3, 83}), values({67, 69, 30, 88})}, 4);
    EXPECT_DOUBLE_EQ(r.datamax, 88);
    EXPECT_DOUBLE_EQ(r.datamin, 8);
    r = ComputeDataRange({values({75, 16, 49, 8, 13, 51, 3, 83})}, 1);
    EXPECT_DOUBLE_EQ(r.datamax, 75);
    EXPECT_DOUBLE_EQ(r.datamin, 75);

    // Equal values keep a range to draw against; no data and all zeros give a maximum of 1;
    // data all below zero hangs from the zero line.
    r = ComputeDataRange({values({5, 5, 5, 5})}, 4);
    EXPECT_DOUBLE_EQ(r.datamax, 5);
    EXPECT_DOUBLE_EQ(r.datamin, 5);
    EXPECT_DOUBLE_EQ(ComputeDataRange({}, 4).datamax, 1);
    EXPECT_DOUBLE_EQ(ComputeDataRange({values({0, 0})}, 2).datamax, 1);
    r = ComputeDataRange({values({-3, -3})}, 2);
    EXPECT_DOUBLE_EQ(r.datamax, 1);
    EXPECT_DOUBLE_EQ(r.datamin, -3);
    EXPECT_TRUE(r.belowZero); // the maximum of 1 is no value: nothing stands above zero
    EXPECT_FALSE(ComputeDataRange({values({-3, 2})}, 2).belowZero);
    EXPECT_FALSE(ComputeDataRange({values({0, 0})}, 2).belowZero);

    EXPECT_DOUBLE_EQ(StackedMaximum({values({1, 2, 3}), values({4, 5, 6, 100})}, 3), 15);
    EXPECT_DOUBLE_EQ(StackedMaximum({values({0, 0})}, 2), 1);
}

TEST(BarChartScaling, TickStepsAndValueMargin)
{
    struct Case {
        double max;
        double step;
        int count;
    } cases[] = {
        {50, 5, 10}, {150, 20, 7}, {1000, 100, 10}, {3, 1, 3}, {75, 10, 7}, {4, 1, 4}, {0.5, 1, 0}, {1e9, 1e8, 10},
    };
    for (const auto& c : cases) {
        const TickScale t = FindTickStep(c.max);
        EXPECT_EQ(t.step, c.step) << c.max;
        EXPECT_EQ(t.count, c.count) << c.max;
    }
    // Ticks closer than a text line are thinned out, one tick kept at least.
    EXPECT_EQ(FitTicksToText({10, 7}, 1.0, 15).step, 20);
    EXPECT_EQ(FitTicksToText({10, 7}, 1.0, 15).count, 3);
    EXPECT_EQ(FitTicksToText({10, 7}, 2.0, 15).step, 10);
    EXPECT_EQ(FitTicksToText({1, 1}, 0.1, 15).step, 1);

    EXPECT_EQ(TickValuesMargin(50), 45);
    EXPECT_EQ(TickValuesMargin(99), 45);
    EXPECT_EQ(TickValuesMargin(100), 52);
    EXPECT_EQ(TickValuesMargin(999), 52);
    EXPECT_EQ(TickValuesMargin(1000), 59);
}

TEST(BarChartScaling, TheAxisReachesATickBeyondTheEndBars)
{
    struct Case {
        const char* name;
        double scaler, highest, lowest, up, down;
        double expected;
    } cases[] = {
        // 75 with ticks of 10: the 80 tick fits 155 pixels above the axis at 145 / 75.
        {"room for the tick above", 145.0 / 75, 75, 0, 155, 0, 145.0 / 75},
        // 1.675 with ticks of 200: 1.800 must fit in the 250 pixels over the axis.
        {"a tick above the tallest bar", 238.0 / 1675, 1675, 0, 250, 0, 250.0 / 1800},
        // A value on a tick needs nothing beyond it.
        {"tallest bar on a tick", 240.0 / 1600, 1600, 0, 241, 0, 240.0 / 1600},
        // -47 with ticks of 10: the -50 tick fits in the 20 pixels under the lowest bar, and
        // in 5 pixels only when the bars are shorter.
        {"room for the tick below", 2.0, 60, 47, 400, 20, 2.0},
        {"a tick below the lowest bar", 2.0, 60, 47, 400, 5, 5.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FitScaleToAxis(c.scaler, c.highest, c.lowest, c.up, c.down, 10), c.expected, 1e-9);
    }
    // A frame with no room for any tick keeps half the scale.
    EXPECT_DOUBLE_EQ(FitScaleToAxis(2.0, 75, 0, 0, 0, 10), 1.0);
}

TEST(BarChartScaling, BarWidthsAndGaps)
{
    // A 300 x 200 chart on screen: an X axis of 260 pixels, four bars of one series.
    SerialBars b = SerialBarLayout(260, 4, 1, 2, 1.0, false);
    EXPECT_EQ(b.groupGap, 7);
    EXPECT_EQ(b.gap, 2);
    EXPECT_EQ(b.width, 61);
    EXPECT_EQ(b.barLeft(0, 0, 4), 7);
    EXPECT_EQ(b.barLeft(0, 3, 4), 7 + 3 * 63);

    // Printed at 600 dots per inch the gap grows with the scale: bars 12 pixels apart.
    b = SerialBarLayout(1625, 4, 1, 2, 6.25, false);
    EXPECT_EQ(b.gap, 12);
    EXPECT_EQ(b.barLeft(0, 1, 4) - (b.barLeft(0, 0, 4) + b.width), 12);

    // Two series side by side: the second group starts after the first and its gap.
    b = SerialBarLayout(260, 2, 2, 2, 1.0, false);
    EXPECT_EQ(b.groupLeft(1, 2), b.groupWidth(2) + b.groupGap);
    EXPECT_GT(b.width, 0);
    EXPECT_LE(b.groupLeft(1, 2) + 2 * (b.width + b.gap), 260);

    // 3D bars leave room for their side face.
    const SerialBars flat = SerialBarLayout(260, 4, 1, 2, 1.0, false);
    const SerialBars deep = SerialBarLayout(260, 4, 1, 2, 1.0, true);
    EXPECT_LT(deep.width, flat.width);
    EXPECT_LE(deep.barLeft(0, 3, 4) + deep.width + Depth3DX(deep.width, 3.14159265 / 10), 260);

    const StackedBars s = StackedBarLayout(260, 3, 2, 1.0, false);
    EXPECT_EQ(s.gap4, 8);
    EXPECT_EQ(s.width, (260 - 4 * 8) / 3);
    EXPECT_EQ(s.barLeft(2), 8 + 2 * (s.width + 8));
    EXPECT_EQ(SerialBarLayout(260, 0, 1, 2, 1, false).width, 0);
}
