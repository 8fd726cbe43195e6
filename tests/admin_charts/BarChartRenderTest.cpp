// The printable bar chart drawn: on its window, into a picture and on a report band,
// checked by pixels at a few points.
#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/text/ConversionError.h"
#include "core/ui/SGExpBarChart.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QColor kTrain(0x8E, 0xC8, 0xED);      // light blue
const QColor kBus(0x4E, 0xCF, 0x57);        // green
const QColor kUnderground(0xFF, 0x67, 0x65); // red
const QColor kRiverBoat(0xD9, 0xDB, 0x65);  // yellow
const QColor kGrey(0xC0, 0xC0, 0xC0);

std::unique_ptr<TQRExpBarChart> newChart(int w = 300, int h = 200)
{
    auto chart = std::make_unique<TQRExpBarChart>();
    chart->resize(w, h);
    chart->setTag(TQRExpBarChart::kScreenTag);
    return chart;
}

QImage onWindow(TQRExpBarChart& chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage& img, int x, int y)
{
    return QColor(img.pixel(x, y));
}

// The bounding box of the pixels inside an area that match (empty when none).
QRect areaWhere(const QImage& img, const QRect& within, const std::function<bool(QColor)>& match)
{
    int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (match(at(img, x, y))) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

QRect areaOf(const QImage& img, const QColor& colour, const QRect& within)
{
    return areaWhere(img, within, [&](QColor c) { return c == colour; });
}

// Text pixels: dark, whatever the smoothing of the glyphs' edges.
QRect textArea(const QImage& img, const QRect& within)
{
    return areaWhere(img, within, [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; });
}

} // namespace

TEST(BarChartRender, NewChartOnItsWindow)
{
    auto chart = newChart();
    const QImage img = onWindow(*chart);

    // Four bars of 61 pixels, 2 apart, from x = 28, standing on the X axis at y = 171.
    EXPECT_EQ(at(img, 58, 100), kTrain);
    EXPECT_EQ(at(img, 121, 160), kBus);
    EXPECT_EQ(at(img, 184, 150), kUnderground);
    EXPECT_EQ(at(img, 247, 165), kRiverBoat);
    ASSERT_EQ(chart->BarInfo().size(), 4u);
    EXPECT_EQ(chart->BarInfo()[0].barRect, QRect(28, 26, 61, 145)); // 75 is the top of the plot
    EXPECT_EQ(chart->BarInfo()[1].barRect.left(), 28 + 63);
    EXPECT_EQ(chart->BarInfo()[2].barname, "Underground");
    EXPECT_EQ(chart->BarInfo()[3].barValueStr, "8");
    EXPECT_EQ(chart->barInfoIndex(), 4);

    // White plot, black frame and axis, grey surround.
    EXPECT_EQ(chart->innerRect(), QRect(11, 11, 280, 180));
    EXPECT_EQ(at(img, 150, 20), QColor(Qt::white));
    EXPECT_EQ(at(img, 5, 100), kGrey);
    EXPECT_EQ(at(img, 1, 100), QColor(Qt::black));
    EXPECT_EQ(at(img, 11, 100), QColor(Qt::black));
    EXPECT_EQ(at(img, 150, 171), QColor(Qt::black));

    // Tick marks every 10: the maximum 75 gives a step of 5 fifteen times, halved.
    QList<int> ticks;
    for (int y = 12; y < 171; ++y)
        if (at(img, 18, y) == QColor(Qt::black))
            ticks << y;
    ASSERT_GE(ticks.size(), 7);
    EXPECT_EQ(ticks[ticks.size() - 1], 151); // 10 above the axis: 171 - 10 x 145 / 75
    EXPECT_EQ(ticks[ticks.size() - 2], 132);
}

