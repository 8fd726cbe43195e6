#include "core/text/Colors.h"

#include "core/text/ConversionError.h"

#include <QStringView>

namespace {

struct NamedColor {
    const char* name;
    TColor value;
};

// Fixed colours, and the system colours as a classic light theme shows them, so that a
// stored scheme looks the same on every workstation.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", clNone},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0xC8C8C8},
    {"clBackground", 0x000000},
    {"clActiveCaption", 0xD1B499},
    {"clInactiveCaption", 0xDBCDBF},
    {"clMenu", 0xF0F0F0},
    {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x646464},
    {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},
    {"clCaptionText", 0x000000},
    {"clActiveBorder", 0xB4B4B4},
    {"clInactiveBorder", 0xFCF7F4},
    {"clAppWorkSpace", 0xABABAB},
    {"clHighlight", 0xD77800},
    {"clHighlightText", 0xFFFFFF},
    {"clBtnFace", 0xF0F0F0},
    {"clBtnShadow", 0xA0A0A0},
    {"clGrayText", 0x6D6D6D},
    {"clBtnText", 0x000000},
    {"clInactiveCaptionText", 0x000000},
    {"clBtnHighlight", 0xFFFFFF},
    {"cl3DDkShadow", 0x696969},
    {"cl3DLight", 0xE3E3E3},
    {"clInfoText", 0x000000},
    {"clInfoBk", 0xE1FFFF},
    {"clHotLight", 0xCC6600},
    {"clGradientActiveCaption", 0xEAD1B9},
    {"clGradientInactiveCaption", 0xF2E4D7},
    {"clMenuHighlight", 0xFF9933},
    {"clMenuBar", 0xF0F0F0},
};

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Hex digits to a 32-bit value; bad digits, no digits or overflow are conversion errors.
quint32 ReadHex(QStringView digits, const QString& original)
{
    if (digits.isEmpty())
        throw ConversionError("'" + original.toStdString() + "' is not a valid colour");
    quint64 value = 0;
    for (QChar c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            throw ConversionError("'" + original.toStdString() + "' is not a valid colour");
        value = value * 16 + static_cast<quint64>(d);
        if (value > 0xFFFFFFFFull)
            throw ConversionError("'" + original.toStdString() + "' is out of range for a colour");
    }
    return static_cast<quint32>(value);
}

// RRGGBB as written on the web to the 0x00BBGGRR order.
TColor FromRgbHex(QStringView sixDigits, const QString& original)
{
    const quint32 rgb = ReadHex(sixDigits, original);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool LookUpName(const QString& text, TColor* out)
{
    for (const NamedColor& named : kNamedColors) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            *out = named.value;
            return true;
        }
    }
    return false;
}

// A signed 32-bit decimal integer, kept as its bit pattern (so "-1" is 0xFFFFFFFF).
bool ReadDecimal(const QString& text, TColor* out)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return false;
    for (QChar c : text) {
        // toInt would also take blanks and other digit scripts; only a plain number is a colour.
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return false;
    }
    *out = static_cast<TColor>(value);
    return true;
}

} // namespace

TColor TextToColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return clNone;
    if (trimmed.startsWith(QLatin1Char('#')) && trimmed.size() == 7)
        return FromRgbHex(QStringView(trimmed).mid(1), trimmed);
    if (trimmed.startsWith(QLatin1Char('$')))
        return ReadHex(QStringView(trimmed).mid(1), trimmed) & 0xFFFFFF;
    TColor value = 0;
    if (LookUpName(trimmed, &value) || ReadDecimal(trimmed, &value))
        return value;
    if (trimmed.size() == 6)
        return FromRgbHex(trimmed, trimmed);
    return clNone;
}

int ColorRed(TColor color)
{
    return static_cast<int>(color & 0xFF);
}

int ColorGreen(TColor color)
{
    return static_cast<int>((color >> 8) & 0xFF);
}

int ColorBlue(TColor color)
{
    return static_cast<int>((color >> 16) & 0xFF);
}

bool IsNoColor(TColor color)
{
    return color == clNone;
}
