#pragma once
#include "core/text/Colors.h"

#include <QColor>

// Colours of the stored colour texts (TColor, 0x00BBGGRR) as widgets need them.

// clNone, clDefault and any value outside 0x00000000..0x00FFFFFF give an invalid QColor
// ("no colour"): callers leave the widget's colour as it was.
QColor ToQColor(TColor color);

// TextToColor followed by ToQColor. Bad hexadecimal digits throw ConversionError.
QColor ColorFromText(const QString& text);

// A colour text of the scheme (the session's Cor* texts); a text that is not a colour gives
// clNone, so the widget keeps its own colour.
TColor SchemeColor(const QString& text);

// The other way round (alpha dropped); an invalid QColor gives clNone.
TColor FromQColor(const QColor& color);

// Sets the background of a panel-like widget (filled; for a memo, grid or line edit its
// text area too); an invalid colour changes nothing.
class QWidget;
void SetPanelColor(QWidget* panel, const QColor& color);
// The colour a panel-like widget fills its background with.
QColor PanelColor(const QWidget* panel);
