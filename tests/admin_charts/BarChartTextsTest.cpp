// The texts the printable bar chart writes, read back from a recording paint device: on its
// window and printed on a report at 600 dots per inch, each setting of the table must leave
// every text whole, readable and where it belongs.
#include "PaintRecorder.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/text/NumberFormat.h"
#include "core/ui/SGExpBarChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// On its window; printed on a report at 600 dots per inch; drawn at twice its size (a picture
// or a page at 192 dots per inch).
enum class Where { Window, Report, Doubled };

struct Setting {
    const char* name;
    Where where;
    QSize size;
    std::function<void(TQRExpBarChart&)> set;
    QStringList shown;    // texts that must be drawn
    QStringList notShown; // texts that must not be drawn
    // Values that must be written at the chart's own value size (three quarters of its font).
    QStringList atChartSize = {};
    // The Y axis must reach a tick value at least this high (0: not checked).
    double axisCovers = 0;
};

// What the recorder kept, with the chart's plot frame in the same device pixels.
struct Drawing {
    std::vector<PaintRecorder::Mark> marks;
    QRectF chart;
    QRectF plot;
    double firstBar = 0; // the left edge of the bars: the tick values stand left of it
    QStringList titles;
};

Drawing draw(TQRExpBarChart& chart, Where where)
{
    Drawing d;
    d.titles = QStringList{chart.ChartTitle(), chart.ChartSubTitle()};
    if (where == Where::Window) {
        PaintRecorder rec(chart.size(), 96);
        QPainter p(&rec);
        chart.RenderBarchart(p);
        p.end();
        d.marks = rec.marks();
        d.chart = QRectF(QPointF(0, 0), QSizeF(chart.size()));
    } else if (where == Where::Doubled) {
        PaintRecorder rec(chart.size() * 2, 192);
        QPainter p(&rec);
        chart.Print(p, QRectF(QPointF(0, 0), QSizeF(chart.size() * 2)), 192 / 25.4);
        p.end();
        d.marks = rec.marks();
        d.chart = QRectF(QPointF(0, 0), QSizeF(chart.size() * 2));
    } else {
        report::Layout layout;
        chart.PlaceOnBand(layout.title(100), 5, 3);
        const report::Document doc = report::Render(layout);
        const double k = 600 / 25.4;
        PaintRecorder rec(QSize(5000, 7000), 600);
        QPainter p(&rec);
        report::PaintDocument(doc, p, k, [] { return true; });
        p.end();
        d.marks = rec.marks();
        for (const report::PlacedItem& it : doc.pages.at(0).items)
            if (it.kind == report::PlacedItem::Kind::Custom)
                d.chart = QRectF(it.rect.left() * k, it.rect.top() * k, it.rect.width() * k, it.rect.height() * k);
    }
    d.plot = QRectF(chart.innerRect());
    d.firstBar = d.plot.right();
    for (const QRect& bar : chart.drawnBars())
        d.firstBar = std::min<double>(d.firstBar, bar.left());
    return d;
}

bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF both = a & b;
    return both.width() > 1 && both.height() > 1;
}

// A line (upright or level: the chart's axes, ticks and frames), or a slanted face, running
// through a text's box, not merely along its edge.
bool strikes(const PaintRecorder::Mark& line, const QRectF& text)
{
    const QRectF l = line.visible, t = text.adjusted(1, 1, -1, -1);
    if (!line.area.isEmpty())
        return line.area.intersects(t & l);
    return l.left() <= l.right() && l.top() <= l.bottom() && l.left() < t.right() && l.right() > t.left() &&
           l.top() < t.bottom() && l.bottom() > t.top();
}

QString describe(const PaintRecorder::Mark& m)
{
    return QStringLiteral("\"%1\" at (%2, %3) %4 x %5")
        .arg(m.text)
        .arg(m.rect.x())
        .arg(m.rect.y())
        .arg(m.rect.width())
        .arg(m.rect.height());
}

// A value over the bars: a number inside the plot frame.
bool isValue(const PaintRecorder::Mark& m, const QRectF& plot)
{
    bool number = false;
    QString(m.text).remove('.').replace(',', '.').toDouble(&number);
    return number && plot.contains(m.rect);
}

