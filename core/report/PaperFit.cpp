// A report page printed on a printer whose paper is another: fitted whole on that paper.
#include "core/report/ReportDocument.h"

#include <algorithm>

namespace report {

// Scales the page down, never up, to fit the sheet and centres it. If the page's marks, mapped by
// fit.map, do not then sit inside a band edgeMm in from each sheet edge, the scale shrinks until
// the marks fit that band. The page is then recentred and shifted so the marks lie inside it. An
// empty page or sheet size returns the default PageOnSheet.
PageOnSheet FitPageOnSheet(const QSizeF& pageMm, const QRectF& inkMm, const QSizeF& sheetMm, double edgeMm)
{
    PageOnSheet fit;
    if (pageMm.isEmpty() || sheetMm.isEmpty())
        return fit;
    auto centre = [&] {
        fit.offset = QPointF((sheetMm.width() - pageMm.width() * fit.scale) / 2,
                             (sheetMm.height() - pageMm.height() * fit.scale) / 2);
    };
    // A 215.9x279.4 page on a 210x297 sheet gets min(1, 210/215.9≈0.973, 297/279.4≈1.063), which
    // is about 0.973.
    fit.scale = std::min({1.0, sheetMm.width() / pageMm.width(), sheetMm.height() / pageMm.height()});
    centre();
    const QRectF room(QPointF(edgeMm, edgeMm), QPointF(sheetMm.width() - edgeMm, sheetMm.height() - edgeMm));
    if (inkMm.isEmpty() || room.isEmpty() || room.contains(fit.map(inkMm)))
        return fit;
    // Smaller still, so the marks fit inside the edges, and then moved inside them.
    fit.scale = std::min({fit.scale, room.width() / inkMm.width(), room.height() / inkMm.height()});
    centre();
    const QRectF ink = fit.map(inkMm);
    // Once the marks fit the band in size, they can still overhang on one side when they sit
    // off-centre in the page; each shift moves them just far enough in.
    if (ink.left() < room.left())
        fit.offset.rx() += room.left() - ink.left();
    else if (ink.right() > room.right())
        fit.offset.rx() -= ink.right() - room.right();
    if (ink.top() < room.top())
        fit.offset.ry() += room.top() - ink.top();
    else if (ink.bottom() > room.bottom())
        fit.offset.ry() -= ink.bottom() - room.bottom();
    return fit;
}

// Unites every item's rectangle over all pages and skips texts that are blank once trimmed. When
// nothing is marked, it falls back to the page inside its margins.
QRectF InkBounds(const Document& doc)
{
    QRectF ink;
    bool any = false;
    for (const RenderedPage& page : doc.pages)
        for (const PlacedItem& it : page.items) {
            QRectF r = it.rect.normalized();
            switch (it.kind) {
            case PlacedItem::Kind::Text:
                if (it.text.trimmed().isEmpty())
                    continue;
                if (!it.wrap) {
                    // A text wider than its element runs out of it on the side its alignment leaves.
                    const double w = TextSizeMm(it.font, it.text).width();
                    if (w > r.width()) {
                        const double extra = w - r.width();
                        if (it.align == Align::Right)
                            r.setLeft(r.left() - extra);
                        else if (it.align == Align::Center)
                            r.adjust(-extra / 2, 0, extra / 2, 0);
                        else
                            r.setRight(r.right() + extra);
                    }
                }
                break;
            case PlacedItem::Kind::Line:
            case PlacedItem::Kind::Box:
                // Half the pen width falls outside the outline on each side, so the box grows by
                // pen/2 all round.
                r.adjust(-it.pen / 2, -it.pen / 2, it.pen / 2, it.pen / 2);
                break;
            default:
                break;
            }
            ink = any ? ink.united(r) : r;
            any = true;
        }
    if (!any)
        return QRectF(QPointF(doc.margins.left, doc.margins.top),
                      QPointF(doc.pageMm.width() - doc.margins.right, doc.pageMm.height() - doc.margins.bottom));
    return ink;
}

}  // namespace report