TEST(BarChartRender, ShownOnlyWithItsTagAndNotWhenTooSmall)
{
    auto chart = newChart();
    chart->setTag(0);
    QImage img = onWindow(*chart);
    EXPECT_NE(at(img, 58, 100), kTrain);
    EXPECT_NE(at(img, 1, 100), QColor(Qt::black));

    // 79 pixels high: the surround and "QRChart" only.
    chart = newChart(300, 79);
    img = onWindow(*chart);
    EXPECT_TRUE(areaOf(img, Qt::white, img.rect()).isEmpty());
    EXPECT_TRUE(areaOf(img, kTrain, img.rect()).isEmpty());
    EXPECT_EQ(at(img, 150, 40), kGrey);
    const QRect text = textArea(img, QRect(2, 2, 200, 70));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 6);
    EXPECT_TRUE(chart->BarInfo().empty());
}

TEST(BarChartRender, EqualValuesStillDrawTheirBars)
{
    auto chart = newChart();
    chart->AddSeries(0, "Iguais", "5,5,5,5");
    const QImage img = onWindow(*chart);
    EXPECT_EQ(chart->lastError(), "");
    EXPECT_EQ(at(img, 58, 100), kTrain);
    EXPECT_EQ(at(img, 247, 100), kRiverBoat);
    ASSERT_EQ(chart->BarInfo().size(), 4u);
    EXPECT_EQ(chart->BarInfo()[3].barRect.top(), 26);
}

TEST(BarChartRender, SmallValuesAreScaledUp)
{
    auto chart = newChart();
    chart->setNumberOfPoints(3);
    chart->AddSeries(0, "Taxas", "0.2,0.5,0.4");
    chart->setYLegend("Valores");
    chart->ChartParams().setShowSeriesNames(true);
    onWindow(*chart);
    onWindow(*chart);
    EXPECT_EQ(chart->dataMultiplier(), 100);
    EXPECT_DOUBLE_EQ(chart->datamax(), 50);
    EXPECT_EQ(chart->YLegend(), "Valores"); // drawing twice adds nothing to the property
    ASSERT_EQ(chart->BarInfo().size(), 3u);
    EXPECT_EQ(chart->BarInfo()[0].barValueStr, "20");
    EXPECT_EQ(chart->BarInfo()[1].barRect.height(), 145);
    EXPECT_EQ(chart->BarInfo()[2].barRect.height(), 116); // 40 of 50
}

TEST(BarChartRender, TitleCentredAndKeyPlaced)
{
    auto chart = newChart(400, 260);
    chart->setMargins(QMargins(10, 40, 10, 40));
    chart->setChartTitle("Vendas");
    chart->KeyParams().setKeyPosition(AtBottom);
    chart->KeyParams().setKeyBackGround("#FFFF00");
    QImage img = onWindow(*chart);
    ASSERT_EQ(chart->lastError(), "");

    // The title in the top band, centred on the chart.
    const QRect title = textArea(img, QRect(3, 3, 394, 36));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_NEAR(title.center().x(), 200, 3);
    // The key in the bottom band: a yellow box centred under the plot, holding the swatches
    // of the four points in their order.
    const QRect plot = chart->innerRect();
    const QRect band(3, plot.bottom() + 2, 394, 260 - plot.bottom() - 5);
    const QRect box = areaOf(img, QColor(Qt::yellow), band);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.center().x(), 200, 12);
    const QRect train = areaOf(img, kTrain, band), riverBoat = areaOf(img, kRiverBoat, band);
    ASSERT_FALSE(train.isEmpty());
    ASSERT_FALSE(riverBoat.isEmpty());
    EXPECT_TRUE(box.contains(train) && box.contains(riverBoat));
    EXPECT_LT(train.right(), riverBoat.left());

    // On the right: the right margin grows to hold the names, the key stands in it.
    chart->KeyParams().setKeyPosition(AtRight);
    img = onWindow(*chart);
    const QRect right(chart->innerRect().right() + 2, 0, 400 - chart->innerRect().right() - 3, 260);
    EXPECT_GE(chart->Margins().right(), chart->maxtextlen() + 40);
    EXPECT_FALSE(areaOf(img, kUnderground, right).isEmpty());
    EXPECT_FALSE(areaOf(img, QColor(Qt::yellow), right).isEmpty());

    // At the top: no key anywhere outside the plot.
    chart->KeyParams().setKeyPosition(AtTop);
    img = onWindow(*chart);
    EXPECT_TRUE(areaOf(img, QColor(Qt::yellow), img.rect()).isEmpty());
}