// A reader must see every text whole: inside the chart, cut by no clip, covered by nothing
// drawn after it (a fill, or a line through it), clear of every other text; a value crossed by
// no bar drawn before it either; and nothing but the titles above the plot.
void expectReadable(const Drawing& d, const Setting& s)
{
    std::vector<const PaintRecorder::Mark*> texts;
    QStringList written;
    for (size_t i = 0; i < d.marks.size(); ++i) {
        const PaintRecorder::Mark& m = d.marks[i];
        if (!m.isText)
            continue;
        texts.push_back(&m);
        written << m.text;
        EXPECT_TRUE(d.chart.adjusted(-1, -1, 1, 1).contains(m.rect)) << "outside the chart: " << describe(m).toStdString();
        EXPECT_TRUE(m.visible.adjusted(-1, -1, 1, 1).contains(m.rect)) << "cut by a clip: " << describe(m).toStdString();
        for (size_t j = i + 1; j < d.marks.size(); ++j) {
            if (d.marks[j].isLine && strikes(d.marks[j], m.visible)) {
                ADD_FAILURE() << "struck through by a line drawn after it: " << describe(m).toStdString();
                break;
            }
            if (!d.marks[j].isText && !d.marks[j].isLine && overlap(d.marks[j].visible, m.visible)) {
                ADD_FAILURE() << "covered by a shape drawn after it: " << describe(m).toStdString();
                break;
            }
        }
        if (!d.titles.contains(m.text) && m.rect.top() < d.plot.top() - 1)
            ADD_FAILURE() << "in the title band above the plot: " << describe(m).toStdString();
        // The bars stand inside the plot; the plot's own background is as wide as the frame.
        if (isValue(m, d.plot))
            for (size_t j = 0; j < i; ++j) {
                const PaintRecorder::Mark& before = d.marks[j];
                if (before.isText || before.visible.width() >= d.plot.width() - 2)
                    continue;
                if (strikes(before, m.visible)) {
                    ADD_FAILURE() << "written across a bar: " << describe(m).toStdString() << " over ("
                                  << before.visible.x() << ", " << before.visible.y() << ") "
                                  << before.visible.width() << " x " << before.visible.height();
                    break;
                }
            }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(texts[i]->rect, texts[j]->rect))
                << "run together: " << describe(*texts[i]).toStdString() << " and " << describe(*texts[j]).toStdString();
    for (const QString& t : s.shown)
        EXPECT_TRUE(written.contains(t)) << "not drawn: " << t.toStdString();
    for (const QString& t : s.notShown)
        EXPECT_FALSE(written.contains(t)) << "drawn: " << t.toStdString();
    for (const QString& t : s.atChartSize)
        for (const PaintRecorder::Mark* m : texts) {
            if (m->text == t) {
                EXPECT_EQ(m->points, 9) << "not at the chart's size: " << describe(*m).toStdString();
            }
        }
    if (s.axisCovers > 0) {
        double top = 0;
        for (const PaintRecorder::Mark* m : texts) {
            bool number = false;
            const double v = m->text.toDouble(&number);
            if (number && m->rect.right() < d.firstBar)
                top = std::max(top, v);
        }
        EXPECT_GE(top, s.axisCovers) << "the Y axis stops short of the tallest bar";
    }
}

// Three groups of four values up to 1.675, written as money is.
void ordinaryChart(TQRExpBarChart& c)
{
    c.setNumSeries(3);
    c.AddSeries(0, "Janeiro", "980,1675,1210,412");
    c.AddSeries(1, "Fevereiro", "1530.75,760.5,1490,1320");
    c.AddSeries(2, "Março", "640,1105,870,1580");
    c.ChartParams().setShowData(true);
    c.ChartParams().setShowYAxisValues(true);
    c.OnDisplayChartVal = [](TQRExpBarChart*, const QString& valStr, int, int, int, int, QString& newValStr) {
        newValStr = FormatFloat("#,##0.##", QString(valStr).replace(',', '.').toDouble());
    };
}

void tenByTen(TQRExpBarChart& c)
{
    c.setNumSeries(10);
    c.setNumberOfPoints(10);
    for (int r = 0; r < 10; ++r)
        c.AddSeries(r, QString("Série %1").arg(r + 1), r % 2 ? "3200.5,5401,75,8,13,51,3,83,19,37"
                                                             : "75,16,49,8,13,51,3200.5,83,5401,37");
    c.ChartParams().setShowData(true);
    c.ChartParams().setShowYAxisValues(true);
}

