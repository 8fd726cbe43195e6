// The printable bar chart writes every text whole: none clipped, none over another, all on
// the picture, at any scale.
#include "core/ui/SGExpBarChart.h"

#include <QImage>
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
    }
}

TEST(BarChartTexts, NoTextClippedOrOverlappingInAnySetting)
{
    struct Case {
        const char* name;
        std::function<void(TQRExpBarChart&)> set;
        double scale;
    };
    const std::vector<Case> cases = {
        {"value over the tallest bar", [](TQRExpBarChart& c) { c.ChartParams().setShowData(true); }, 1},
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
    }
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
