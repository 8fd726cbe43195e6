/*
 * Implements the printable bar chart widget. It owns layout, key, series and point settings whose
 * callbacks repaint it, and it draws the same picture on screen, on a report band or into an
 * image. Every drawing goes through render: it reads the series and value range, sizes margins for
 * the tick values and the key, fills the chart and plot frames, and fixes the bar scale. It then
 * draws the bars (serial or stacked) with their value texts, followed by the titles, series names,
 * Y legend, key and ticks. A Pass carries the painter, scale and geometry between these steps.
 * Texts and bars drawn are recorded in m_drawnTexts and m_drawnBars.
 */
#include "core/ui/SGExpBarChart.h"

#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/text/ConversionError.h"
#include "core/text/NumberFormat.h"
#include "core/ui/SGScaling.h"
#include "core/ui/SGUtils.h"
#include "core/ui/UiColors.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using sgchart::Div;
using sgchart::Near;
using sgchart::Trunc;

namespace {

// The slant of a 3D bar's depth, 18 degrees. It sets the height of the top face and the side
// offset used for bars, value places and the room kept above the tallest bar.
const double kAngle3D = std::numbers::pi / 10;
const QString kDefaultLine = QStringLiteral("[0,1,psSolid]");

struct SeriesDefault {
    const char* name;
    const char* data;
};
// Content the constructor loads, ten series of ten values each, so a new chart has something to
// draw.
const SeriesDefault kSeries[] = {
    {"Series 1", "75,16,49,8,13,51,3,83,19,37"},  {"Series 2", "67,69,30,88,35,64,37,52,39,25"},
    {"Series 3", "55,53,13,73,60,73,88,14,16,62"}, {"Series 4", "88,75,8,56,60,58,6,81,11,51"},
    {"Series 5", "31,53,81,21,71,62,46,40,69,31"}, {"Series 6", "24,7,19,44,19,84,49,40,56,69"},
    {"Series 7", "4,27,17,21,14,65,42,69,36,69"},  {"Series 8", "22,3,36,67,5,79,17,13,41,69"},
    {"Series 9", "57,5,26,2,35,18,20,2,26,72"},    {"Series 10", "40,88,59,9,22,8,68,87,58,33"},
};

struct PointDefault {
    const char* name;
    const char* color1;
    const char* color2;
};
// Ten points matching the ten default series values. The first five have their own gradient end
// colour; the rest keep "$C0C0C0".
const PointDefault kPoints[] = {
    {"Train", "$8EC8ED", "$B8F2FE"},       {"Bus", "$4ECF57", "$99FFA1"},     {"Underground", "$FF6765", "$FFB6B4"},
    {"River Boat", "$D9DB65", "$FFFF9B"},  {"Tram", "$9B9BC9", "$D2D2FF"},    {"Data 6", "$FF84C1", "$C0C0C0"},
    {"Data 7", "$46B511", "$C0C0C0"},      {"Data 8", "$AEFC2E", "$C0C0C0"},  {"Data 9", "$B4BC0E", "$C0C0C0"},
    {"Data 10", "$8BA3C7", "$C0C0C0"},
};

// Falls back to black when ToQColor gives an invalid colour, so pens and brushes built here get a
// valid QColor.
QColor qcolor(TColor c)
{
    const QColor q = ToQColor(c);
    return q.isValid() ? q : QColor(Qt::black);
}

// A colour text that does not convert throws ConversionError out of the drawing; paintEvent
// catches std::exception.
QColor htmlColor(const QString& text)
{
    return qcolor(HtmlColorToColor(text));
}

// The platform's general number format: up to 15 significant digits, decimal comma.
QString generalNumber(double value)
{
    return FormatNumberForEdit(value).trimmed();
}

// A whole number as text ("-0" never shows).
QString wholeNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', 0);
}

// Saves the painter's state and restores it however the block ends.
class PainterState {
public:
    // Drawing steps that change the clip, transform or font use this, so an early return or a
    // throw still restores the painter.
    explicit PainterState(QPainter& p) : m_p(p) { m_p.save(); }
    ~PainterState() { m_p.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& m_p;
};

} // namespace

// What one drawing needs to carry from step to step.
struct TQRExpBarChart::Pass {
    Pass(QPainter& painter, std::vector<DrawnText>& drawn, std::vector<QRect>& filled)
        : p(painter), texts(drawn), bars(filled)
    {
    }
    QPainter& p;
    std::vector<DrawnText>& texts;
    std::vector<QRect>& bars;
    // The area each bar covers (device pixels): a value beside a bar may stand in the empty
    // corners that a 3D bar's box holds beside its slanted faces.
    std::vector<QPainterPath> barShapes;
    int topRoom = 0;   // height above the plot frame: the top margin, or the title's when taller
    int valueRoom = 0; // room kept above the tallest bar for its top face and value
    int lowRoom = 0;   // room kept under the lowest negative bar for its value
    bool printing = false;
    double s = 1;
    int xpos = 0, ypos = 0;
    SGRect chart; // the chart rectangle
    int chartW = 0, chartH = 0;
    int x0 = 0, y0 = 0, lx = 0, plotH = 0;
    bool zeroLine = false;
    bool belowZero = false; // no value above zero: no ticks above the zero line
    sgchart::SerialBars serial;
    sgchart::StackedBars stacked;
    QString legend;
    Qt::PenStyle barBorderStyle = Qt::SolidLine;

    // Margins and offsets are kept in screen pixels and pass through Scaled. The same settings
    // then work on screen (s = 1) and when printing or exporting at a larger scale.
    int scaled(double length) const { return sgchart::Scaled(length, s); }
    // The highest place a tick may stand (tick values stay in the plot frame, under a title
    // that made the top room taller), and the place ticks below zero stay above.
    int tickTop(const QMargins& margins) const { return ypos + std::max(Near(margins.top() * s + 4), topRoom + 4); }
    // The bottom limit for ticks below zero: the chart rectangle's bottom less both bottom margins
    // at scale.
    int tickBottom(const QMargins& innerMargins, const QMargins& margins) const
    {
        return chart.bottom - Trunc((innerMargins.bottom() + margins.bottom()) * s);
    }
    // Metrics are taken on the painter's device, so text sizes follow the printer's or image's
    // resolution rather than the screen's.
    QFontMetrics metrics() const { return QFontMetrics(p.font(), p.device()); }
    int textWidth(const QString& t) const { return metrics().horizontalAdvance(t); }
    int textHeight() const { return metrics().height(); }
    // Text with its top left corner at (x, y), background left as it is.
    void textOut(int x, int y, const QString& t, const QColor& colour)
    {
        const QPen pen = p.pen();
        p.setPen(colour);
        // drawText takes a baseline, so the ascent is added to put the text's top at y.
        p.drawText(QPoint(x, y + metrics().ascent()), t);
        p.setPen(pen);
        // The box is kept in device coordinates. cut marks a text not wholly inside the current
        // clip. The last field is the number of bars recorded before this text.
        const QRect box = p.transform().mapRect(QRect(x, y, textWidth(t), textHeight()));
        const bool cut = p.hasClipping() && !p.transform().map(p.clipRegion()).boundingRect().contains(box);
        texts.push_back({t, box, cut, static_cast<int>(bars.size())});
    }
    // Applies a line-style text to the painter's pen.
    TSGLineStyle pen(const QString& style)
    {
        // Sets the painter's pen and returns the parsed style, so callers can read its width or
        // whether it is NoPen.
        const TSGLineStyle ls = ParseLineStyle(style);
        QPen qp(qcolor(ls.color));
        qp.setWidth(ls.width);
        qp.setStyle(ls.style);
        p.setPen(qp);
        return ls;
    }
    void line(int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }
};

