#include "stock/BarcodeElement.h"

#include "stock/Barcode.h"

#include <QPainter>
#include <algorithm>

namespace labels {

// A printed Code 39 font is about 16 modules to a character, 0,3 mm a module at 20 points,
// its bars about three quarters of the point size high.
double FontBarHeightMm(int points)
{
    return points * 25.4 / 72.0 * 0.75;
}

// A font's text begins above its bars: the space between the top of the text and the tops
// of the bars, about a seventh of the point size.
double FontBarTopMm(int points)
{
    return points * 25.4 / 72.0 * 0.15;
}

double FontModuleMm(int points)
{
    return points * 0.015;
}

report::Element& AddBarcode(report::Band& band, double x, double y, double w, double h, const QString& field,
                            BarcodeStyle style, std::function<int(const report::Row&)> pointsFn)
{
    // The barcode font was placed by the top of its text; its bars begin lower down, so the
    // line above keeps its last pixels.
    if (style == BarcodeStyle::Code39Font)
        y += FontBarTopMm(20);
    return band.custom(x, y, w, h, [field, style, pointsFn](QPainter& p, const QRectF& rect, double k,
                                                             const report::Row& row) {
        const QString code = row.text(field).trimmed();
        if (code.isEmpty())
            return;
        if (style == BarcodeStyle::Chosen) {
            DrawBarcode(p, rect, ChooseBarcode(code), report::px(1) * k);
            return;
        }
        const int points = pointsFn ? pointsFn(row) : 20;
        const QRectF bars(rect.topLeft(), QSizeF(rect.width(), std::min(rect.height(), FontBarHeightMm(points) * k)));
        DrawBarcode(p, bars, BarcodeChoice{BarcodeKind::Code39, code}, FontModuleMm(points) * k);
    });
}

}  // namespace labels