void allNegative(TQRExpBarChart& c)
{
    c.setChartTitle("Perdas do mês");
    c.ChartParams().setAllowNegativeData(true);
    c.ChartParams().setShowYAxisValues(true);
    c.ChartParams().setShowData(true);
    c.AddSeries(0, "Perdas", "-12,-30.5,-7,-20");
}

// One series of values on both sides of zero, each written over or under its bar.
std::function<void(TQRExpBarChart&)> negativeAndPositive(const char* values)
{
    return [values](TQRExpBarChart& c) {
        c.ChartParams().setAllowNegativeData(true);
        c.ChartParams().setShowData(true);
        c.ChartParams().setShowYAxisValues(true);
        c.AddSeries(0, "Caixa", values);
    };
}

void stacked3D(TQRExpBarChart& c)
{
    c.ChartParams().setBarMode(stacked);
    c.ChartParams().setBars3D(true);
    c.ChartParams().setShowData(true);
    c.ChartParams().setShowYAxisValues(true);
    c.setNumSeries(3);
}

// Three stacks about 160 pixels wide with room above them: each total at the chart's size.
void wideStacks(TQRExpBarChart& c)
{
    stacked3D(c);
    c.ChartParams().setBars3D(false);
    c.AddSeries(0, "Janeiro", "1530.75,760.5,1490,390");
    c.AddSeries(1, "Fevereiro", "980,1675,1210,412");
    c.AddSeries(2, "Março", "640,1105,870,1580");
}

// 3D bars whose values reach over the next bar's slanted top face without touching it.
void beside3DFaces(TQRExpBarChart& c)
{
    c.setNumberOfPoints(3);
    c.AddSeries(0, "Vendas", "1010,1100,980");
    c.ChartParams().setBars3D(true);
    c.ChartParams().setShowData(true);
    c.ChartParams().setShowYAxisValues(true);
}

// Three series of four 3D bars: "980", "1100", "1010" and "870", moved right of their bar's
// middle as 3D values are, would reach over the taller bar beside them; over their own bar's
// front face there is room for them at the chart's size.
void threeSeries3D(TQRExpBarChart& c)
{
    c.setNumSeries(3);
    c.AddSeries(0, "Janeiro", "980,1675,1210,412");
    c.AddSeries(1, "Fevereiro", "1100,1530,1490,1320");
    c.AddSeries(2, "Março", "1010,1105,870,1580");
    c.ChartParams().setBars3D(true);
    c.ChartParams().setShowData(true);
    c.ChartParams().setShowYAxisValues(true);
}

