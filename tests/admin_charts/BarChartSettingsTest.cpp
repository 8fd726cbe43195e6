// The printable bar chart's settings: construction defaults, the colour, line-style and
// series data texts, and the operations that fill the settings.
#include "core/text/ConversionError.h"
#include "core/ui/SGExpBarChart.h"

#include <QPen>
#include <gtest/gtest.h>

// A new chart holds ten point and ten series entries, of which it shows four points and one
// series; the names, colours and series text checked here come from those built-in entries.
TEST(BarChartSettings, NewChartDefaults)
{
    TQRExpBarChart chart;
    EXPECT_EQ(chart.NumberOfPoints(), 4);
    EXPECT_EQ(chart.NumSeries(), 1);
    EXPECT_EQ(chart.MaxSeriesPerRow(), 10);
    ASSERT_EQ(chart.PointParams().Count(), 10);
    ASSERT_EQ(chart.SeriesParams().Count(), 10);
    const QStringList shown = {chart.PointParams().Items(0).PointName(), chart.PointParams().Items(1).PointName(),
                               chart.PointParams().Items(2).PointName(), chart.PointParams().Items(3).PointName()};
    EXPECT_EQ(shown, QStringList({"Train", "Bus", "Underground", "River Boat"}));
    EXPECT_EQ(chart.PointParams().Items(9).PointName(), "Data 10");
    EXPECT_EQ(chart.PointParams().Items(0).Color1(), "$8EC8ED");
    EXPECT_EQ(chart.SeriesParams().Items(0).SeriesName(), "Series 1");
    EXPECT_EQ(chart.SeriesParams().Items(0).SeriesDataString(), "75,16,49,8,13,51,3,83,19,37");
    // Each pen starts red, width 5 and dotted, so coming out black, width 1 and solid proves that
    // SetPenstyle writes colour, width and style from every default line text.
    for (const QString& line : {chart.LineInnerBorder(), chart.LineOuterBorder(), chart.LineXaxis(),
                                chart.LineYaxis(), chart.LineBarBorder()}) {
        QPen pen(Qt::red, 5, Qt::DotLine);
        TQRExpBarChart::SetPenstyle(pen, line);
        EXPECT_EQ(pen.color(), QColor(Qt::black));
        EXPECT_EQ(pen.width(), 1);
        EXPECT_EQ(pen.style(), Qt::SolidLine);
    }
    // The inner margins keep 20 at the bottom against 10 on the other sides; the outer margins are
    // 10 all round.
    EXPECT_EQ(chart.InnerMargins(), QMargins(10, 10, 10, 20));
    EXPECT_EQ(chart.Margins(), QMargins(10, 10, 10, 10));
    EXPECT_EQ(chart.ChartParams().BarGap(), 2);
    EXPECT_EQ(chart.ChartParams().innerBGColor1(), "$FFFFFF");
    EXPECT_EQ(chart.ChartParams().outerBGColor1(), "$C0C0C0");
    EXPECT_EQ(chart.KeyParams().KeyPosition(), NoKey);
    EXPECT_EQ(chart.KeyParams().KeyTextColor(), 0x800000u);
    EXPECT_EQ(chart.Font().family(), "Arial");
    EXPECT_EQ(chart.Font().pointSize(), 12);
}

TEST(BarChartSettings, ColourTexts)
{
    // Six hex digits after any first character are read with the first pair in the lowest byte:
    // "#FF0000" gives 0x0000FF.
    EXPECT_EQ(HtmlColorToColor("$C0C0C0"), 0xC0C0C0u);
    EXPECT_EQ(HtmlColorToColor("#FF0000"), 0x0000FFu); // red, in the blue-green-red order
    EXPECT_EQ(HtmlColorToColor("x8EC8ED"), 0xEDC88Eu); // the first character is skipped
    EXPECT_EQ(HtmlColorToColor("$00ff00"), 0x00FF00u);
    // An empty text, a lone marker, a non-hex digit or an inner space each throws ConversionError
    // instead of yielding a colour.
    for (const QString bad : {"", "$", "$GG0000", "#12 456"})
        EXPECT_THROW(HtmlColorToColor(bad), ConversionError) << bad.toStdString();
}

