#include "core/ui/WindowShape.h"

#include <QWidget>
#include <cmath>

QRegion RoundedRegion(const QSize& size, int ellipse)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    if (ellipse <= 1)
        return QRegion(0, 0, w, h);
    // Each corner is a quarter of an ellipse of ellipse x ellipse pixels, limited to the
    // widget's size; the rows it touches are cut one by one, the rest is one rectangle.
    const double rx = std::min(ellipse, w) / 2.0;
    const double ry = std::min(ellipse, h) / 2.0;
    const int cornerRows = static_cast<int>(std::ceil(ry));
    QRegion region;
    for (int y = 0; y < cornerRows && y < h; ++y) {
        const double dy = ry - (y + 0.5);
        const double t = std::max(0.0, 1.0 - (dy * dy) / (ry * ry));
        const int inset = static_cast<int>(std::lround(rx - rx * std::sqrt(t)));
        const int width = w - 2 * inset;
        if (width <= 0)
            continue;
        region += QRect(inset, y, width, 1);
        if (h - 1 - y > y)
            region += QRect(inset, h - 1 - y, width, 1);
    }
    if (h - 2 * cornerRows > 0)
        region += QRect(0, cornerRows, w, h - 2 * cornerRows);
    return region;
}

void RoundCorners(QWidget* widget, int ellipse)
{
    if (!widget)
        return;
    widget->setMask(RoundedRegion(widget->size(), ellipse));
    widget->update();
}