TEST(BarChartRender, ExportedPictureDrawnAtItsOwnScale)
{
    auto chart = newChart();
    const QImage one = chart->ExportPicture();
    const std::vector<TBarInfoRec> bars1 = chart->BarInfo();
    ASSERT_EQ(one.size(), QSize(300, 200));
    EXPECT_EQ(chart->innerRect(), QRect(10, 10, 280, 180));

    const QImage two = chart->ExportPicture(2);
    ASSERT_EQ(two.size(), QSize(600, 400));
    // The chart fills the larger picture: frame, plot and bars twice as far from the origin.
    EXPECT_EQ(chart->innerRect(), QRect(20, 20, 560, 360));
    ASSERT_EQ(chart->BarInfo().size(), bars1.size());
    for (size_t i = 0; i < bars1.size(); ++i) {
        EXPECT_NEAR(chart->BarInfo()[i].barRect.left(), 2 * bars1[i].barRect.left(), 2) << i;
        EXPECT_EQ(chart->BarInfo()[i].barRect.bottom(), 2 * (bars1[i].barRect.bottom() + 1) - 1) << i;
        EXPECT_NEAR(chart->BarInfo()[i].barRect.height(), 2 * bars1[i].barRect.height(), 6) << i;
        EXPECT_NEAR(chart->BarInfo()[i].barRect.width(), 2 * bars1[i].barRect.width(), 2) << i;
    }
    EXPECT_EQ(at(two, 2 * 58, 2 * 100), kTrain);
    EXPECT_EQ(at(two, 2 * 247, 2 * 165), kRiverBoat);
    EXPECT_EQ(at(two, 10, 200), kGrey);

    const QString path = testdb::RootFolder() + "/grafico.png";
    chart->SavePicture(path);
    EXPECT_EQ(QImage(path).size(), QSize(300, 200));
    EXPECT_THROW(chart->SavePicture(testdb::RootFolder() + "/no/such/folder/grafico.png"), ChartError);
}

TEST(BarChartRender, PrintedFromAReportBandAtThePrinterScale)
{
    auto chart = newChart();
    report::Layout layout;
    auto& band = layout.title(60);
    chart->PlaceOnBand(band, 5, 2);
    const report::Document doc = report::Render(layout);
    const report::PlacedItem* item = nullptr;
    for (const report::PlacedItem& it : doc.pages.at(0).items)
        if (it.kind == report::PlacedItem::Kind::Custom)
            item = &it;
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rect.width(), report::px(300), 0.01);

    // Drawn as the report's painter does on a 600 dots-per-inch page.
    const double k = 600 / 25.4;
    const QRectF rect(item->rect.left() * k, item->rect.top() * k, item->rect.width() * k, item->rect.height() * k);
    QImage page(QSize(int(rect.right()) + 20, int(rect.bottom()) + 20), QImage::Format_RGB32);
    page.setDotsPerMeterX(int(600 / 0.0254));
    page.setDotsPerMeterY(int(600 / 0.0254));
    page.fill(Qt::white);
    {
        QPainter p(&page);
        item->draw(p, rect, k, item->row);
    }
    ASSERT_EQ(chart->BarInfo().size(), 4u);
    const QRect b0 = chart->BarInfo()[0].barRect, b1 = chart->BarInfo()[1].barRect;
    EXPECT_EQ(b1.left() - (b0.left() + b0.width()), 12); // a gap of 2 at 6.25 times
    EXPECT_EQ(chart->innerRect().left(), int(std::lround(rect.left())) + 62);
    EXPECT_EQ(at(page, b0.center().x(), b0.center().y()), kTrain);
    EXPECT_EQ(at(page, int(rect.left()) + 30, int(rect.top()) + 30), kGrey);

    // A setting that does not convert stops the print with the reason.
    chart->ChartParams().setOuterBGColor1("$XYZ");
    QPainter p(&page);
    EXPECT_THROW(item->draw(p, rect, k, item->row), report::ReportError);
    EXPECT_THROW(chart->ExportPicture(), ConversionError);
    p.end();
    onWindow(*chart);
    EXPECT_TRUE(chart->lastError().contains("$XYZ")) << chart->lastError().toStdString();
}
