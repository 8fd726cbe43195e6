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
        const QImage picture = chart.ExportPicture(c.scale);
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