// Each settings object gets a callback to changed(), so any setting change asks for a repaint. The
// defaults below also go through setters and each calls changed(); Qt merges the resulting update
// requests.
TQRExpBarChart::TQRExpBarChart(QWidget* parent)
    : QWidget(parent),
      m_chartParams([this] { changed(); }),
      m_keyParams([this] { changed(); }),
      m_seriesParams([this] { changed(); }),
      m_pointParams([this] { changed(); })
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(12);
    // All five line settings start as one black solid pixel.
    m_lineInnerBorder = m_lineOuterBorder = m_lineXaxis = m_lineYaxis = m_lineBarBorder = kDefaultLine;
    m_chartParams.setBarGap(2);
    // The plot frame starts white; the chart area keeps the default grey.
    m_chartParams.setInnerBGColor1(QStringLiteral("$FFFFFF"));
    for (const SeriesDefault& d : kSeries) {
        TSGFillStyle& item = m_seriesParams.Add();
        item.setSeriesName(QString::fromLatin1(d.name));
        // setSeriesDataString runs the count check; each default text has ten parts, under the
        // limit of eleven.
        item.setSeriesDataString(QString::fromLatin1(d.data));
    }
    for (const PointDefault& d : kPoints) {
        TSGPointSetting& item = m_pointParams.Add();
        item.setPointName(QString::fromLatin1(d.name));
        item.setColor1(QString::fromLatin1(d.color1));
        item.setColor2(QString::fromLatin1(d.color2));
    }
}

TQRExpBarChart::~TQRExpBarChart() = default;

// Only schedules a repaint. The drawing itself runs in paintEvent, where its errors are caught.
void TQRExpBarChart::changed()
{
    update();
}

void TQRExpBarChart::setChartFont(const QFont& font)
{
    m_font = font;
    changed();
}

void TQRExpBarChart::setFontColor(TColor color)
{
    m_fontColor = color;
    changed();
}

// Counts outside 0 to 10 are ignored without a repaint.
void TQRExpBarChart::setNumberOfPoints(int n)
{
    if (n < 0 || n > 10)
        return;
    m_numberOfPoints = n;
    changed();
}

void TQRExpBarChart::setNumSeries(int n)
{
    if (n < 0 || n > 10)
        return;
    m_numSeries = n;
    changed();
}

// Zero or negative counts are ignored, and no repaint is asked for.
void TQRExpBarChart::setMaxSeriesPerRow(int n)
{
    if (n > 0)
        m_maxSeriesPerRow = n;
}

void TQRExpBarChart::setLineInnerBorder(const TSGLinestyle& v)
{
    m_lineInnerBorder = v;
    changed();
}

void TQRExpBarChart::setLineOuterBorder(const TSGLinestyle& v)
{
    m_lineOuterBorder = v;
    changed();
}

void TQRExpBarChart::setLineXaxis(const TSGLinestyle& v)
{
    m_lineXaxis = v;
    changed();
}

void TQRExpBarChart::setLineYaxis(const TSGLinestyle& v)
{
    m_lineYaxis = v;
    changed();
}

void TQRExpBarChart::setLineBarBorder(const TSGLinestyle& v)
{
    m_lineBarBorder = v;
    changed();
}

void TQRExpBarChart::setInnerMargins(const QMargins& m)
{
    m_innerMargins = m;
    changed();
}

void TQRExpBarChart::setMargins(const QMargins& m)
{
    m_margins = m;
    changed();
}

void TQRExpBarChart::setChartTitle(const QString& v)
{
    m_title = v;
    changed();
}

void TQRExpBarChart::setChartSubTitle(const QString& v)
{
    m_subTitle = v;
    changed();
}

void TQRExpBarChart::setYLegend(const QString& v)
{
    m_yLegend = v;
    changed();
}

// The tag selects the target: paintEvent draws on screen only while it equals kScreenTag.
void TQRExpBarChart::setTag(int tag)
{
    m_tag = tag;
    changed();
}

// Checks the whole text before changing anything. An unknown index, more than eleven comma parts,
// or a part that is not a finite number throws and leaves the series as it was. Only ',' separates
// parts here, and negative values keep their sign. Example: "3,4.5,-2" stores 3, 4.5 and -2,
// followed by zeros.
void TQRExpBarChart::AddSeries(int sindex, const QString& sname, const QString& dataStr)
{
    TSGFillStyle& item = m_seriesParams.Items(sindex);
    const QStringList parts = SplitText(dataStr, ',');
    if (parts.size() > kMaxSeriesValues)
        throw ChartError(QStringLiteral("A série tem %1 valores; o gráfico aceita no máximo %2 por série.")
                             .arg(parts.size())
                             .arg(kMaxSeriesValues));
    TSGSeriesData values{};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(values[i]))
            throw ConversionError(QStringLiteral("\"%1\" não é um número válido").arg(parts[i]).toStdString());
    }
    // setSeriesDataString checks the count again with its own split; setValues alone sends no
    // change.
    item.setSeriesName(sname);
    item.setSeriesDataString(dataStr);
    item.setValues(values);
}

void TQRExpBarChart::AddPoint(int pindex, const QString& pname, const TSGColor& pcol1, const TSGColor& pcol2)
{
    TSGPointSetting& item = m_pointParams.Items(pindex);
    item.setPointName(pname);
    item.setColor1(pcol1);
    item.setColor2(pcol2);
}

// The same parsing as Pass::pen, applied to a pen the caller owns; no painter is touched.
void TQRExpBarChart::SetPenstyle(QPen& apen, const QString& stylestr)
{
    const TSGLineStyle ls = ParseLineStyle(stylestr);
    apen.setWidth(ls.width);
    apen.setStyle(ls.style);
    apen.setColor(qcolor(ls.color));
}

// Reads at most m_numSeries series and no more than the collection holds. Each text is parsed
// afresh with the current AllowNegativeData, so negatives become 0 unless that setting is on.
// render passes 1 to find the range and m_dataMultiplier when drawing.
std::vector<TSGSeriesData> TQRExpBarChart::readSeries(double multiplier) const
{
    std::vector<TSGSeriesData> series;
    const int n = std::min(m_numSeries, m_seriesParams.Count());
    for (int r = 0; r < n; ++r) {
        TSGSeriesData values{};
        ParseSeriesData(m_seriesParams.Items(r).SeriesDataString(), m_chartParams.AllowNegativeData(), values,
                        multiplier);
        series.push_back(values);
    }
    return series;
}

// Draws only when the tag says screen. A throw from the drawing, such as a bad colour or
// line-style text or an unreadable image, is kept in m_lastError and written in red where the
// chart would be. A drawing that completes clears the error.
void TQRExpBarChart::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_tag != kScreenTag)
        return;
    QPainter p(this);
    try {
        RenderBarchart(p, 0, 0);
        m_lastError.clear();
    } catch (const std::exception& e) {
        // A setting that does not convert: say so where the chart would be.
        m_lastError = QString::fromStdString(e.what());
        p.setPen(Qt::red);
        p.drawText(rect().adjusted(5, 5, -5, -5), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Gráfico não desenhado: ") + m_lastError);
    }
}

// Draws at the widget's size with scale 1 and printing off, shifted by a translation; the saved
// state undoes the shift afterwards.
void TQRExpBarChart::RenderBarchart(QPainter& acanvas, int xpos, int ypos)
{
    PainterState state(acanvas);
    acanvas.translate(xpos, ypos);
    render(acanvas, false, 1.0, 0, 0, width(), height());
}

// Scales the drawing to the device's dots per millimetre. The rectangle's position is handed to
// render instead of being translated, so the printed chart rectangle and tick axis are computed
// from xpos and ypos.
void TQRExpBarChart::Print(QPainter& acanvas, const QRectF& rect, double dotsPerMm)
{
    PainterState state(acanvas);
    render(acanvas, true, sgchart::DeviceScale(dotsPerMm), Near(rect.left()), Near(rect.top()), Trunc(rect.width()),
           Trunc(rect.height()));
}

