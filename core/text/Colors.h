#pragma once

#include <QString>
#include <QtGlobal>

// A colour as the stored colour texts and the themed windows use it: 0x00BBGGRR,
// blue in the high byte, red in the low one.
using TColor = quint32;

// "No colour": the value an empty or unknown colour text gives.
inline constexpr TColor clNone = 0x1FFFFFFF;

// Reads a colour text: "#RRGGBB", "$" and hex digits already in 0x00BBGGRR order (low 24
// bits kept), a colour name such as "clMaroon" or "clBtnFace" (any case), a decimal number,
// or six bare hex digits RRGGBB. Empty or unrecognised texts give clNone; bad hex digits
// throw ConversionError.
TColor TextToColor(const QString& text);

int ColorRed(TColor color);
int ColorGreen(TColor color);
int ColorBlue(TColor color);
bool IsNoColor(TColor color);
