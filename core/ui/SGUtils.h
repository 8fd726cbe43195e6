#pragma once
// Drawing functions of the printable bar chart, on any QPainter (window, printer, picture).
// Rectangles are given by their edges as the chart computes them: left and top inside,
// right and bottom just outside.
#include "core/text/Colors.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRect>

class QPainter;

struct SGRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // The same area with left <= right and top <= bottom, as a QRect.
    QRect normalized() const;
};

// Each channel times 1 + step x 0.1, kept within 0..255 (-1 darkens to 90 %, +1 lightens).
TColor AdjustBrightness(TColor color, int step);

// Filled with the painter's brush and framed with its pen (no frame with no pen).
void DrawRectangle(QPainter& canvas, const SGRect& r);

// A bar with a top and a side face seen at angle (radians): the front face in the brush's
// colour, the top face lightened, the side face darkened, all outlined with the pen.
void DrawBar3D(const SGRect& r, QPainter& canvas, double angle);
// The area DrawBar3D covers: the front and its two slanted faces, without the empty corners
// of their bounding box (what a text beside the bar may stand in).
QPainterPath Bar3DShape(const SGRect& r, double angle);

// Column by column (Horiz) or row by row (Vert) from one colour to the other.
void FillHorizGradient(QPainter& canvas, const SGRect& r, TColor from, TColor to);
void FillVertGradient(QPainter& canvas, const SGRect& r, TColor from, TColor to);

// A frame as wide as the pen, inside the rectangle, in the pen's colour.
void DrawBarBorder(QPainter& canvas, const SGRect& r);