QImage TQRExpBarChart::ExportPicture(double scale)
{
    // Each side is at least one pixel, even at a scale near zero. Example: a 400 by 300 widget at
    // scale 2 gives an 800 by 600 image.
    const int w = std::max(1, Near(width() * scale));
    const int h = std::max(1, Near(height() * scale));
    QImage image(w, h, QImage::Format_RGB32);
    // Fonts follow the picture's scale as margins and lines do.
    const int dotsPerMeter = Near(96.0 * scale / 0.0254);
    // At scale 1 this is about 3780 dots per metre (96 per inch), so point-sized fonts grow with
    // the scale just as pixel lengths do.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Format_RGB32 images start with undefined contents, so the background is painted white first.
    image.fill(Qt::white);
    QPainter p(&image);
    render(p, true, scale, 0, 0, w, h);
    // The painter is ended before the image is returned.
    p.end();
    return image;
}

void TQRExpBarChart::SavePicture(const QString& path, double scale)
{
    const QImage image = ExportPicture(scale);
    // QImage::save picks the format from the path's suffix; a failed save becomes ChartError.
    if (!image.save(path))
        throw ChartError(QStringLiteral("Não foi possível gravar a imagem do gráfico \"%1\".").arg(path));
}

report::Element& TQRExpBarChart::PlaceOnBand(report::Band& band, double xMm, double yMm)
{
    // If the chart has been destroyed by the time the band draws, the guarded pointer is null and
    // the callback draws nothing.
    QPointer<TQRExpBarChart> chart(this);
    return band.custom(xMm, yMm, report::px(width()), report::px(height()),
                       [chart](QPainter& painter, const QRectF& rect, double mmToDevice, const report::Row&) {
                           if (!chart)
                               return;
                           try {
                               chart->Print(painter, rect, mmToDevice);
                           } catch (const std::exception& e) {
                               // Any error from Print reaches the report as ReportError, with the
                               // chart's message appended.
                               throw report::ReportError(QStringLiteral("Não foi possível desenhar o gráfico: ") +
                                                         QString::fromStdString(e.what()));
                           }
                       });
}

