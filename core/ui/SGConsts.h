#pragma once
// Settings of the printable bar chart (TQRExpBarChart): its value types, the three setting
// text formats (colour, line style, series data) and the two settings objects, the layout
// (ChartParams) and the key (KeyParams). No widgets here.
#include "core/text/Colors.h"
#include "core/ui/SGScaling.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <stdexcept>

// A colour text: "$" or "#" and six hexadecimal digits in red, green, blue order ("$C0C0C0").
using TSGColor = QString;
// A line-style text: "[colour,width,style]", for example "[0,1,psSolid]".
using TSGLinestyle = QString;

enum TSGPatternStyle { fsSolid = 0, fsVertGradient = 1, fsHorizGradient = 2 };
enum TSGBarMode { serial = 0, stacked = 1 };
enum TKeyPosition { NoKey = 0, AtLeft, AtRight, AtBottom, AtTop, AtXY };
enum TKeyStyle { Horiz = 0, Vertical };

// One bar drawn (serial bars only): where it is, its point's name and its value text.
struct TBarInfoRec {
    QRect barRect;
    QString barname;
    int seriesNum = 0;
    QString serisName;
    QString barValueStr;
};

// A setting refused when it is given (the settings keep what they had), or a chart that
// cannot be drawn or saved; the text says why, in Portuguese.
struct ChartError : std::runtime_error {
    explicit ChartError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Most values a series may hold: eleven, as TSGSeriesData holds them (at most ten points are
// drawn, so the eleventh is kept but not shown).
inline constexpr int kMaxSeriesValues = 11;

// Splits text at sep; every part is trimmed and empty parts are dropped ("1,,2" gives 1, 2).
QStringList SplitText(const QString& text, QChar sep);

// The platform's integer text: decimal with an optional sign, or hexadecimal after "$" or
// "0x". Throws ConversionError.
int PlatformStrToInt(const QString& text);

// A colour text: its second to seventh characters are one hexadecimal number RRGGBB (the
// first character is skipped, whatever it is). "$C0C0C0" is light grey, "#FF0000" red.
// Throws ConversionError when those characters are not hexadecimal digits.
TColor HtmlColorToColor(const QString& text);

// A line-style text read: black, one pixel, solid unless the text (brackets dropped) has
// at least three comma-separated parts: colour number (blue-green-red order, so 255 is red),
// width, style name. Throws ConversionError when the colour or width is not an integer.
struct TSGLineStyle {
    TColor color = 0;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
};
TSGLineStyle ParseLineStyle(const QString& text);
// "psSolid" solid, "psClear" no line, "psDot" dotted, "psDash" dashed, anything else solid.
Qt::PenStyle PenStyleFromName(const QString& name);

// A series' data text read into values: parts separated by ";" when the text has one,
// else by ","; each part a number with a decimal point. A part that is not a number gives
// 0, and so does a negative one unless allowNegative; each value is multiplied by
// multiplier. Values beyond the text's parts are 0; parts beyond the eleventh are not read.
// Returns the number of parts.
int ParseSeriesData(const QString& text, bool allowNegative, TSGSeriesData& values, double multiplier = 1);
// How many values a data text holds (its parts, as ParseSeriesData splits it).
int SeriesDataCount(const QString& text);
// Refuses (ChartError) a data text with more values than a series holds.
void CheckSeriesDataCount(const QString& text);

// A set of chart settings kept in one Values struct. A setter stores a value that differs
// from the current one and then tells the owner, which repaints.
template <class V>
class TSGSettings {
public:
    using Values = V;

    explicit TSGSettings(std::function<void()> changed) : m_changed(std::move(changed)) {}
    TSGSettings(const TSGSettings&) = delete;
    TSGSettings& operator=(const TSGSettings&) = delete;

    const Values& values() const { return m_v; }

protected:
    template <class T>
    void store(T& slot, const T& v)
    {
        if (slot == v)
            return;
        slot = v;
        if (m_changed)
            m_changed();
    }

    Values m_v;

private:
    std::function<void()> m_changed;
};

// The layout settings (ChartParams); every setter tells the owner of a change.
struct TSGLayoutValues {
    TSGPatternStyle barFillStyle = fsSolid;
    TSGPatternStyle outerFillStyle = fsSolid;
    TSGPatternStyle innerFillStyle = fsSolid;
    int BarGap = 2;
    TSGColor outerBGColor1 = "$C0C0C0", outerBGColor2 = "$C0C0C0";
    TSGColor innerBGColor1 = "$C0C0C0", innerBGColor2 = "$C0C0C0";
    bool InnerTransparent = false, OuterTransparent = false;
    TSGBarMode BarMode = serial;
    bool ShowData = false, ShowYAxisValues = false, ShowSeriesNames = false;
    bool AllowNegativeData = false, Bars3D = false;
    bool operator==(const TSGLayoutValues&) const = default;
};

class TSGLayoutObject : public TSGSettings<TSGLayoutValues> {
public:
    explicit TSGLayoutObject(std::function<void()> changed = {}) : TSGSettings(std::move(changed)) {}

    // Copies every setting of another layout object (not its owner).
    void Assign(const TSGLayoutObject& other) { store(m_v, other.m_v); }

    TSGPatternStyle barFillStyle() const { return m_v.barFillStyle; }
    TSGPatternStyle outerFillStyle() const { return m_v.outerFillStyle; }
    TSGPatternStyle innerFillStyle() const { return m_v.innerFillStyle; }
    int BarGap() const { return m_v.BarGap; }
    TSGColor outerBGColor1() const { return m_v.outerBGColor1; }
    TSGColor outerBGColor2() const { return m_v.outerBGColor2; }
    TSGColor innerBGColor1() const { return m_v.innerBGColor1; }
    TSGColor innerBGColor2() const { return m_v.innerBGColor2; }
    bool InnerTransparent() const { return m_v.InnerTransparent; }
    bool OuterTransparent() const { return m_v.OuterTransparent; }
    TSGBarMode BarMode() const { return m_v.BarMode; }
    bool ShowData() const { return m_v.ShowData; }
    bool ShowYAxisValues() const { return m_v.ShowYAxisValues; }
    bool ShowSeriesNames() const { return m_v.ShowSeriesNames; }
    bool AllowNegativeData() const { return m_v.AllowNegativeData; }
    bool Bars3D() const { return m_v.Bars3D; }

    void setBarFillStyle(TSGPatternStyle v) { store(m_v.barFillStyle, v); }
    void setOuterFillStyle(TSGPatternStyle v) { store(m_v.outerFillStyle, v); }
    void setInnerFillStyle(TSGPatternStyle v) { store(m_v.innerFillStyle, v); }
    void setBarGap(int v) { store(m_v.BarGap, v); }
    void setOuterBGColor1(const TSGColor& v) { store(m_v.outerBGColor1, v); }
    void setOuterBGColor2(const TSGColor& v) { store(m_v.outerBGColor2, v); }
    void setInnerBGColor1(const TSGColor& v) { store(m_v.innerBGColor1, v); }
    void setInnerBGColor2(const TSGColor& v) { store(m_v.innerBGColor2, v); }
    void setInnerTransparent(bool v) { store(m_v.InnerTransparent, v); }
    void setOuterTransparent(bool v) { store(m_v.OuterTransparent, v); }
    void setBarMode(TSGBarMode v) { store(m_v.BarMode, v); }
    void setShowData(bool v) { store(m_v.ShowData, v); }
    void setShowYAxisValues(bool v) { store(m_v.ShowYAxisValues, v); }
    void setShowSeriesNames(bool v) { store(m_v.ShowSeriesNames, v); }
    void setAllowNegativeData(bool v) { store(m_v.AllowNegativeData, v); }
    void setBars3D(bool v) { store(m_v.Bars3D, v); }
};

// The key settings (KeyParams). Setters store a differing value and tell the owner, except
// KeyXY and KeyStyle, which are only stored (the key's orientation follows its position).
struct TSGKeyValues {
    TKeyPosition KeyPosition = NoKey;
    TSGColor KeyBackGround = "$C0C0C0";
    TColor KeyTextColor = 0x800000; // navy
    TSGLinestyle KeyBorder = "[0,1,psSolid]";
    QPoint KeyXY;
    TKeyStyle KeyStyle = Horiz;
    bool KeyTransparent = false;
    QString KeyTitle;
    bool operator==(const TSGKeyValues&) const = default;
};

class TSGKeyPropertyObj : public TSGSettings<TSGKeyValues> {
public:
    explicit TSGKeyPropertyObj(std::function<void()> changed = {}) : TSGSettings(std::move(changed)) {}

    void Assign(const TSGKeyPropertyObj& other) { store(m_v, other.m_v); }

    TKeyPosition KeyPosition() const { return m_v.KeyPosition; }
    TSGColor KeyBackGround() const { return m_v.KeyBackGround; }
    TColor KeyTextColor() const { return m_v.KeyTextColor; }
    TSGLinestyle KeyBorder() const { return m_v.KeyBorder; }
    QPoint KeyXY() const { return m_v.KeyXY; }
    TKeyStyle KeyStyle() const { return m_v.KeyStyle; }
    bool KeyTransparent() const { return m_v.KeyTransparent; }
    QString KeyTitle() const { return m_v.KeyTitle; }

    void setKeyPosition(TKeyPosition v) { store(m_v.KeyPosition, v); }
    void setKeyBackGround(const TSGColor& v) { store(m_v.KeyBackGround, v); }
    void setKeyTextColor(TColor v) { store(m_v.KeyTextColor, v); }
    void setKeyBorder(const TSGLinestyle& v) { store(m_v.KeyBorder, v); }
    void setKeyXY(QPoint v) { m_v.KeyXY = v; }
    void setKeyStyle(TKeyStyle v) { m_v.KeyStyle = v; }
    void setKeyTransparent(bool v) { store(m_v.KeyTransparent, v); }
    void setKeyTitle(const QString& v) { store(m_v.KeyTitle, v); }
};
