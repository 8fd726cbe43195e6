#pragma once
// Adhesive label sheets: rows of labels, each row one detail band, its labels standing at
// the left edges the sheet's layout file gives. Used by the product labels and the address
// labels alike.
//
//   report::LabelSheetGeometry g{71, {8, 184, 360, 536}, 7};     // report pixels, mm
//   report::LabelSheet sheet(report::PageSize::Letter, {10, 7, 10, 7}, g, rows);
//   sheet.eachColumn([](report::Band& d, int c, double x) {
//       d.field(x, report::px(20), 0, report::LabelField("nom", c)).maxLength(25);
//   });
#include "core/report/Report.h"

#include <functional>
#include <memory>
#include <vector>

namespace report {

// Where a sheet's labels stand: the height of a row of labels and the left edge of each
// column in report pixels (96 per inch), and the page's top margin in millimetres.
struct LabelSheetGeometry {
    int rowPitchPx = 0;
    std::vector<int> columnLeftPx;
    int topMarginMm = 0;
};

// Which item each label of a sheet shows, row by row (indexes into the items).
using LabelPlan = std::vector<std::vector<int>>;

// The items one after the other, `perRow` to a row; when the items run out inside a row the
// rest of that row repeats the last item. No items, no rows.
LabelPlan FillLabelRows(int itemCount, int perRow);

// Every item on `rowsPerItem` rows of its own, each of those rows holding it `perRow` times.
LabelPlan RepeatLabelRows(int itemCount, int rowsPerItem, int perRow);

// A column's field of a label row: the base name and the column number ("nom", 2 -> "nom2").
QString LabelField(const QString& base, int column);

// A report of label rows: one detail band per row, as high as the row pitch, with the
// page's top margin taken from the geometry. It prints at actual size on its sheet.
class LabelSheet : public Layout {
public:
    LabelSheet(PageSize size, Margins margins, LabelSheetGeometry geometry, std::shared_ptr<const RowSource> rows);

    const LabelSheetGeometry& geometry() const { return m_geometry; }
    int columns() const { return static_cast<int>(m_geometry.columnLeftPx.size()); }
    // Left edge of a column (1-based) in millimetres within the band.
    double columnX(int column) const;
    // Calls fn for each column (1-based) with the detail band and the column's left edge in
    // millimetres, so every label gets the same elements.
    void eachColumn(const std::function<void(Band& detail, int column, double xMm)>& fn);

private:
    LabelSheetGeometry m_geometry;
};

}  // namespace report