// The single drawing routine for screen, print and picture. s scales every margin and line given
// in screen pixels, and xpos, ypos, chartW and chartH place the chart. The order matters: the
// range comes before the margins, the margins before the frames, and the bar scale before bars and
// ticks.
void TQRExpBarChart::render(QPainter& p, bool printing, double s, int xpos, int ypos, int chartW, int chartH)
{
    // One drawing at a time.
    if (m_busyRendering)
        return;
    // The guard struct clears the flag on every exit, including the early returns and a throw, so
    // a failed drawing does not block later ones.
    m_busyRendering = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{m_busyRendering};

    // Stacked bars do not use negative data. This changes the stored setting itself, and asks for
    // a repaint only when it was on.
    if (m_chartParams.BarMode() == stacked)
        m_chartParams.setAllowNegativeData(false);
    m_barInfo.clear();
    m_barInfoIndex = 0;

    // The range is found on unscaled values. It also yields the multiplier that later readSeries
    // calls apply and that the legend reports.
    const sgchart::DataRange range = sgchart::ComputeDataRange(readSeries(1), m_numberOfPoints);
    m_datamax = range.datamax;
    m_datamin = range.datamin;
    m_dataMultiplier = range.dataMultiplier;

    m_drawnTexts.clear();
    m_drawnBars.clear();
    m_keyFrame = QRect();
    Pass pass(p, m_drawnTexts, m_drawnBars);
    pass.printing = printing;
    pass.s = s;
    pass.xpos = xpos;
    pass.ypos = ypos;
    pass.belowZero = range.belowZero;

    // The Y legend as drawn; the property keeps its text.
    pass.legend = m_yLegend;
    // Example: the legend "Sales" with multiplier 1000 is drawn as "Sales x 1000".
    if (m_dataMultiplier > 1)
        pass.legend += QStringLiteral(" x ") + QString::number(m_dataMultiplier);

    // Room for the tick values.
    if (m_chartParams.ShowYAxisValues()) {
        // The left inner margin is sized for the tick text of the larger magnitude, plus 7 pixels
        // when there are negative values. It replaces the stored left inner margin, so the new
        // value stays after the drawing.
        int left = sgchart::TickValuesMargin(std::max(m_datamax, -m_datamin)) + (m_datamin < 0 ? 7 : 0);
        // The Y legend stands left of the tick values, in the font it is written in.
        if (!pass.legend.trimmed().isEmpty()) {
            QFont lf = m_font;
            // The legend's size is the font's point size clamped to 10..16, at 80% when series
            // names show. A font set in pixels reports no point size and ends at 10. The height is
            // divided by s because the margin is scaled again later.
            const int size = std::clamp(m_font.pointSize() > 0 ? m_font.pointSize() : Near(m_font.pointSizeF()), 10, 16);
            lf.setPointSize(m_chartParams.ShowSeriesNames() ? std::max(1, Trunc(0.8 * size)) : size);
            left += 10 + Near(QFontMetrics(lf, p.device()).height() / s) + 3;
        }
        m_innerMargins.setLeft(left);
    }

    // Nothing to draw without points or series.
    if (m_numberOfPoints * m_numSeries == 0)
        return;

    // Fonts and the key's measures.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBackgroundMode(Qt::TransparentMode);
    // The title size is the font's point size clamped to 10..16: 12 points stays 12, and 20
    // becomes 16. Titles use it whole, the subtitle, key and series names 80%, bar values 75%,
    // tick values 60%.
    m_titleFontsize = std::clamp(m_font.pointSize() > 0 ? m_font.pointSize() : Near(m_font.pointSizeF()), 10, 16);
    auto fontSize = [&](int points) {
        QFont f = m_font;
        f.setPointSize(std::max(1, points));
        p.setFont(f);
    };
    fontSize(Trunc(0.8 * m_titleFontsize));
    // The margin on the key's side holds the whole key and a little air around it.
    if (m_keyParams.KeyPosition() == AtLeft || m_keyParams.KeyPosition() == AtRight
        || m_keyParams.KeyPosition() == AtBottom) {
        // keyLayout ends by measuring at the 80% font, so m_maxtextlen is the longest point name
        // at that size. Margins are kept in screen pixels, hence the division by s: at s = 2 a key
        // 160 device pixels wide needs a left margin of at least 100. The stored margins are
        // changed.
        const KeyLayout k = keyLayout(pass);
        if (m_keyParams.KeyPosition() == AtLeft)
            m_margins.setLeft(std::max(Near(m_maxtextlen / s) + 40, Near(k.w / s) + 20));
        else if (m_keyParams.KeyPosition() == AtRight)
            m_margins.setRight(std::max(Near(m_maxtextlen / s) + 40, Near(k.w / s) + 15));
        else
            m_margins.setBottom(std::max(m_margins.bottom(), Near(k.h / s) + 6));
    } else {
        // NoKey, AtTop and AtXY reserve no margin. measureKey still resets the name widths, which
        // are all zero for NoKey.
        measureKey(pass);
    }

    // The title and its subtitle never run into the plot frame: the top margin grows to hold them.
    pass.topRoom = pass.scaled(m_margins.top());
    if (!m_title.trimmed().isEmpty()) {
        QFont tf = m_font;
        tf.setPointSize(m_titleFontsize);
        // Example at s = 1: a title 20 pixels high and a subtitle 16 high need 20 + 16 + 5 + 4 =
        // 45, so a smaller top margin gives way to 45 pixels of top room. Only pass.topRoom grows;
        // m_margins keeps its top.
        const int th = QFontMetrics(tf, p.device()).height();
        tf.setPointSize(std::max(1, Trunc(0.8 * m_titleFontsize)));
        const int sh = m_subTitle.trimmed().isEmpty() ? 0 : QFontMetrics(tf, p.device()).height() + 5;
        pass.topRoom = std::max(pass.topRoom, th + sh + Near(4 * s));
    }
    fontSize(Trunc(0.8 * m_titleFontsize));

    // The chart area.
    const TSGLineStyle outer = pass.pen(m_lineOuterBorder);
    const int w = outer.width;
    if (m_chartParams.OuterTransparent())
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(htmlColor(m_chartParams.outerBGColor1()));
    // Printing takes the given position and size as they are; both branches keep the full chartW
    // and chartH for the later layout.
    if (printing) {
        pass.chartW = chartW;
        pass.chartH = chartH;
        pass.chart = {xpos, ypos, xpos + chartW, ypos + chartH};
    } else {
        pass.chartW = chartW;
        pass.chartH = chartH;
        pass.chart = {w, w, chartW - w, chartH - w};
    }
    // The gradients take TColor values. The solid case draws with the brush set above, which is no
    // brush when the area is transparent.
    switch (m_chartParams.outerFillStyle()) {
    case fsHorizGradient:
        FillHorizGradient(p, pass.chart, HtmlColorToColor(m_chartParams.outerBGColor1()),
                          HtmlColorToColor(m_chartParams.outerBGColor2()));
        break;
    case fsVertGradient:
        FillVertGradient(p, pass.chart, HtmlColorToColor(m_chartParams.outerBGColor1()),
                         HtmlColorToColor(m_chartParams.outerBGColor2()));
        break;
    case fsSolid:
        DrawRectangle(p, pass.chart);
        break;
    }
    // Below 80 pixels on either side, only a placeholder text is drawn and render stops here.
    if (pass.chartH < 80 || pass.chartW < 80) {
        pass.textOut(pass.chart.left + 5, pass.chart.top + 5, QStringLiteral("QRChart"), qcolor(m_fontColor));
        return;
    }

    // Plot frame and X axis.
    const SGRect inner{pass.chart.left + pass.scaled(m_margins.left()), pass.chart.top + pass.topRoom,
                       pass.chart.left + pass.chartW - pass.scaled(m_margins.right()),
                       pass.chart.top + pass.chartH - pass.scaled(m_margins.bottom())};
    m_innerRect = inner.normalized();
    // The outline is drawn with no brush, then the inside is filled according to innerFillStyle.
    pass.pen(m_lineInnerBorder);
    p.setBrush(Qt::NoBrush);
    DrawRectangle(p, inner);
    if (m_chartParams.InnerTransparent())
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(htmlColor(m_chartParams.innerBGColor1()));
    switch (m_chartParams.innerFillStyle()) {
    case fsHorizGradient:
        FillHorizGradient(p, inner, HtmlColorToColor(m_chartParams.innerBGColor1()),
                          HtmlColorToColor(m_chartParams.innerBGColor2()));
        break;
    case fsVertGradient:
        FillVertGradient(p, inner, HtmlColorToColor(m_chartParams.innerBGColor1()),
                         HtmlColorToColor(m_chartParams.innerBGColor2()));
        break;
    case fsSolid:
        DrawRectangle(p, inner);
        break;
    }
    // A missing file is skipped. A file that exists but will not load stops the drawing with
    // ChartError.
    if (!m_imageFile.isEmpty() && QFile::exists(m_imageFile)) {
        QImage picture;
        if (!picture.load(m_imageFile))
            throw ChartError(QStringLiteral("Não foi possível ler a imagem \"%1\" do gráfico.").arg(m_imageFile));
        // In the chart's own corner, also on a printed page.
        p.drawImage(QPoint(pass.xpos + 1, pass.ypos + 1), picture);
    }
    // x0, y0 is the axes' origin: the plot frame's bottom left corner moved in by the inner
    // margins. lx is the X axis length.
    const int iml = pass.scaled(m_innerMargins.left()), imr = pass.scaled(m_innerMargins.right());
    const int imt = pass.scaled(m_innerMargins.top()), imb = pass.scaled(m_innerMargins.bottom());
    pass.x0 = inner.left + iml;
    pass.y0 = inner.bottom - imb;
    pass.lx = inner.width() - (iml + imr);
    pass.pen(m_lineXaxis);
    pass.line(pass.x0, pass.y0, pass.x0 + pass.lx, pass.y0);

    // Vertical scale. Equal values still get their bars.
    pass.plotH = inner.height() - (imt + imb);
    {
        // The tallest bar leaves room under the frame for its top face and its value.
        QFont vf = m_font;
        vf.setPointSize(std::max(1, Trunc(0.75 * m_titleFontsize)));
        const int vh = QFontMetrics(vf, p.device()).height();
        int depth = 0;
        if (m_chartParams.Bars3D()) {
            const int W = m_chartParams.BarMode() == stacked
                              ? sgchart::StackedBarLayout(pass.lx, m_numSeries, m_chartParams.BarGap(), s, true).width
                              : sgchart::SerialBarLayout(pass.lx, m_numberOfPoints, m_numSeries, m_chartParams.BarGap(), s,
                                                         true).width;
            // Depth of the top face of the widest bar: W = 40 gives sin(18°) × 20 ≈ 6.2, which
            // rounds to 6, plus 1 makes 7 pixels.
            depth = Near(std::sin(kAngle3D) * W / 2) + 1;
        }
        // One value line needs 1.1 line heights plus one pixel. Whatever the inner top margin
        // already provides is taken off, and the room is never negative.
        const int value = m_chartParams.ShowData() ? Near(1.1 * vh) + 1 : 0;
        pass.valueRoom = std::max(0, depth + value - imt);
        // The value under the lowest negative bar (3 pixels below its end) stays above the
        // X axis instead of being struck through by it.
        if (m_chartParams.ShowData() && m_datamin < 0)
            pass.lowRoom = std::max(0, 3 + vh + 2 - Trunc(m_innerMargins.top() * s));
    }
    // Stacked bars are scaled to the tallest stack.
    if (m_chartParams.BarMode() == stacked)
        m_datamax = sgchart::StackedMaximum(readSeries(m_dataMultiplier), m_numberOfPoints);
    // Pixels per data unit. Example: plotH 300, valueRoom 20 and datamax 100 give (300 - 5 - 20) /
    // 100 = 2.75. With negative data the span from datamin to datamax is fitted instead, in a plot
    // shortened by the inner top margin.
    m_barScaler = (pass.plotH - 5 - pass.valueRoom) / m_datamax;
    if (m_datamin < 0) {
        pass.plotH -= imt;
        m_barScaler = (pass.plotH - 5 - pass.valueRoom - pass.lowRoom) / (m_datamax - m_datamin);
    }
    // Bars hang from a zero line only when negative data is both allowed and present; otherwise
    // they stand on the X axis.
    pass.zeroLine = m_chartParams.AllowNegativeData() && m_datamin < 0;
    // Where the lowest bar ends: the X axis, or above it when bars hang below zero.
    const int lowestEnd = pass.zeroLine ? pass.y0 - Trunc(m_innerMargins.top() * s) - pass.lowRoom : pass.y0;
    {
        // The Y axis reaches a whole step at or beyond the tallest bar (and the lowest): when
        // the frame has no room for that tick, the bars are drawn shorter.
        QFont tf = m_font;
        tf.setPointSize(std::max(1, Trunc(0.6 * m_titleFontsize)));
        const double highest = pass.belowZero ? 0 : m_datamax;
        const double lowest = pass.zeroLine ? -m_datamin : 0;
        // FitScaleToAxis may shrink the scale so that a whole tick beyond the tallest bar, and
        // beyond the lowest, still fits between the lowest bar end and the tick limits, given the
        // tick text's height.
        m_barScaler = sgchart::FitScaleToAxis(m_barScaler, highest, lowest, lowestEnd - pass.tickTop(m_margins) - 2,
                                              pass.tickBottom(m_innerMargins, m_margins) - lowestEnd - 2,
                                              QFontMetrics(tf, p.device()).height());
    }
    // The zero line's place: with datamin = -20 and scale 2 it lies 40 pixels above the lowest bar
    // end.
    m_cy0 = pass.zeroLine ? Trunc(m_datamin * m_barScaler) + lowestEnd : pass.y0;
    // Bars go down first; then the texts and the key go over them, and the ticks come last.
    drawBars(pass);

    drawTitles(pass);
    if (m_chartParams.ShowSeriesNames())
        drawSeriesNames(pass);
    drawYLegend(pass);
    drawKey(pass);
    drawTicks(pass);
}

