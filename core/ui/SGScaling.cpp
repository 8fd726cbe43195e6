/*
 * Turns the series values into the chart's numbers: ComputeDataRange or StackedMaximum gives the
 * range, FindTickStep and FitTicksToText give the Y ticks, FitScaleToAxis gives the pixels per
 * unit those ticks need, and the layout functions give bar widths and gaps. The functions keep no
 * state and take lengths already in device pixels or with the scale s.
 */
#include "core/ui/SGScaling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sgchart {

namespace {
// sin 18°, about 0.309. Divided through by 4, the 3D width formulas reserve 9/4 × sin 18°, about
// 0.70 of a bar width, for the depth. They also leave out the gaps after the last bar and the last
// group.
const double kSin18 = std::sin(std::numbers::pi / 10);
}

int Near(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

int Trunc(double x)
{
    return static_cast<int>(std::trunc(x));
}

int Div(int a, int b)
{
    return b == 0 ? 0 : a / b;
}

double DeviceScale(double dotsPerMm)
{
    // 300 dpi is 11.81 dots per mm: 11.81 × 25.4 / 96 = 3.125.
    return dotsPerMm * 25.4 / 96.0;
}

int Scaled(double length, double s)
{
    return Near(length * s);
}

int DataMultiplier(double datamax)
{
    // The negated test also sends NaN to 1.
    if (!(datamax > 0 && datamax < 1))
        return 1;
    const int k = Trunc(std::log10(datamax));
    return Near(std::pow(10.0, 2 - k));
}

DataRange ComputeDataRange(const std::vector<TSGSeriesData>& series, int numberOfPoints)
{
    DataRange r;
    if (series.empty()) {
        r.datamax = 1;
        return r;
    }
    r.datamax = r.datamin = series.front()[0];
    const int points = std::clamp(numberOfPoints, 0, static_cast<int>(TSGSeriesData{}.size()));
    for (const TSGSeriesData& values : series)
        for (int p = 0; p < points; ++p) {
            r.datamax = std::max(r.datamax, values[p]);
            r.datamin = std::min(r.datamin, values[p]);
        }
    // {-3, -1}: belowZero. datamax -1 becomes 0, the multiplier is 1, then datamax becomes 1,
    // while datamin stays -3.
    r.belowZero = r.datamax <= 0 && r.datamin < 0;
    if (r.datamax < 0)
        r.datamax = 0;
    // {0.2, 0.5}: multiplier 100, datamax 50, datamin 20.
    r.dataMultiplier = DataMultiplier(r.datamax);
    r.datamax *= r.dataMultiplier;
    r.datamin *= r.dataMultiplier;
    if (r.datamax == 0)
        r.datamax = 1;
    return r;
}

double StackedMaximum(const std::vector<TSGSeriesData>& series, int numberOfPoints)
{
    if (series.empty())
        return 1;
    double max = series.front()[0];
    const int points = std::clamp(numberOfPoints, 0, static_cast<int>(TSGSeriesData{}.size()));
    for (const TSGSeriesData& values : series) {
        double total = 0;
        for (int p = 0; p < points; ++p)
            total += values[p];
        max = std::max(max, total);
    }
    return max > 0 ? max : 1;
}

int TickValuesMargin(double datamax)
{
    // abs makes 0.001 (k = 3) widen the margin just as 1000 does.
    const int k = std::abs(Trunc(std::log10(datamax)));
    return k <= 1 ? 45 : 7 * k + 38;
}

TickScale FindTickStep(double datamax)
{
    TickScale t;
    if (datamax < 4) {
        t.step = 1;
        t.count = Trunc(datamax);
    } else {
        double scale = 1;
        bool found = false;
        // datamax 150: 150, 30 and 15 are tried at scale 1, and 15 with step 10 is taken; the
        // halving below makes it step 20, count 7. datamax 250: step 50, count 5.
        for (int i = 0; i <= 15 && !found; ++i, scale *= 10) {
            for (int multiplier : {1, 5, 10}) {
                const double n = std::trunc(datamax / (multiplier * scale));
                if (n > 3 && n <= 20) {
                    t.step = std::nearbyint(multiplier * scale);
                    t.count = static_cast<int>(n);
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return {}; // beyond any step an integer can hold: no ticks
    }
    if (t.count > 11) {
        t.step *= 2;
        t.count /= 2;
    }
    return t;
}

TickScale FitTicksToText(TickScale t, double barScaler, int textHeight)
{
    // Step 10 at 1.2 pixels per unit is 12 pixels. With text 14 high it doubles to 20 (24 pixels)
    // and stops.
    while (t.step * barScaler < textHeight && t.count > 1) {
        t.step *= 2;
        t.count /= 2;
    }
    return t;
}

double FitScaleToAxis(double barScaler, double highest, double lowest, double up, double down, int tickTextHeight)
{
    double scaler = barScaler;
    // A smaller scale may double the step, which moves the end ticks: a few rounds settle it.
    for (int round = 0; round < 8 && scaler > 0; ++round) {
        const TickScale t = FitTicksToText(FindTickStep(std::max(highest, lowest)), scaler, tickTextHeight);
        if (t.count <= 0 || t.step <= 0)
            return scaler;
        // highest 130, lowest 0, step 20: top 140. With up 280 and scaler 2.5, fit is 2.0; the
        // next round finds the same step and returns 2.0.
        const double top = std::ceil(highest / t.step) * t.step;
        const double bottom = std::ceil(lowest / t.step) * t.step;
        double fit = scaler;
        if (top + lowest > 0)
            fit = std::min(fit, std::max(0.0, up) / (top + lowest));
        if (bottom > lowest)
            fit = std::min(fit, std::max(0.0, down) / (bottom - lowest));
        if (fit >= scaler)
            return scaler;
        // A frame too small for any tick keeps bars that can still be read.
        scaler = std::max(fit, barScaler / 2);
    }
    return scaler;
}

SerialBars SerialBarLayout(int lx, int numberOfPoints, int numSeries, int barGap, double s, bool bars3D)
{
    SerialBars b;
    // lx 700, 4 points, 2 series, barGap 3 at s 1: groupGap 20, gap 3, flat width (700 − 2 × (20 +
    // 12)) / 8 = 79.
    b.groupGap = Trunc(lx / 35.0);
    b.gap = Trunc(barGap * s);
    const int np = numberOfPoints, ns = numSeries;
    if (np <= 0 || ns <= 0)
        return b;
    if (bars3D)
        b.width = Trunc((4.0 * lx - (4.0 * np - 4) * ns * b.gap - (4.0 * ns - 4) * b.groupGap) /
                        (9 * kSin18 + 4.0 * np * ns));
    else
        b.width = Trunc(static_cast<double>(lx - ns * (b.groupGap + np * b.gap)) / (np * ns));
    return b;
}

StackedBars StackedBarLayout(int lx, int numSeries, int barGap, double s, bool bars3D)
{
    StackedBars b;
    // barGap 3 at s 1 gives gap4 12. With lx 700 and 3 series the flat width is (700 − 48) / 3 =
    // 217, and the last bar ends at 687.
    b.gap4 = Near(4.0 * barGap * s);
    const int ns = numSeries;
    if (ns <= 0)
        return b;
    if (bars3D)
        b.width = Trunc((4.0 * lx - (4.0 * ns - 4) * b.gap4) / (9 * kSin18 + 4.0 * ns));
    else
        b.width = Trunc(static_cast<double>(lx - (ns + 1) * b.gap4) / ns);
    return b;
}

int Depth3DX(int width, double angle)
{
    // width / 2 is integer division, so an odd width loses its half pixel before the cosine: 79
    // gives 39.
    return Trunc((width / 2) * std::cos(angle));
}

int Depth3DY(int width, double angle)
{
    return Trunc((width / 2) * std::sin(angle));
}

} // namespace sgchart
