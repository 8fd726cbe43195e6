#pragma once
// A layout laid out on pages: what every output (painter, text, RTF, spreadsheet) draws.
#include "core/report/Report.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace report {

struct PlacedItem {
    enum class Kind { Text, Line, Box, Picture, Custom };
    Kind kind = Kind::Text;
    QRectF rect;  // millimetres from the page's top left corner
    QString text;
    QFont font;
    Align align = Align::Left;
    bool wrap = false;
    bool fixedWidth = false;  // the element gave a width (alignment inside it)
    QColor color, fill;
    double pen = 0.3, radius = 0;
    bool isNumber = false;  // spreadsheet: write number with the element's mask
    double number = 0;
    QString mask;
    QImage image;
    DrawFn draw;
    Row row;
    BandKind band = BandKind::Detail;
    int bandSeq = 0;  // which printed band it belongs to, counted over the document
};

struct RenderedPage {
    std::vector<PlacedItem> items;
};

struct Document {
    QString title;
    QSizeF pageMm;
    Margins margins;
    std::vector<RenderedPage> pages;
    std::vector<std::shared_ptr<const RowSource>> keepAlive;  // sub-detail rows the items point to
};

QSizeF PageSizeMm(PageSize size, Orientation orientation);

// Runs the layout once: bands, hooks and running totals, exactly as a print does.
Document Render(Layout& layout);

// Text size in millimetres of a single line in that font.
QSizeF TextSizeMm(const QFont& font, const QString& text);
double TextHeightMm(const QFont& font);

// Where a page goes on a sheet of another paper: a point p of the page (millimetres) lands
// at offset + scale x p on the sheet.
struct PageOnSheet {
    double scale = 1;
    QPointF offset;
    QRectF map(const QRectF& r) const
    {
        return QRectF(offset + r.topLeft() * scale, r.size() * scale);
    }
};
// The least distance from a printed mark to the sheet's edge, where a printer may not reach.
constexpr double kSheetEdgeMm = 4.0;
// The page centred on the sheet, made smaller (never larger) when it does not fit or when its
// marks (ink, millimetres on the page) would come nearer than edgeMm to the sheet's edge, and
// then moved if need be to keep them that far.
PageOnSheet FitPageOnSheet(const QSizeF& pageMm, const QRectF& inkMm, const QSizeF& sheetMm,
                           double edgeMm = kSheetEdgeMm);
// The box holding every mark of every page (texts as wide as they are written), millimetres;
// the page inside its margins when nothing is printed.
QRectF InkBounds(const Document& doc);

// The outputs of a rendered document.
QString DocumentToText(const Document& doc);
int PaintDocument(const Document& doc, class QPainter& painter, double deviceDotsPerMm,
                  const std::function<bool()>& newPage);

}  // namespace report