void TQRExpBarChart::drawBars(Pass& pass)
{
    QPainter& p = pass.p;
    // The clip is saved and restored here, so bars and their 3D faces stay inside the plot frame
    // while the later texts are not clipped.
    PainterState clip(p);
    p.setClipRect(m_innerRect, Qt::IntersectClip);
    pass.pen(m_lineXaxis);
    if (pass.zeroLine)
        pass.line(pass.x0, m_cy0, pass.x0 + pass.lx, m_cy0);
    if (m_chartParams.BarMode() == stacked)
        drawStacked(pass);
    else
        drawSerial(pass);
    // The axes again, over the bars.
    pass.pen(m_lineXaxis);
    pass.line(pass.x0, pass.y0, pass.x0 + pass.lx, pass.y0);
    if (pass.zeroLine)
        pass.line(pass.x0, m_cy0, pass.x0 + pass.lx, m_cy0);
}

// Fills one width per point using the painter's current font, so the caller's font choice decides
// the widths. Points the collection lacks, or whose names are blank, count as 0. m_sumtextlen and
// m_maxtextlen feed the key layout and the side margins.
void TQRExpBarChart::measureKey(Pass& pass)
{
    m_seriesTextLengths.assign(std::max(0, m_numberOfPoints), 0);
    m_sumtextlen = m_maxtextlen = 0;
    if (m_keyParams.KeyPosition() == NoKey)
        return;
    for (int i = 0; i < m_numberOfPoints; ++i) {
        const QString name = m_pointParams.Has(i) ? m_pointParams.Items(i).PointName().trimmed() : QString();
        m_seriesTextLengths[i] = name.isEmpty() ? 0 : pass.textWidth(name);
        m_sumtextlen += m_seriesTextLengths[i];
        m_maxtextlen = std::max(m_maxtextlen, m_seriesTextLengths[i]);
    }
}

// Colours a bar from its point's settings, using 0xC0C0C0 when the point has no entry, and records
// the bar's device area and shape for writeValues' overlap tests. 3D bars draw solid faces;
// gradients apply only to flat bars.
void TQRExpBarChart::fillBar(Pass& pass, const SGRect& bar, int point)
{
    QPainter& p = pass.p;
    const TSGPointSetting* item = m_pointParams.Has(point) ? &m_pointParams.Items(point) : nullptr;
    const TColor c1 = item ? HtmlColorToColor(item->Color1()) : 0xC0C0C0;
    p.setBrush(qcolor(c1));
    const TSGPatternStyle fill = m_chartParams.barFillStyle();
    {
        QRect area = bar.normalized();
        QPainterPath shape;
        if (m_chartParams.Bars3D()) {
            // A 3D bar's recorded area grows upward by the top face and to the right by the side
            // face's depth.
            area.adjust(0, -sgchart::Depth3DY(bar.width(), kAngle3D), sgchart::Depth3DX(bar.width(), kAngle3D), 0);
            shape = Bar3DShape(bar, kAngle3D);
        } else {
            shape.addRect(QRectF(area));
        }
        // Recorded in device coordinates, since writeValues maps its text boxes through the same
        // transform before testing them.
        pass.bars.push_back(p.transform().mapRect(area));
        pass.barShapes.push_back(p.transform().map(shape));
    }
    if (fill == fsSolid || m_chartParams.Bars3D()) {
        pass.pen(m_lineBarBorder);
        if (m_chartParams.Bars3D()) {
            DrawBar3D(bar, p, kAngle3D);
        } else {
            // A flat solid bar is filled with the current brush; its border is drawn only when the
            // bar pen is not NoPen.
            p.fillRect(bar.normalized(), p.brush());
            if (pass.barBorderStyle != Qt::NoPen)
                DrawBarBorder(p, bar);
        }
    } else {
        const TColor c2 = item ? HtmlColorToColor(item->Color2()) : 0xC0C0C0;
        if (fill == fsHorizGradient)
            FillHorizGradient(p, bar, c1, c2);
        else
            FillVertGradient(p, bar, c1, c2);
        pass.pen(m_lineBarBorder);
        if (pass.barBorderStyle != Qt::NoPen)
            DrawBarBorder(p, bar);
    }
}

// Lays out every bar with SerialBarLayout and draws them series by series. Value texts are only
// collected here and written after every bar, and each bar adds one TBarInfoRec.
void TQRExpBarChart::drawSerial(Pass& pass)
{
    QPainter& p = pass.p;
    const bool bars3D = m_chartParams.Bars3D();
    pass.serial = sgchart::SerialBarLayout(pass.lx, m_numberOfPoints, m_numSeries, m_chartParams.BarGap(), pass.s,
                                           bars3D);
    const int W = pass.serial.width;
    pass.barBorderStyle = pass.pen(m_lineBarBorder).style;
    QFont f = m_font;
    f.setPointSize(std::max(1, Trunc(0.75 * m_titleFontsize)));
    p.setFont(f);
    // Values are scaled by m_dataMultiplier; series that could not be read draw as zero-height
    // bars.
    const std::vector<TSGSeriesData> series = readSeries(m_dataMultiplier);
    std::vector<ValueText> valueTexts;
    for (int r = 0; r < m_numSeries; ++r) {
        const TSGSeriesData values = r < static_cast<int>(series.size()) ? series[r] : TSGSeriesData{};
        for (int pt = 0; pt < m_numberOfPoints; ++pt) {
            const double value = values[pt];
            // Height in pixels: value 40 at scale 2.75 gives 110. A negative value gives a
            // negative height, so its rectangle runs downward from the zero line.
            const int h = Near(value * m_barScaler);
            const int x = pass.x0 + pass.serial.barLeft(r, pt, m_numberOfPoints);
            const SGRect bar = m_datamin >= 0 ? SGRect{x, pass.y0 - h, x + W, pass.y0}
                                              : SGRect{x, m_cy0 - h, x + W, m_cy0};
            fillBar(pass, bar, pt);

            // The default text is formatted first, so the handler sees it and may replace it; a
            // blank answer keeps the default.
            QString text = generalNumber(value);
            if (m_chartParams.ShowData()) {
                if (OnDisplayChartVal) {
                    QString answer;
                    OnDisplayChartVal(this, text, r, x, W, h, answer);
                    if (!answer.trimmed().isEmpty())
                        text = answer;
                }
                int tx = x + Div(W - pass.textWidth(text), 2);
                // A positive value sits 1.1 line heights above its bar. With a negative height
                // bar.top is the bar's lower end, so a negative value sits 3 pixels under the end.
                int ty = value >= 0 ? bar.top - Near(1.1 * pass.textHeight()) : bar.top + 3;
                if (bars3D) {
                    // On a 3D bar the value moves right by a third of the width, and, when
                    // positive, up by the top face's depth, so it stands over the slanted top.
                    tx += W / 3;
                    if (value >= 0)
                        ty -= Near(std::sin(kAngle3D) * W / 2);
                }
                // The front face's left edge and width let writeValues slide a crowded value back
                // over that face; a width of 0 means a flat bar.
                valueTexts.push_back({text, tx, ty, x, bars3D ? W : 0});
            }
            // The record gets the value text even when ShowData is off or writeValues leaves the
            // text out.
            TBarInfoRec info;
            info.barRect = bar.normalized();
            info.barname = m_pointParams.Has(pt) ? m_pointParams.Items(pt).PointName() : QString();
            info.barValueStr = text;
            m_barInfo.push_back(info);
            ++m_barInfoIndex;
        }
    }
    // A shrunk value may fill a bar's width plus its gap.
    writeValues(pass, valueTexts, W + pass.serial.gap);
}

