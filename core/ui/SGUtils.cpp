/*
 * Paints the chart's rectangles and bars on a QPainter from SGRect edges, normalising them first.
 * A 3D bar is its front rectangle plus a top and a side parallelogram offset by Depth3DX and
 * Depth3DY. DrawBar3D and Bar3DShape build those faces with the same helpers, so the drawn bar and
 * its shape agree. Gradients and bar borders are painted as filled strips.
 */
#include "core/ui/SGUtils.h"

#include "core/ui/SGScaling.h"
#include "core/ui/UiColors.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

using sgchart::Near;
using sgchart::Trunc;

QRect SGRect::normalized() const
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

TColor AdjustBrightness(TColor color, int step)
{
    const double factor = 1 + step * 0.1;
    auto channel = [factor](int c) { return static_cast<TColor>(std::clamp(Trunc(c * factor), 0, 255)); };
    // Blue goes in bits 16 to 23 and red in the low byte. A channel of 200 gives 220 at step +1
    // and 180 at -1; 240 at +1 clamps to 255.
    return (channel(ColorBlue(color)) << 16) | (channel(ColorGreen(color)) << 8) | channel(ColorRed(color));
}

void DrawRectangle(QPainter& canvas, const SGRect& r)
{
    const QRect area = r.normalized();
    // A zero-width or zero-height rectangle draws nothing, not even its outline.
    if (area.isEmpty())
        return;
    if (canvas.brush().style() != Qt::NoBrush)
        canvas.fillRect(area, canvas.brush());
    if (canvas.pen().style() != Qt::NoPen) {
        const QBrush brush = canvas.brush();
        canvas.setBrush(Qt::NoBrush);
        // The outline covers the rectangle's first to last pixel.
        canvas.drawRect(area.adjusted(0, 0, -1, -1));
        canvas.setBrush(brush);
    }
}

namespace {
QPolygon topFace(const SGRect& r, double angle)
{
    // Width 40 at 0.5 radians: dx = Trunc(20 × 0.878) = 17, dy = Trunc(20 × 0.479) = 9, so the
    // faces slant up and right.
    const int dx = sgchart::Depth3DX(r.width(), angle);
    const int dy = sgchart::Depth3DY(r.width(), angle);
    // The upper of the two edges, so a rectangle given with top below bottom still gets its face
    // on its upper side.
    const int edge = r.top < r.bottom ? r.top : r.bottom;
    return QPolygon({QPoint(r.left, edge), QPoint(r.left + dx, edge - dy), QPoint(r.right + dx, edge - dy),
                     QPoint(r.right, edge)});
}

QPolygon sideFace(const SGRect& r, double angle)
{
    const int dx = sgchart::Depth3DX(r.width(), angle);
    const int dy = sgchart::Depth3DY(r.width(), angle);
    return QPolygon({QPoint(r.right, r.bottom), QPoint(r.right + dx, r.bottom - dy), QPoint(r.right + dx, r.top - dy),
                     QPoint(r.right, r.top)});
}
} // namespace

void DrawBar3D(const SGRect& r, QPainter& canvas, double angle)
{
    const QBrush front = canvas.brush();
    // Both slanted faces take their shades from the front colour, and the brush is put back at the
    // end.
    const TColor colour = FromQColor(front.color());
    DrawRectangle(canvas, r);

    canvas.setBrush(ToQColor(AdjustBrightness(colour, 1)));
    canvas.drawPolygon(topFace(r, angle));
    canvas.setBrush(ToQColor(AdjustBrightness(colour, -1)));
    canvas.drawPolygon(sideFace(r, angle));
    canvas.setBrush(front);
}

QPainterPath Bar3DShape(const SGRect& r, double angle)
{
    QPainterPath shape;
    shape.addRect(QRectF(r.normalized()));
    shape.addPolygon(QPolygonF(topFace(r, angle)));
    shape.closeSubpath();
    shape.addPolygon(QPolygonF(sideFace(r, angle)));
    shape.closeSubpath();
    // With WindingFill, a point inside any face is filled; odd-even would leave points covered by
    // two faces empty.
    shape.setFillRule(Qt::WindingFill);
    return shape;
}

namespace {

QColor between(TColor from, TColor to, int offset, int length)
{
    // 0 to 255 over 4 columns gives 0, 64, 128, 191. The offset stops at length − 1, so the end
    // colour is never reached.
    auto channel = [&](int a, int b) { return std::clamp(a + Near(double(offset) * (b - a) / length), 0, 255); };
    return QColor(channel(ColorRed(from), ColorRed(to)), channel(ColorGreen(from), ColorGreen(to)),
                  channel(ColorBlue(from), ColorBlue(to)));
}

} // namespace

void FillHorizGradient(QPainter& canvas, const SGRect& r, TColor from, TColor to)
{
    const QRect a = r.normalized();
    for (int x = a.left(); x < a.left() + a.width(); ++x)
        canvas.fillRect(QRect(x, a.top(), 1, a.height()), between(from, to, x - a.left(), a.width()));
}

void FillVertGradient(QPainter& canvas, const SGRect& r, TColor from, TColor to)
{
    const QRect a = r.normalized();
    for (int y = a.top(); y < a.top() + a.height(); ++y)
        canvas.fillRect(QRect(a.left(), y, a.width(), 1), between(from, to, y - a.top(), a.height()));
}

void DrawBarBorder(QPainter& canvas, const SGRect& r)
{
    const QRect a = r.normalized();
    // Each strip is cut to the bar's size, so a bar narrower than twice the width comes out solid.
    const int w = std::max(1, static_cast<int>(canvas.pen().widthF()));
    const QColor c = canvas.pen().color();
    canvas.fillRect(QRect(a.left(), a.top(), a.width(), std::min(w, a.height())), c);
    canvas.fillRect(QRect(a.left(), a.top() + a.height() - std::min(w, a.height()), a.width(), std::min(w, a.height())), c);
    canvas.fillRect(QRect(a.left(), a.top(), std::min(w, a.width()), a.height()), c);
    canvas.fillRect(QRect(a.left() + a.width() - std::min(w, a.width()), a.top(), std::min(w, a.width()), a.height()), c);
}
