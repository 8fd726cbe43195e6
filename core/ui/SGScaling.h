#pragma once
// Arithmetic of the printable bar chart (TQRExpBarChart): the data range and its scaling,
// the device scale, tick steps and bar widths, all in pixels of the canvas drawn on.
// Nothing here paints; the chart's renderer takes its numbers from these functions.
#include <array>
#include <vector>

// The values of one series: eleven, one per point (at most ten points are drawn), the rest zero.
using TSGSeriesData = std::array<double, 11>;

namespace sgchart {

// x to the nearest integer, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
int Near(double x);
// The integer part of x, toward zero.
int Trunc(double x);
// a div b: the integer quotient toward zero (0 when b is 0).
int Div(int a, int b);

// Device scale: 1 on screen; the printer's dots per inch over 96 when printing.
double DeviceScale(double dotsPerMm);
// A stored length (margins, gaps) in pixels of a canvas at scale s.
int Scaled(double length, double s);

// The range of the data drawn and the factor that makes small maxima whole numbers.
struct DataRange {
    double datamax = 0;
    double datamin = 0;
    int dataMultiplier = 1;
    // Every value drawn is zero or less, some below zero: the scale has nothing above the
    // zero line, whatever datamax says.
    bool belowZero = false;
};

// 1, except for 0 < datamax < 1: 10 to the power (2 - k), k = int(log10(datamax)).
// 0.5 gives 100, 0.05 gives 1000, 0.004 gives 10000.
int DataMultiplier(double datamax);

// The range of the first numberOfPoints values of each series (negatives already dropped
// unless allowed). A maximum between 0 and 1 is scaled up by DataMultiplier, and so is the
// minimum, since the bars are drawn from the scaled values. A maximum below zero counts as
// zero (the bars hang from the zero line, belowZero tells so), and a maximum of zero becomes 1.
DataRange ComputeDataRange(const std::vector<TSGSeriesData>& series, int numberOfPoints);

// Stacked bars: the largest sum of a series' first numberOfPoints values, starting from the
// first value of the first series; 1 when that gives 0.
double StackedMaximum(const std::vector<TSGSeriesData>& series, int numberOfPoints);

// The left inner margin that leaves room for the tick values: 45 up to a maximum below 100,
// else 7 x k + 38 with k the number of digits beyond the first (52 from 100, 59 from 1000).
int TickValuesMargin(double datamax);

// The Y axis ticks: a step and how many fit under the maximum.
struct TickScale {
    double step = 0; // a whole number
    int count = 0;
};
// The first of 1, 5, 10, 50, 100, 500 ... that fits between four and twenty whole times into
// datamax (below 4: step 1, count int(datamax)); more than eleven ticks are halved.
TickScale FindTickStep(double datamax);
// Doubles the step (halving the count) while neighbouring ticks are closer than the height
// of a tick value's text, as long as more than one tick is left.
TickScale FitTicksToText(TickScale ticks, double barScaler, int textHeight);

// The bar scale (pixels per unit) at which the Y axis reaches a whole tick at or beyond the
// tallest bar, and below zero at or beyond the lowest: barScaler when the frame has room for
// those ticks, else the largest smaller scale that leaves it (never below half of barScaler,
// so a frame too small for any tick still shows its bars). highest is the tallest value
// above zero (0 when no bar stands above it), lowest the depth of the lowest value below zero
// (0 when none); up and down are the pixels the axis may take above and below the end of the
// lowest bar (the zero line when nothing is below zero). The tick step is the one the axis is
// drawn with (FindTickStep, then FitTicksToText at the scale found).
double FitScaleToAxis(double barScaler, double highest, double lowest, double up, double down, int tickTextHeight);

// Side-by-side bars: groupGap between the series' groups, gap between bars, bar width.
struct SerialBars {
    int groupGap = 0;
    int gap = 0;
    int width = 0;
    // Width of one series' group of bars, its gap included.
    int groupWidth(int numberOfPoints) const { return numberOfPoints * (width + gap) + groupGap; }
    // Left of series r's group, from the axis origin.
    int groupLeft(int r, int numberOfPoints) const { return groupWidth(numberOfPoints) * r + groupGap; }
    // Left of point p's bar in series r, from the axis origin.
    int barLeft(int r, int p, int numberOfPoints) const { return groupLeft(r, numberOfPoints) + (width + gap) * p; }
};
SerialBars SerialBarLayout(int lx, int numberOfPoints, int numSeries, int barGap, double s, bool bars3D);

// Stacked bars: one bar per series, gap4 between them.
struct StackedBars {
    int gap4 = 0;
    int width = 0;
    int barLeft(int r) const { return gap4 + (width + gap4) * r; }
};
StackedBars StackedBarLayout(int lx, int numSeries, int barGap, double s, bool bars3D);

// The depth offsets of a 3D bar of that width seen at that angle.
int Depth3DX(int width, double angle);
int Depth3DY(int width, double angle);

} // namespace sgchart