// The values go on after every bar, so no later bar covers one. A value keeps the chart's size
// where it stands clear of the other values, of every bar and of the Y axis: at its own place,
// or, for a 3D bar whose place right of the bar's middle is in the way (a taller bar beside
// it), moved left at the same height, at most until centred over its bar's front face. One
// that clears nowhere there is written smaller (down to 6 points) inside its bar's place
// (slot), at the same places; when even that does not clear, it is left out, so the values
// written read whole.
void TQRExpBarChart::writeValues(Pass& pass, const std::vector<ValueText>& values, int slot)
{
    if (values.empty())
        return;
    QPainter& p = pass.p;
    const QFont normal = p.font();
    const int size = normal.pointSize();
    // Right of the Y axis and its ticks, inside the plot frame.
    const QRect room(QPoint(pass.x0 + Near(3 * pass.s) + 1, m_innerRect.top() + 1),
                     QPoint(m_innerRect.right() - 1, m_innerRect.bottom() - 1));
    // A box counts as crossing when it leaves the room or its device pixels meet any recorded bar
    // shape. The half-pixel inset lets a box touch a bar's edge.
    auto crossesBar = [&](const QRect& box) {
        if (!room.contains(box))
            return true;
        // The pixels of the text's box, edges not counted as shared with a bar beside it.
        const QRectF onDevice = QRectF(p.transform().mapRect(box)).adjusted(0.5, 0.5, -0.5, -0.5);
        return std::any_of(pass.barShapes.begin(), pass.barShapes.end(),
                           [&](const QPainterPath& b) { return b.intersects(onDevice); });
    };
    std::vector<QRect> atSize;
    for (const ValueText& v : values)
        atSize.emplace_back(v.x, v.y, pass.textWidth(v.text), pass.textHeight());
    std::vector<bool> crowded(values.size(), false);
    // A value is crowded when, at its own place, it hits a bar or overlaps any other value,
    // crowded or not; two overlapping values are therefore both moved.
    for (size_t i = 0; i < values.size(); ++i) {
        crowded[i] = crossesBar(atSize[i]);
        for (size_t j = 0; j < values.size() && !crowded[i]; ++j)
            crowded[i] = j != i && atSize[i].intersects(atSize[j]);
    }
    const QColor colour = qcolor(m_fontColor);
    // The values clear at their own place at the chart's size first: a crowded one never
    // pushes one of them out.
    std::vector<QRect> written;
    for (size_t i = 0; i < values.size(); ++i)
        if (!crowded[i]) {
            written.push_back(atSize[i]);
            pass.textOut(atSize[i].x(), atSize[i].y(), values[i].text, colour);
        }
    // Where a crowded value may stand in the current font, clear of bars and written values:
    // centred where the chart's size would have stood (not at the chart's size: that place is
    // in the way), else, for a 3D bar, moved left from there only as far as it must, at most
    // until centred over the bar's front face.
    const int step = std::max(1, Near(pass.s));
    auto placeFor = [&](size_t i, bool chartSize) -> std::optional<QRect> {
        const ValueText& v = values[i];
        const int w = pass.textWidth(v.text);
        // own is the left edge that centres the text, in the current font, where the full-size box
        // stood. front is the leftmost edge allowed: for a 3D value the one that centres it over
        // the front face, never right of own.
        const int own = atSize[i].x() + Div(atSize[i].width() - w, 2);
        const int front = v.frontWidth > 0 ? std::min(own, v.frontLeft + Div(v.frontWidth - w, 2)) : own;
        auto clear = [&](const QRect& box) {
            return !crossesBar(box) &&
                   std::none_of(written.begin(), written.end(), [&](const QRect& r) { return r.intersects(box); });
        };
        // Scans leftward one step at a time, clamped at front. With chartSize the own place is
        // skipped, since it was found crowded. For a flat bar front equals own, so nothing is
        // tried at chart size and only own is tried at smaller sizes.
        for (int x = chartSize ? own - step : own; x > front - step; x -= step) {
            const QRect box(std::max(x, front), atSize[i].y(), w, pass.textHeight());
            if (clear(box))
                return box;
        }
        return std::nullopt;
    };
    std::vector<bool> done(values.size(), false);
    for (size_t i = 0; i < values.size(); ++i) {
        if (!crowded[i])
            continue;
        // Second pass: crowded values at the chart's size, moved left. Earlier values take their
        // places first, so order decides between two values that want the same place.
        if (const std::optional<QRect> box = placeFor(i, true)) {
            written.push_back(*box);
            pass.textOut(box->x(), box->y(), values[i].text, colour);
            done[i] = true;
        }
    }
    QFont f = normal;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!crowded[i] || done[i])
            continue;
        // Third pass: one point smaller at a time down to 6, or only size - 1 when the font is 7
        // points or less. Sizes whose text is wider than the slot are skipped. Example: size 9
        // tries 8, 7 and 6.
        for (int points = size - 1; points >= std::min(size - 1, 6) && points > 0; --points) {
            f.setPointSize(points);
            p.setFont(f);
            if (pass.textWidth(values[i].text) > slot)
                continue;
            if (const std::optional<QRect> box = placeFor(i, false)) {
                written.push_back(*box);
                pass.textOut(box->x(), box->y(), values[i].text, colour);
                break;
            }
        }
        // The normal font is restored after each value, so the next value starts at full size and
        // the caller finds its font unchanged.
        p.setFont(normal);
    }
}

// Draws one stack per series, with one segment per point rising from the X axis, and collects one
// total per stack for writeValues.
void TQRExpBarChart::drawStacked(Pass& pass)
{
    QPainter& p = pass.p;
    const bool bars3D = m_chartParams.Bars3D();
    // Turns negative data off again, so readSeries turns negatives into 0 and the segments only
    // grow upward.
    m_chartParams.setAllowNegativeData(false);
    const std::vector<TSGSeriesData> series = readSeries(m_dataMultiplier);
    pass.stacked = sgchart::StackedBarLayout(pass.lx, m_numSeries, m_chartParams.BarGap(), pass.s, bars3D);
    const int W = pass.stacked.width;
    pass.barBorderStyle = pass.pen(m_lineBarBorder).style;
    QFont f = m_font;
    f.setPointSize(std::max(1, Trunc(0.75 * m_titleFontsize)));
    p.setFont(f);
    std::vector<ValueText> valueTexts;
    for (int r = 0; r < m_numSeries; ++r) {
        const TSGSeriesData values = r < static_cast<int>(series.size()) ? series[r] : TSGSeriesData{};
        const int x = pass.x0 + pass.stacked.barLeft(r);
        int n = 2;
        double total = 0;
        int stackTop = pass.y0;
        for (int pt = 0; pt < m_numberOfPoints; ++pt) {
            // Each segment is two pixels taller than its value and overlaps the one below by two;
            // n is the stack's top offset. Example: values 10 and 20 at scale 2 give a first
            // segment from y0-23 to y0-1 (n becomes 22) and a second from y0-63 to y0-21.
            const int h = Trunc(values[pt] * m_barScaler) + 2;
            const SGRect segment{x, pass.y0 - h - n + 1, x + W, pass.y0 - n + 1};
            stackTop = std::min(stackTop, segment.top);
            fillBar(pass, segment, pt);
            n += h - 2;
            total += values[pt];
            pass.pen(m_lineBarBorder);
            if (pass.barBorderStyle != Qt::NoPen)
                DrawBarBorder(p, segment);
        }
        if (m_chartParams.ShowData()) {
            QString text = generalNumber(total);
            const int height = Trunc(total * m_barScaler);
            if (OnDisplayChartVal) {
                QString answer;
                OnDisplayChartVal(this, text, r, x, W, height, answer);
                if (!answer.trimmed().isEmpty())
                    text = answer;
            }
            int tx = x + Div(W - pass.textWidth(text), 2);
            int ty = pass.y0 - height - pass.textHeight() - 1;
            if (bars3D) {
                tx += W / 3;
                ty -= Trunc(W * std::sin(kAngle3D) / 2);
            }
            // The total stands on its stack: the segments' two-pixel overlaps and their
            // rounding leave the drawn stack (and its top face) a few pixels taller than the
            // total's own height, and the total is kept clear of that top.
            const int drawnTop = stackTop - (bars3D ? sgchart::Depth3DY(W, kAngle3D) : 0);
            // The total takes whichever place is higher: the one from its own height, or one just
            // above the drawn top.
            ty = std::min(ty, drawnTop - pass.textHeight() - 1);
            valueTexts.push_back({text, tx, ty, x, bars3D ? W : 0});
        }
    }
    writeValues(pass, valueTexts, W + pass.stacked.gap4);
}

