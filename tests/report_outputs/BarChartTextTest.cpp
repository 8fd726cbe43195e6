// The printable bar chart writes every text whole: none clipped, none over another, all on
// the picture, at any scale.
#include "core/ui/SGExpBarChart.h"

#include "core/report/Report.h"
#include "core/report/ReportOutput.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::string Describe(const std::vector<TQRExpBarChart::DrawnText>& texts)
{
    std::string out;
    for (const auto& t : texts)
        out += QString("[%1 %2,%3 %4x%5%6] ")
                   .arg(t.text)
                   .arg(t.rect.x())
                   .arg(t.rect.y())
                   .arg(t.rect.width())
                   .arg(t.rect.height())
                   .arg(t.clipped ? " clipped" : "")
                   .toStdString();
    return out;
}

// Every text whole, on the picture and over no other.
void ExpectTextsWholeAndApart(const TQRExpBarChart& chart, const QImage& picture)
{
    const auto& texts = chart.drawnTexts();
    ASSERT_FALSE(texts.empty());
    const QRect whole(QPoint(0, 0), picture.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i].clipped) << texts[i].text.toStdString() << " | " << Describe(texts);
        EXPECT_TRUE(whole.contains(texts[i].rect)) << texts[i].text.toStdString() << " | " << Describe(texts);
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                << texts[i].text.toStdString() << " / " << texts[j].text.toStdString() << " | " << Describe(texts);
        // No bar drawn after a text covers it.
        const auto& bars = chart.drawnBars();
        for (size_t b = size_t(texts[i].barsBefore); b < bars.size(); ++b)
            EXPECT_FALSE(bars[b].intersects(texts[i].rect)) << texts[i].text.toStdString() << " under bar " << b;
        // The tick values stand beside the plot frame, never above it in the title's band.
        bool number = false;
        texts[i].text.toDouble(&number);
        if (number && texts[i].rect.right() < chart.innerRect().left()) {
            EXPECT_GE(texts[i].rect.top(), chart.innerRect().top()) << texts[i].text.toStdString() << " | "
                                                                    << Describe(texts);
        }
    }
}

// The values written over the bars (texts inside the plot frame that read as numbers).
int ValuesWritten(const TQRExpBarChart& chart)
{
    int n = 0;
    for (const auto& t : chart.drawnTexts()) {
        bool number = false;
        QString(t.text).replace(',', '.').toDouble(&number);
        if (number && chart.innerRect().contains(t.rect))
            ++n;
    }
    return n;
}

