/*
 * Builds label plans that say which item each label shows, and a Layout whose detail band is one
 * row of labels. The constructor replaces the caller's top margin with the geometry's, sets the
 * page and rows, and makes the detail band as high as the row pitch. eachColumn then gives the
 * caller each column's left edge, so the same elements are placed once per label.
 */
#include "core/report/LabelSheet.h"

#include <algorithm>

namespace report {

LabelPlan FillLabelRows(int itemCount, int perRow)
{
    LabelPlan plan;
    if (itemCount <= 0 || perRow <= 0)
        return plan;
    for (int next = 0; next < itemCount;) {
        std::vector<int> row;
        for (int c = 0; c < perRow; ++c) {
            // Clamping to the last index fills the final row with the last item: itemCount 5 and
            // perRow 3 give rows {0,1,2} and {3,4,4}.
            row.push_back(std::min(next, itemCount - 1));
            ++next;
        }
        plan.push_back(std::move(row));
    }
    return plan;
}

LabelPlan RepeatLabelRows(int itemCount, int rowsPerItem, int perRow)
{
    LabelPlan plan;
    if (perRow <= 0)
        return plan;
    for (int i = 0; i < itemCount; ++i)
        for (int r = 0; r < rowsPerItem; ++r)
            plan.push_back(std::vector<int>(perRow, i));
    return plan;
}

QString LabelField(const QString& base, int column)
{
    return base + QString::number(column);
}

LabelSheet::LabelSheet(PageSize size, Margins margins, LabelSheetGeometry geometry,
                       std::shared_ptr<const RowSource> rows)
    : m_geometry(std::move(geometry))
{
    margins.top = m_geometry.topMarginMm;
    setPage(size, Orientation::Portrait, margins);
    setActualSize(true);
    setRows(std::move(rows));
    detail(px(m_geometry.rowPitchPx));
}

double LabelSheet::columnX(int column) const
{
    if (column < 1 || column > columns())
        return 0;
    return px(m_geometry.columnLeftPx[static_cast<size_t>(column - 1)]);
}

void LabelSheet::eachColumn(const std::function<void(Band&, int, double)>& fn)
{
    Band& d = detail();
    for (int c = 1; c <= columns(); ++c)
        fn(d, c, columnX(c));
}

}  // namespace report