// Centres the title in the top room, counting two lines when a subtitle follows, and clips it to
// its own width and the room's height. The subtitle goes 5 pixels under it at 80% size.
void TQRExpBarChart::drawTitles(Pass& pass)
{
    QPainter& p = pass.p;
    QFont f = m_font;
    f.setPointSize(m_titleFontsize);
    p.setFont(f);
    const QString title = m_title.trimmed();
    if (title.isEmpty())
        return;
    const bool hasSub = !m_subTitle.trimmed().isEmpty();
    const int band = pass.topRoom;
    const int lineHeight = pass.textHeight() * (hasSub ? 2 : 1);
    // Example: top room 50 and text height 20 with no subtitle put the title 15 pixels below the
    // chart's top.
    const int top = pass.chart.top + std::max(0, Div(band - lineHeight, 2));
    const int tw = pass.textWidth(m_title);
    const int x = pass.chart.left + Div(pass.chartW - tw, 2);
    {
        PainterState clip(p);
        p.setClipRect(QRect(x, top, tw, band), Qt::IntersectClip);
        pass.textOut(x, top, m_title, qcolor(m_fontColor));
    }
    if (hasSub) {
        const int subTop = top + pass.textHeight() + 5;
        f.setPointSize(std::max(1, Trunc(0.8 * m_titleFontsize)));
        p.setFont(f);
        const int sw = pass.textWidth(m_subTitle);
        pass.textOut(pass.xpos + Div(pass.chartW - sw, 2), subTop, m_subTitle, qcolor(m_fontColor));
    }
}

// Names sit centred in the bottom inner margin, under the axis. Stacked mode writes every name,
// blank or not, under its stack. Serial mode skips blank names, appends the multiplier note when
// the data were scaled, and centres each name in its series' group.
void TQRExpBarChart::drawSeriesNames(Pass& pass)
{
    QPainter& p = pass.p;
    QFont f = m_font;
    f.setPointSize(std::max(1, Trunc(0.8 * m_titleFontsize)));
    p.setFont(f);
    const int y = pass.y0 + Div(pass.scaled(m_innerMargins.bottom()) - pass.textHeight(), 2);
    // Only the series drawn get a name: the others would fall outside the chart.
    const int count = std::min(m_numSeries, m_seriesParams.Count());
    for (int r = 0; r < count; ++r) {
        QString name = m_seriesParams.Items(r).SeriesName();
        if (m_chartParams.BarMode() == stacked) {
            const int W = pass.stacked.width;
            pass.textOut(pass.x0 + pass.stacked.barLeft(r) + Div(W - pass.textWidth(name), 2), y, name,
                         qcolor(m_fontColor));
            continue;
        }
        if (name.trimmed().isEmpty())
            continue;
        if (m_dataMultiplier != 1)
            name += QStringLiteral(" ( scaled by ") + QString::number(m_dataMultiplier) + QStringLiteral(" )");
        const int groupW = pass.serial.groupWidth(m_numberOfPoints);
        const int gg = pass.serial.groupGap;
        // The name is centred in its group of width groupW, after the leading group gap; the gap
        // is taken off the width it is centred in.
        pass.textOut(pass.x0 + gg + r * groupW + Div(groupW - pass.textWidth(name) - gg, 2), y, name,
                     qcolor(m_fontColor));
    }
}

void TQRExpBarChart::drawYLegend(Pass& pass)
{
    const QString legend = pass.legend.trimmed();
    if (legend.isEmpty())
        return;
    QPainter& p = pass.p;
    // Every length at the drawing's scale, so the legend keeps clear of the tick values.
    const int x = pass.chart.left + Near(pass.s * (m_margins.left() + 10));
    // Height runs from the top room down to the axis, less the inner top margin. Example: y0 =
    // 400, inner top 10, topRoom 40, ypos 0 give 350, so a 100-pixel legend starts 125 pixels
    // above y0 and reads upward.
    const int height = pass.y0 - pass.scaled(m_innerMargins.top()) - pass.topRoom - pass.ypos;
    const int y = pass.y0 - Div(height - pass.textWidth(pass.legend), 2);
    // Turned by 90 degrees: it reads upward from (x, y).
    PainterState turned(p);
    p.translate(x, y);
    p.rotate(-90);
    // textOut records the box through the rotated transform, so the recorded box is upright.
    pass.textOut(0, 0, pass.legend, qcolor(m_fontColor));
}

// The key's layout, shared by the margins that make room for it and by its drawing, so the
// frame always holds its items: swatch, gap, name, with a margin inside the frame all round.
TQRExpBarChart::KeyLayout TQRExpBarChart::keyLayout(Pass& pass)
{
    // Measures under the key's font and then restores the painter's font. Side keys use 75%,
    // rounded; bottom keys use 80%, truncated.
    QPainter& p = pass.p;
    const QFont before = p.font();
    QFont f = m_font;
    const bool vertical = m_keyParams.KeyPosition() == AtLeft || m_keyParams.KeyPosition() == AtRight;
    f.setPointSize(std::max(1, vertical ? Near(0.75 * m_titleFontsize) : Trunc(0.8 * m_titleFontsize)));
    p.setFont(f);
    measureKey(pass);
    KeyLayout k;
    k.font = f;
    k.th = pass.textHeight();
    // Swatches are 75% of the text height. At s = 1 a 16-pixel line gives a 12-pixel box and a
    // step of max(16, 17) = 17.
    k.box = Trunc(0.75 * k.th);
    k.gap = Near(4 * pass.s);
    k.pad = std::max(Near(5 * pass.s), 2);
    if (vertical) {
        k.step = std::max(Trunc(1.4 * k.box), k.th + Near(pass.s));
        const QString title = m_keyParams.KeyTitle().trimmed();
        k.titleH = title.isEmpty() ? 0 : k.th + Near(0.5 * k.box);
        const int titleW = title.isEmpty() ? 0 : pass.textWidth(m_keyParams.KeyTitle());
        k.w = 2 * k.pad + std::max(k.box + k.gap + m_maxtextlen, titleW);
        // Height: padding, the title, one step between items, and the taller of text and box for
        // the last item.
        k.h = 2 * k.pad + k.titleH + (m_numberOfPoints - 1) * k.step + std::max(k.th, k.box);
    } else {
        int items = 0;
        for (int i = 0; i < m_numberOfPoints; ++i)
            items += (i ? k.box : 0) + k.box + k.gap + m_seriesTextLengths[i];
        k.w = 2 * k.pad + items;
        // At least twice the title point size in device pixels: 12 points at s = 1 gives 24.
        k.h = std::max(Trunc(m_titleFontsize * pass.s * 2), k.th + 2 * k.pad);
    }
    // The measures kept for the rest of the drawing are those at the chart's small font.
    f.setPointSize(std::max(1, Trunc(0.8 * m_titleFontsize)));
    p.setFont(f);
    measureKey(pass);
    p.setFont(before);
    return k;
}