TEST(BarChartTexts, NoTextClippedOrOverlappingInAnySetting)
{
    struct Case {
        const char* name;
        std::function<void(TQRExpBarChart&)> set;
        double scale;
        int values = -1;  // values written over the bars, at least (-1: not counted)
    };
    auto series = [](TQRExpBarChart& c, int n) {
        c.setNumSeries(n);
        for (int r = 0; r < n; ++r)
            c.AddSeries(r, QString("Série %1").arg(r + 1), "75,16,49,8,13,51,3,83,19,37");
    };
    const std::vector<Case> cases = {
        {"value over the tallest bar", [](TQRExpBarChart& c) { c.ChartParams().setShowData(true); }, 1},
        {"all-negative data under a title",
         [](TQRExpBarChart& c) {
             c.ChartParams().setAllowNegativeData(true);
             c.AddSeries(0, "Perdas", "-1200,-350.5,-4800,-75");
             c.setChartTitle("Perdas por mês");
             c.setChartSubTitle("Caixas 15 a 25");
         },
         1},
        {"3D values of three series, the next bar taller",
         [&](TQRExpBarChart& c) {
             series(c, 3);
             c.AddSeries(1, "Série 2", "5,90,10,95");
             c.ChartParams().setShowData(true);
             c.ChartParams().setBars3D(true);
         },
         1, 12},
        {"10 series of 10 values",
         [&](TQRExpBarChart& c) {
             series(c, 10);
             c.setNumberOfPoints(10);
             c.ChartParams().setShowData(true);
         },
         1, 10},
        {"10 series of 10 values in 3D at three times",
         [&](TQRExpBarChart& c) {
             series(c, 10);
             c.setNumberOfPoints(10);
             c.ChartParams().setShowData(true);
             c.ChartParams().setBars3D(true);
         },
         3, 10},
        {"stacked 3D printed on a report page (300 dpi)",
         [&](TQRExpBarChart& c) {
             series(c, 3);
             c.ChartParams().setBarMode(stacked);
             c.ChartParams().setBars3D(true);
             c.ChartParams().setShowData(true);
             c.setChartTitle("Vendas");
         },
         300 / 96.0, 3},
        {"stacked 3D on the window",
         [&](TQRExpBarChart& c) {
             series(c, 3);
             c.ChartParams().setBarMode(stacked);
             c.ChartParams().setBars3D(true);
             c.ChartParams().setShowData(true);
         },
         1, 3},
        {"3D bars with their values",
         [](TQRExpBarChart& c) {
             c.ChartParams().setShowData(true);
             c.ChartParams().setBars3D(true);
         },
         1},
        {"title with the default top margin", [](TQRExpBarChart& c) { c.setChartTitle("Vendas por mês"); }, 1},
        {"title and subtitle", [](TQRExpBarChart& c) {
             c.setChartTitle("Vendas por mês");
             c.setChartSubTitle("Caixas 15 a 25");
         }, 1},
        {"all-negative data",
         [](TQRExpBarChart& c) {
             c.ChartParams().setAllowNegativeData(true);
             c.AddSeries(0, "Perdas", "-1200,-350.5,-4800,-75");
         },
         1},
        {"Y legend at twice the size", [](TQRExpBarChart& c) { c.setYLegend("Valores"); }, 2},
        {"Y legend and values at three times", [](TQRExpBarChart& c) {
             c.setYLegend("Valores");
             c.ChartParams().setShowData(true);
             c.setChartTitle("Vendas");
         }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQRExpBarChart chart;
        chart.resize(400, 260);
        chart.ChartParams().setShowYAxisValues(true);
        c.set(chart);
        ExpectTextsWholeAndApart(chart, chart.ExportPicture(c.scale));
        if (c.values >= 0) {
            EXPECT_GE(ValuesWritten(chart), c.values) << Describe(chart.drawnTexts());
        }
    }
}

// On a report page the chart is drawn by the band it stands on: a stacked 3D chart writes its
// totals there too.
TEST(BarChartTexts, AStackedChartOnAReportWritesItsTotals)
{
    TQRExpBarChart chart;
    chart.resize(400, 260);
    chart.setNumSeries(2);
    chart.AddSeries(0, "A", "10,20,30,40");
    chart.AddSeries(1, "B", "5,5,5,5");
    chart.ChartParams().setBarMode(stacked);
    chart.ChartParams().setBars3D(true);
    chart.ChartParams().setShowData(true);
    report::Layout layout;
    chart.PlaceOnBand(layout.pageHeader(80), 0, 0);
    QTemporaryDir dir;
    report::ExportPdf(layout, dir.filePath("grafico.pdf"));
    QStringList totals;
    for (const auto& t : chart.drawnTexts())
        if (!t.clipped && chart.innerRect().contains(t.rect))
            totals << t.text;
    EXPECT_TRUE(totals.contains("100")) << Describe(chart.drawnTexts());
    EXPECT_TRUE(totals.contains("20")) << Describe(chart.drawnTexts());
}

// The key's items and title sit whole inside its frame, clear of its lines, and clear of every
// other text, whichever side the key is on, with or without a frame, at any scale.
TEST(BarChartTexts, KeyItemsStayInsideTheirFrame)
{
    struct Case {
        const char* name;
        TKeyPosition where;
        bool framed;
        QString title;
    };
    const std::vector<Case> cases = {
        {"key below", AtBottom, true, ""},      {"key below, no frame", AtBottom, false, ""},
        {"key on the left", AtLeft, true, ""},  {"key on the left, no frame", AtLeft, false, ""},
        {"key on the right", AtRight, true, ""}, {"key on the right with a title", AtRight, true, "Meios"},
        {"key on the left with a long title", AtLeft, true, "Transportes usados"},
    };
    for (const Case& c : cases) {
        for (const double scale : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(scale)));
            TQRExpBarChart chart;
            chart.resize(400, 260);
            chart.ChartParams().setShowYAxisValues(true);
            chart.KeyParams().setKeyPosition(c.where);
            chart.KeyParams().setKeyTransparent(!c.framed);
            chart.KeyParams().setKeyTitle(c.title);
            // Names of quite different lengths.
            chart.PointParams().Items(0).setPointName("Táxi");
            chart.PointParams().Items(1).setPointName("Ônibus executivo");
            chart.PointParams().Items(2).setPointName("M");
            const QImage picture = chart.ExportPicture(scale);
            ExpectTextsWholeAndApart(chart, picture);
            QStringList inKey = {"Táxi", "Ônibus executivo", "M", "River Boat"};
            if (!c.title.isEmpty())
                inKey << c.title;
            const QRect frame = chart.keyFrame();
            int found = 0;
            for (const auto& t : chart.drawnTexts()) {
                if (!inKey.contains(t.text))
                    continue;
                ++found;
                if (!c.framed)
                    continue;
                // The frame's line is a pixel or more wide at larger scales: keep a margin past it.
                const int margin = 2 * int(scale);
                EXPECT_TRUE(frame.adjusted(margin, margin, -margin, -margin).contains(t.rect))
                    << t.text.toStdString() << " frame " << frame.x() << "," << frame.y() << " "
                    << frame.width() << "x" << frame.height() << " | " << Describe(chart.drawnTexts());
            }
            EXPECT_EQ(found, inKey.size()) << Describe(chart.drawnTexts());
            EXPECT_EQ(frame.isEmpty(), !c.framed);
        }
    }
}

TEST(BarChartTexts, AllNegativeDataGetsAFewTicksBelowZero)
{
    TQRExpBarChart chart;
    chart.resize(400, 260);
    chart.ChartParams().setShowYAxisValues(true);
    chart.ChartParams().setAllowNegativeData(true);
    chart.AddSeries(0, "Perdas", "-1200,-350.5,-4800,-75");
    chart.ExportPicture();
    int negatives = 0;
    for (const auto& t : chart.drawnTexts())
        if (t.text.startsWith('-'))
            ++negatives;
    EXPECT_GE(negatives, 3) << Describe(chart.drawnTexts());
    EXPECT_LE(negatives, 12) << Describe(chart.drawnTexts());
}

}  // namespace