TEST(BarChartSettings, LineStyleTexts)
{
    struct Case {
        QString text;
        QColor color;
        int width;
        Qt::PenStyle style;
    } cases[] = {
        {"[255,3,psDash]", Qt::red, 3, Qt::DashLine},
        {"[$FF0000, 2, psDot]", Qt::blue, 2, Qt::DotLine},
        {"[0,1,psClear]", Qt::black, 1, Qt::NoPen},
        {"[0,4,whatever]", Qt::black, 4, Qt::SolidLine},
        {"[255,3]", Qt::black, 1, Qt::SolidLine}, // fewer than three parts
        {"x", Qt::black, 1, Qt::SolidLine},
        {"", Qt::black, 1, Qt::SolidLine},
    };
    // Each case starts from a green, width 7, dash-dot pen, so a text that is not read shows as
    // black, 1 and solid. An integer colour such as 255 gives red, and an unknown style name falls
    // back to solid while keeping colour and width.
    for (const auto& c : cases) {
        QPen pen(Qt::green, 7, Qt::DashDotLine);
        TQRExpBarChart::SetPenstyle(pen, c.text);
        EXPECT_EQ(pen.color(), c.color) << c.text.toStdString();
        EXPECT_EQ(pen.width(), c.width) << c.text.toStdString();
        EXPECT_EQ(pen.style(), c.style) << c.text.toStdString();
    }
    // A colour that is neither a number nor a hex text, or a width with a fraction, throws instead
    // of falling back.
    QPen pen;
    EXPECT_THROW(TQRExpBarChart::SetPenstyle(pen, "[red,1,psSolid]"), ConversionError);
    EXPECT_THROW(TQRExpBarChart::SetPenstyle(pen, "[0,1.5,psSolid]"), ConversionError);
}

TEST(BarChartSettings, SeriesDataTexts)
{
    TSGSeriesData v{};
    // Parts may be split by ';' and trimmed; a part that is not a number reads as 0, and the count
    // returned is the number of parts.
    EXPECT_EQ(ParseSeriesData("1.5; 2 ;a", false, v), 3);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(v[3], 0); // a point without a value
    // A comma always separates parts here, so "1,5" is the two values 1 and 5, never 1.5.
    ParseSeriesData("1,5", false, v);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 5);
    // With the flag false a negative value is stored as 0; with it true the sign stays, the last
    // argument multiplies each value (-3 × 10 = -30), and the empty middle part is dropped, so 4
    // lands at index 1.
    ParseSeriesData("-3,4", false, v);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 4);
    ParseSeriesData("-3,,4", true, v, 10);
    EXPECT_EQ(v[0], -30);
    EXPECT_EQ(v[1], 40);
    EXPECT_EQ(SplitText(" a ,, b,", ','), QStringList({"a", "b"}));
    // A stored text longer than a series never reads beyond it.
    EXPECT_EQ(ParseSeriesData("1,2,3,4,5,6,7,8,9,10,11,12,13", false, v), 13);
    // The eleventh value still lands at index 10, while the count returned is all 13 parts.
    EXPECT_EQ(v[10], 11);
}