void TQRExpBarChart::drawKey(Pass& pass)
{
    // Only AtLeft, AtRight and AtBottom keys are drawn.
    const TKeyPosition where = m_keyParams.KeyPosition();
    if (where == NoKey || where == AtTop || where == AtXY)
        return;
    const KeyLayout k = keyLayout(pass);
    pass.p.setFont(k.font);
    const double s = pass.s;
    if (where == AtBottom) {
        // A bottom key is centred in the bottom margin band and across the chart.
        const int top = pass.ypos + pass.chartH - pass.scaled(m_margins.bottom()) + Div(pass.scaled(m_margins.bottom()) - k.h, 2);
        drawHorizKey(pass, k, pass.xpos + Div(pass.chartW - k.w, 2), top);
    } else if (where == AtLeft) {
        // Side keys align with the top margin; the left one starts 10 pixels in, the right one 5
        // pixels into the right margin.
        drawVertKey(pass, k, pass.xpos + Near(10 * s), pass.ypos + pass.scaled(m_margins.top()));
    } else {
        drawVertKey(pass, k, pass.xpos + pass.chartW - pass.scaled(m_margins.right()) + Near(5 * s),
                    pass.ypos + pass.scaled(m_margins.top()));
    }
}

void TQRExpBarChart::keyFrameAt(Pass& pass, const SGRect& frame)
{
    // A transparent key gets no frame, and m_keyFrame keeps the empty rectangle render set.
    if (m_keyParams.KeyTransparent())
        return;
    QPainter& p = pass.p;
    p.setBrush(htmlColor(m_keyParams.KeyBackGround()));
    pass.pen(m_keyParams.KeyBorder());
    DrawRectangle(p, frame);
    m_keyFrame = p.transform().mapRect(frame.normalized());
}

void TQRExpBarChart::drawHorizKey(Pass& pass, const KeyLayout& k, int left, int top)
{
    QPainter& p = pass.p;
    keyFrameAt(pass, {left, top, left + k.w, top + k.h});
    // Swatches get a thin black outline whatever the key border setting is.
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const QColor textColour = qcolor(m_keyParams.KeyTextColor());
    int x = left + k.pad;
    for (int i = 0; i < m_numberOfPoints; ++i) {
        if (m_pointParams.Has(i)) {
            const TSGPointSetting& item = m_pointParams.Items(i);
            p.setBrush(htmlColor(item.Color1()));
            const int boxTop = top + Div(k.h - k.box, 2);
            DrawRectangle(p, {x, boxTop, x + k.box, boxTop + k.box});
            pass.textOut(x + k.box + k.gap, top + Div(k.h - k.th, 2), item.PointName(), textColour);
        }
        // x advances even for points the collection lacks, so names keep the places they were
        // measured for.
        x += k.box + k.gap + m_seriesTextLengths[i] + k.box;
    }
}

void TQRExpBarChart::drawVertKey(Pass& pass, const KeyLayout& k, int left, int top)
{
    QPainter& p = pass.p;
    keyFrameAt(pass, {left, top, left + k.w, top + k.h});
    const QColor textColour = qcolor(m_keyParams.KeyTextColor());
    left += k.pad;
    top += k.pad;
    if (k.titleH > 0) {
        pass.textOut(left, top, m_keyParams.KeyTitle(), textColour);
        top += k.titleH;
    }
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (int i = 0; i < m_numberOfPoints; ++i) {
        if (m_pointParams.Has(i)) {
            const TSGPointSetting& item = m_pointParams.Items(i);
            p.setBrush(htmlColor(item.Color1()));
            // Each swatch is centred on its text line.
            const int boxTop = top + Div(k.th - k.box, 2);
            DrawRectangle(p, {left, boxTop, left + k.box, boxTop + k.box});
            pass.textOut(left + k.box + k.gap, top, item.PointName(), textColour);
        }
        top += k.step;
    }
}

// The tick step comes from the larger magnitude and is thinned by FitTicksToText, so labels at
// this font and scale do not collide. Ticks run up from the zero line unless no value is above
// zero, and, with negative data, down to the bottom limit.
void TQRExpBarChart::drawTicks(Pass& pass)
{
    QPainter& p = pass.p;
    const double s = pass.s;
    // The step suits the longer side of the axis: all-negative data has its ticks below zero.
    sgchart::TickScale ticks = sgchart::FindTickStep(std::max(m_datamax, -m_datamin));
    QFont f = m_font;
    f.setPointSize(std::max(1, Trunc(0.6 * m_titleFontsize)));
    p.setFont(f);
    ticks = sgchart::FitTicksToText(ticks, m_barScaler, pass.textHeight());
    pass.pen(m_lineYaxis);
    const QColor textColour = qcolor(m_fontColor);
    // With no usable step, the text "No ticks" is written near the origin instead.
    if (ticks.count <= 0) {
        pass.textOut(pass.x0 - 35, pass.y0 - 24, QStringLiteral("No ticks"), textColour);
        return;
    }
    const int a = Near((m_margins.left() + m_innerMargins.left()) * s);
    // When printing, the axis stands at the scaled left margin plus inner margin from xpos; on
    // screen it is x0.
    const int axisX = pass.printing ? pass.xpos + a : pass.x0;
    auto label = [&](double value, int y) {
        if (!m_chartParams.ShowYAxisValues())
            return;
        QString text = wholeNumber(value);
        if (OnDisplayTickVal) {
            QString answer;
            OnDisplayTickVal(this, text, answer);
            if (!answer.trimmed().isEmpty())
                text = answer;
        }
        // Labels are right-aligned, about 5 pixels left of the axis.
        const int x = pass.printing ? pass.xpos + a - Near(5 * s) - pass.textWidth(text)
                                    : pass.x0 - pass.textWidth(text) - 5;
        pass.textOut(x, y, text, textColour);
    };
    auto tick = [&](int y) {
        if (pass.printing)
            pass.line(pass.xpos + a - Near(3 * s), y, pass.xpos + a + Near(3 * s), y);
        else
            pass.line(pass.x0 - 4, y, pass.x0 + 3, y);
    };

    // Tick values stay in the plot frame, under a title that made the top room taller.
    const int limit = pass.tickTop(m_margins);
    int previous = m_cy0;
    // Runs to one tick past the counted ones and stops at the first tick above the limit.
    for (int u = 1; u <= ticks.count + 1 && !pass.belowZero; ++u) {
        const int y = Trunc(m_cy0 - u * ticks.step * m_barScaler);
        if (y < limit)
            break;
        tick(y);
        // When printed at a scale above 1, the axis is drawn in pieces between ticks, 2 pixels
        // left of the axis; otherwise a line runs from the zero line to each tick.
        if (pass.printing && s > 1)
            pass.line(pass.xpos + a - 2, previous + 1, pass.xpos + a - 2, y);
        else
            pass.line(axisX, m_cy0, axisX, y);
        previous = y;
        label(u * ticks.step, y);
    }
    if (m_datamin < 0) {
        const int bottom = pass.tickBottom(m_innerMargins, m_margins);
        pass.line(axisX, bottom, axisX, m_cy0);
        // At most 50 ticks below zero, starting with one on the zero line itself. Its label -0
        // prints as "0" through wholeNumber.
        for (int u = 0; u <= 49; ++u) {
            const int y = Trunc(m_cy0 + u * ticks.step * m_barScaler);
            if (y >= bottom)
                break;
            tick(y);
            label(-u * ticks.step, y);
        }
    }
}