const Setting kSettings[] = {
    {"default chart with values", Where::Window, {300, 200},
     [](TQRExpBarChart& c) {
         c.ChartParams().setShowData(true);
         c.ChartParams().setShowYAxisValues(true);
     },
     {"75", "16", "49", "8", "10", "70"}, {}, {"75", "16", "49", "8"}, 75},
    {"all negative on the window", Where::Window, {400, 300}, allNegative,
     {"Perdas do mês", "-12", "-30,5", "-7", "-20", "0", "-10", "-30"}, {"5", "10"}},
    {"all negative printed", Where::Report, {400, 300}, allNegative,
     {"Perdas do mês", "-12", "-30,5", "-7", "-20", "0", "-10", "-30"}, {"5", "10"}},
    {"positive values under a title", Where::Window, {400, 300},
     [](TQRExpBarChart& c) {
         c.setChartTitle("Vendas");
         c.setChartSubTitle("maio");
         c.ChartParams().setShowYAxisValues(true);
         c.AddSeries(0, "Vendas", "40,44,47,49");
     },
     {"Vendas", "maio", "40"}, {}},
    {"stacked 3D bars", Where::Window, {400, 300}, stacked3D, {"148", "254", "194"}, {}},
    {"stacked 3D bars printed", Where::Report, {400, 300}, stacked3D, {"148", "254", "194"}, {}},
    {"negative and positive values printed", Where::Report, {400, 300},
     negativeAndPositive("-40,25,-10,60"),
     {"-40", "25", "-10", "60"}, {}},
    {"3D values, the next bar taller", Where::Window, {400, 260},
     [](TQRExpBarChart& c) {
         c.setNumSeries(3);
         c.AddSeries(1, "Série 2", "5,90,10,95");
         c.ChartParams().setBars3D(true);
         c.ChartParams().setShowData(true);
         c.ChartParams().setShowYAxisValues(true);
     },
     {"5", "90", "10", "95"}, {}},
    {"10 series of 10 values printed", Where::Report, {400, 260},
     [](TQRExpBarChart& c) {
         c.setNumSeries(10);
         c.setNumberOfPoints(10);
         for (int r = 0; r < 10; ++r)
             c.AddSeries(r, QString("Série %1").arg(r + 1), "75,16,49,8,13,51,3,83,19,37");
         c.ChartParams().setShowData(true);
         c.ChartParams().setShowYAxisValues(true);
     },
     {"83", "75"}, {}},
    {"ordinary chart on the window", Where::Window, {640, 300}, ordinaryChart,
     {"980", "1.530,75", "1.675"}, {}, {"980", "1.530,75"}, 1675},
    {"ordinary chart printed", Where::Report, {640, 300}, ordinaryChart,
     {"980", "1.530,75", "1.675"}, {}, {"980", "1.530,75"}, 1675},
    {"10 series of 10 values on the window", Where::Window, {400, 260}, tenByTen, {}, {}, {}, 5401},
    {"10 series of 10 values printed wide", Where::Report, {700, 300}, tenByTen, {}, {}, {}, 5401},
    {"a series of eleven values", Where::Window, {400, 260},
     [](TQRExpBarChart& c) {
         c.setNumberOfPoints(10);
         c.AddSeries(0, "Vendas", "10,20,30,40,50,60,70,80,90,100,117");
         c.ChartParams().setShowData(true);
         c.ChartParams().setShowYAxisValues(true);
     },
     {"10", "100"}, {"117"}, {}, 100},
    {"stacked bars reach past the tallest stack", Where::Window, {400, 300},
     [](TQRExpBarChart& c) {
         stacked3D(c);
         c.ChartParams().setBars3D(false);
     },
     {"148", "254", "194"}, {}, {}, 254},
    {"negative values: the axis reaches past the lowest", Where::Report, {400, 300},
     negativeAndPositive("-47,25,-10,60"),
     {"-47", "25", "-10", "60", "-50"}, {}, {}, 60},
    {"one stacked 3D bar printed", Where::Report, {300, 200},
     [](TQRExpBarChart& c) {
         stacked3D(c);
         c.setNumSeries(1);
     },
     {"148"}, {}},
    {"stacked totals over wide bars", Where::Window, {640, 300}, wideStacks,
     {"4171,25", "4277", "4195"}, {}, {"4171,25", "4277", "4195"}},
    {"stacked totals over wide bars printed", Where::Report, {640, 300}, wideStacks,
     {"4171,25", "4277", "4195"}, {}, {"4171,25", "4277", "4195"}},
    {"stacked 3D totals over wide bars printed", Where::Report, {640, 300},
     [](TQRExpBarChart& c) {
         wideStacks(c);
         c.ChartParams().setBars3D(true);
     },
     {"4171,25", "4277", "4195"}, {}, {"4171,25", "4277", "4195"}},
    {"3D values beside the slanted face of a taller bar", Where::Window, {300, 200}, beside3DFaces,
     {"1010", "1100", "980"}, {}, {"1010", "1100", "980"}},
    // Printed, "1010" in its place would reach onto that face: it stands further left, over
    // its own bar.
    {"3D values beside the slanted face of a taller bar printed", Where::Report, {300, 200}, beside3DFaces,
     {"1010", "1100", "980"}, {}, {"1010", "1100", "980"}},
    {"3D values of three series", Where::Window, {640, 400}, threeSeries3D,
     {"980", "1100", "1010", "870"}, {}, {"980", "1100", "1010", "870"}},
    {"3D values of three series at twice the size", Where::Doubled, {640, 400}, threeSeries3D,
     {"980", "1100", "1010", "870"}, {}, {"980", "1100", "1010", "870"}},
};

} // namespace

TEST(BarChartTexts, EverySettingLeavesItsTextsReadable)
{
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        auto chart = std::make_unique<TQRExpBarChart>();
        chart->resize(s.size);
        s.set(*chart);
        expectReadable(draw(*chart, s.where), s);
    }
}