// Twelve values throw ChartError both through AddSeries and through the entry's own setter, and
// the name and text stay as they were, so the count is checked before anything is stored.
TEST(BarChartSettings, MoreThanElevenValuesAreRefusedAndNothingChanges)
{
    TQRExpBarChart chart;
    const QString twelve = "1,2,3,4,5,6,7,8,9,10,11,12";
    EXPECT_THROW(chart.AddSeries(0, "Vendas", twelve), ChartError);
    EXPECT_THROW(chart.SeriesParams().Items(0).setSeriesDataString("1;2;3;4;5;6;7;8;9;10;11;12"), ChartError);
    EXPECT_EQ(chart.SeriesParams().Items(0).SeriesName(), "Series 1");
    EXPECT_EQ(chart.SeriesParams().Items(0).SeriesDataString(), "75,16,49,8,13,51,3,83,19,37");
    try {
        chart.AddSeries(0, "Vendas", twelve);
    } catch (const ChartError& e) {
        // The message carries the limit of 11.
        EXPECT_TRUE(e.text().contains("11")) << e.what();
    }

    // A part that is not a number, and an index outside the series, change nothing either.
    EXPECT_THROW(chart.AddSeries(0, "Vendas", "1,x"), ConversionError);
    // Index 10 lies past the ten series entries, and -1 lies before the first point entry.
    EXPECT_THROW(chart.AddSeries(10, "Vendas", "1"), ChartError);
    EXPECT_THROW(chart.AddPoint(-1, "Jan", "$000000", "$000000"), ChartError);
    EXPECT_EQ(chart.SeriesParams().Items(0).SeriesName(), "Series 1");

    // Eleven values are a whole series.
    chart.AddSeries(0, "Vendas", "1,2,3,4,5,6,7,8,9,10.5,11");
    EXPECT_EQ(chart.SeriesParams().Items(0).SeriesName(), "Vendas");
    EXPECT_EQ(chart.SeriesParams().Items(0).Values()[9], 10.5);
    EXPECT_EQ(chart.SeriesParams().Items(0).Values()[10], 11);
    chart.SeriesParams().Items(1).setSeriesDataString("1;2;3;4;5;6;7;8;9;10;11");
    // The stored text keeps its semicolons as given, rather than being rewritten with commas.
    EXPECT_EQ(chart.SeriesParams().Items(1).SeriesDataString(), "1;2;3;4;5;6;7;8;9;10;11");
    chart.AddPoint(2, "Jan", "#FF0000", "#00FF00");
    EXPECT_EQ(chart.PointParams().Items(2).PointName(), "Jan");
    EXPECT_EQ(chart.PointParams().Items(2).Color2(), "#00FF00");
}

TEST(BarChartSettings, CountsOutOfRangeAreIgnoredAndSettersTellTheOwner)
{
    TQRExpBarChart chart;
    // Eleven series, eleven or -1 points and zero series per row are dropped without an error,
    // leaving 1, 4 and 10, while ten series is accepted.
    chart.setNumSeries(11);
    chart.setNumberOfPoints(11);
    chart.setNumberOfPoints(-1);
    chart.setMaxSeriesPerRow(0);
    EXPECT_EQ(chart.NumSeries(), 1);
    EXPECT_EQ(chart.NumberOfPoints(), 4);
    EXPECT_EQ(chart.MaxSeriesPerRow(), 10);
    chart.setNumSeries(10);
    EXPECT_EQ(chart.NumSeries(), 10);

    // The callback runs only when a setting that needs a repaint actually changes: an equal bar
    // gap and the key position pair do not call it.
    int changes = 0;
    TSGLayoutObject layout([&] { ++changes; });
    layout.setBarGap(2); // unchanged value: no repaint
    layout.setBarGap(5);
    layout.setShowData(true);
    EXPECT_EQ(changes, 2);
    TSGKeyPropertyObj key([&] { ++changes; });
    key.setKeyXY({3, 4}); // stored only
    key.setKeyStyle(Vertical);
    key.setKeyPosition(AtRight);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(key.KeyXY(), QPoint(3, 4));

    // Whole settings objects are copied into the chart's own.
    chart.setChartParams(layout);
    chart.setKeyParams(key);
    EXPECT_EQ(chart.ChartParams().BarGap(), 5);
    EXPECT_TRUE(chart.ChartParams().ShowData());
    EXPECT_EQ(chart.KeyParams().KeyPosition(), AtRight);
    EXPECT_EQ(changes, 3); // the given objects' owners are not the chart

    // Insert(0) puts "B" ahead of "A", and setPointParams replaces the chart's ten entries with
    // these two.
    TSGPointSettings points;
    points.Add().setPointName("A");
    points.Insert(0).setPointName("B");
    chart.setPointParams(points);
    ASSERT_EQ(chart.PointParams().Count(), 2);
    EXPECT_EQ(chart.PointParams().Items(0).PointName(), "B");
}
