#pragma once
// TQRExpBarChart: a bar chart of up to ten series over up to ten points, drawn with its own
// code on any QPainter: on a window, on a report band (printed at the printer's scale) and
// into a picture. Settings: SGConsts.h (ChartParams, KeyParams, the text formats) and
// SGArrayProperties.h (PointParams, SeriesParams); arithmetic: SGScaling.h.
//
//   TQRExpBarChart chart;                      // four points and one demo series
//   chart.AddSeries(0, "Vendas", "12,30.5,7");
//   chart.AddPoint(0, "Jan", "#FF0000", "#FFFFFF");
//   chart.setChartTitle("Vendas por mês");
//   chart.setTag(TQRExpBarChart::kScreenTag);  // drawn on its window
//   chart.PlaceOnBand(layout.summary(60), 0, 5); // printed with a report
//   chart.ExportPicture().save("grafico.png");
//
// A window shows the chart only when its Tag is kScreenTag. Colour or line-style texts that
// do not convert, and a picture file that cannot be read, stop a drawing with ConversionError
// or ChartError; on a window the reason is written in place of the chart.
#include "core/ui/SGArrayProperties.h"
#include "core/ui/SGConsts.h"

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <vector>

class QPen;
struct SGRect;
namespace report {
class Band;
class Element;
}

class TQRExpBarChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScreenTag = 40401;

    // Lets the host replace the value text of a bar (a non-blank NewValstr replaces it).
    using DisplayChartValFn = std::function<void(TQRExpBarChart* sender, const QString& valStr, int barNum,
                                                 int barLeft, int barWidth, int barHeight, QString& NewValstr)>;
    // Lets the host replace a tick value text.
    using DisplayTickValFn = std::function<void(TQRExpBarChart* sender, const QString& valStr, QString& NewValstr)>;

    explicit TQRExpBarChart(QWidget* parent = nullptr);
    ~TQRExpBarChart() override;

    // ---- Published properties (setters repaint) -----------------------------------------
    QFont Font() const { return m_font; }
    void setChartFont(const QFont& font);
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    int NumberOfPoints() const { return m_numberOfPoints; }
    void setNumberOfPoints(int n); // 0 to 10; other values are ignored
    int NumSeries() const { return m_numSeries; }
    void setNumSeries(int n);      // 0 to 10; other values are ignored
    int MaxSeriesPerRow() const { return m_maxSeriesPerRow; }
    void setMaxSeriesPerRow(int n); // only values above 0 are stored

    TSGLinestyle LineInnerBorder() const { return m_lineInnerBorder; }
    TSGLinestyle LineOuterBorder() const { return m_lineOuterBorder; }
    TSGLinestyle LineXaxis() const { return m_lineXaxis; }
    TSGLinestyle LineYaxis() const { return m_lineYaxis; }
    TSGLinestyle LineBarBorder() const { return m_lineBarBorder; }
    void setLineInnerBorder(const TSGLinestyle& v);
    void setLineOuterBorder(const TSGLinestyle& v);
    void setLineXaxis(const TSGLinestyle& v);
    void setLineYaxis(const TSGLinestyle& v);
    void setLineBarBorder(const TSGLinestyle& v);

    // Inner margins: from the plot frame to the axes (left, top, right, bottom: 10, 10, 10, 20).
    QMargins InnerMargins() const { return m_innerMargins; }
    void setInnerMargins(const QMargins& m);
    // The control's margins: from its edges to the plot frame (10 on every side).
    QMargins Margins() const { return m_margins; }
    void setMargins(const QMargins& m);

    QString ChartTitle() const { return m_title; }
    QString ChartSubTitle() const { return m_subTitle; }
    QString YLegend() const { return m_yLegend; }
    void setChartTitle(const QString& v);
    void setChartSubTitle(const QString& v);
    void setYLegend(const QString& v);
    // A picture drawn in the chart's top left corner when the file exists.
    QString ChartImageFile() const { return m_imageFile; }
    void setChartImageFile(const QString& v) { m_imageFile = v; }

    DisplayChartValFn OnDisplayChartVal;
    DisplayTickValFn OnDisplayTickVal;

    TSGLayoutObject& ChartParams() { return m_chartParams; }
    const TSGLayoutObject& ChartParams() const { return m_chartParams; }
    void setChartParams(const TSGLayoutObject& v) { m_chartParams.Assign(v); }
    TSGKeyPropertyObj& KeyParams() { return m_keyParams; }
    const TSGKeyPropertyObj& KeyParams() const { return m_keyParams; }
    void setKeyParams(const TSGKeyPropertyObj& v) { m_keyParams.Assign(v); }
    TSGFillStyles& SeriesParams() { return m_seriesParams; }
    const TSGFillStyles& SeriesParams() const { return m_seriesParams; }
    void setSeriesParams(const TSGFillStyles& v) { m_seriesParams.Assign(v); }
    TSGPointSettings& PointParams() { return m_pointParams; }
    const TSGPointSettings& PointParams() const { return m_pointParams; }
    void setPointParams(const TSGPointSettings& v) { m_pointParams.Assign(v); }

    // kScreenTag switches drawing on the window on.
    int Tag() const { return m_tag; }
    void setTag(int tag);

    // ---- Operations ----------------------------------------------------------------------
    // Series sindex gets the name and the data text, whose parts (split at commas) must all
    // be numbers with a decimal point, at most eleven of them; otherwise ConversionError or
    // ChartError and nothing changes. An index outside the series raises ChartError.
    void AddSeries(int sindex, const QString& sname, const QString& dataStr);
    // Point pindex gets its name and colours (ChartError for an index outside the points).
    void AddPoint(int pindex, const QString& pname, const TSGColor& pcol1, const TSGColor& pcol2);
    // Applies a line-style text to a pen: width, style, colour (ConversionError).
    static void SetPenstyle(QPen& apen, const QString& stylestr);

    // Draws the chart at its size (scale 1) with its top left corner at (xpos, ypos).
    void RenderBarchart(QPainter& acanvas, int xpos = 0, int ypos = 0);
    // Prints the chart filling rect (device pixels) of a canvas with that many dots per
    // millimetre: margins, gaps and lines grow by the printer's dots per inch over 96.
    void Print(QPainter& acanvas, const QRectF& rect, double dotsPerMm);
    // The chart as a picture of its size times scale, drawn at that scale.
    QImage ExportPicture(double scale = 1.0);
    // Writes ExportPicture(scale) to a file, its format from the extension; ChartError when
    // the file cannot be written.
    void SavePicture(const QString& path, double scale = 1.0);
    // Puts the chart on a report band at (x, y) millimetres, as large as the chart's window
    // size at 96 pixels per inch; it prints with the band while the chart exists.
    report::Element& PlaceOnBand(report::Band& band, double xMm, double yMm);

    // ---- What the last drawing left --------------------------------------------------------
    const std::vector<TBarInfoRec>& BarInfo() const { return m_barInfo; }
    int barInfoIndex() const { return m_barInfoIndex; }
    double datamax() const { return m_datamax; }
    double datamin() const { return m_datamin; }
    int dataMultiplier() const { return m_dataMultiplier; }
    double barScaler() const { return m_barScaler; }
    QRect innerRect() const { return m_innerRect; }
    int CY0() const { return m_cy0; }
    int titleFontsize() const { return m_titleFontsize; }
    int maxtextlen() const { return m_maxtextlen; }
    int sumtextlen() const { return m_sumtextlen; }
    const std::vector<int>& seriesTextLengths() const { return m_seriesTextLengths; }
    // Every text the last drawing wrote: where it stands (device pixels, upright box) and
    // whether a clip cut part of it away.
    struct DrawnText {
        QString text;
        QRect rect;
        bool clipped = false;
        int barsBefore = 0;  // how many bars were drawn before it (a later bar covers it)
    };
    const std::vector<DrawnText>& drawnTexts() const { return m_drawnTexts; }
    // Every bar (or stacked segment) the last drawing filled, in order: the box it covers,
    // 3D faces included (device pixels).
    const std::vector<QRect>& drawnBars() const { return m_drawnBars; }
    // The key's frame in the last drawing (device pixels; empty when none was drawn).
    QRect keyFrame() const { return m_keyFrame; }
    // Why the last drawing on the window stopped ("" when it was whole).
    QString lastError() const { return m_lastError; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pass;
    void changed();
    void render(QPainter& p, bool printing, double s, int xpos, int ypos, int chartW, int chartH);
    void drawBars(Pass& pass);
    void drawSerial(Pass& pass);
    void drawStacked(Pass& pass);
    void drawTitles(Pass& pass);
    void drawSeriesNames(Pass& pass);
    void drawYLegend(Pass& pass);
    void drawKey(Pass& pass);
    struct KeyLayout {
        QFont font;
        int th = 0, box = 0, gap = 0, pad = 0, step = 0, titleH = 0, w = 0, h = 0;
    };
    KeyLayout keyLayout(Pass& pass);
    void keyFrameAt(Pass& pass, const SGRect& frame);
    void drawHorizKey(Pass& pass, const KeyLayout& k, int left, int top);
    void drawVertKey(Pass& pass, const KeyLayout& k, int left, int top);
    void drawTicks(Pass& pass);
    void measureKey(Pass& pass);
    void fillBar(Pass& pass, const SGRect& bar, int point);
    struct ValueText {
        QString text;
        int x = 0, y = 0;
        // A 3D bar's value stands right of the bar's middle; where that place is in the way it
        // may move left at the same height, as far as centred over the bar's front face (its
        // left edge and width; width 0: a flat bar, whose value stays where it stands).
        int frontLeft = 0, frontWidth = 0;
    };
    void writeValues(Pass& pass, const std::vector<ValueText>& values, int slot);
    std::vector<TSGSeriesData> readSeries(double multiplier) const;

    QFont m_font;
    TColor m_fontColor = 0;
    int m_numberOfPoints = 4;
    int m_numSeries = 1;
    int m_maxSeriesPerRow = 10;
    TSGLinestyle m_lineInnerBorder, m_lineOuterBorder, m_lineXaxis, m_lineYaxis, m_lineBarBorder;
    QMargins m_innerMargins{10, 10, 10, 20};
    QMargins m_margins{10, 10, 10, 10};
    QString m_title, m_subTitle, m_yLegend, m_imageFile;
    TSGLayoutObject m_chartParams;
    TSGKeyPropertyObj m_keyParams;
    TSGFillStyles m_seriesParams;
    TSGPointSettings m_pointParams;
    int m_tag = 0;

    std::vector<TBarInfoRec> m_barInfo;
    int m_barInfoIndex = 0;
    double m_datamax = 0, m_datamin = 0, m_barScaler = 0;
    int m_dataMultiplier = 1;
    QRect m_innerRect;
    int m_cy0 = 0;
    int m_titleFontsize = 12;
    int m_maxtextlen = 0, m_sumtextlen = 0;
    std::vector<int> m_seriesTextLengths;
    bool m_busyRendering = false;
    QString m_lastError;
    std::vector<DrawnText> m_drawnTexts;
    std::vector<QRect> m_drawnBars;
    QRect m_keyFrame;
};
