#include "core/ui/GridColumns.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(GridColumns, DistributesSpareWidthByWeight)
{
    struct Case {
        const char* name;
        QList<int> widths, weights;
        int spare, gridWidth, reserve;
        QList<int> expected;
    };
    const std::vector<Case> cases = {
        {"by field size", {10, 20, 30}, {40, 0, 10}, 100, 500, 60, {90, 20, 50}},
        {"fractions dropped", {0, 0, 0}, {1, 1, 1}, 10, 500, 60, {3, 3, 3}},
        {"negative spare shrinks", {50, 50}, {1, 3}, -40, 500, 60, {40, 20}},
        {"no weights: equal widths", {10, 20}, {0, 0}, 100, 500, 60, {220, 220}},
        {"no columns", {}, {}, 100, 500, 60, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DistributeColumnWidths(c.widths, c.weights, c.spare, c.gridWidth, c.reserve), c.expected);
    }
}

TEST(GridColumns, FitsTitlesAndSpreadsTheRestOfTheGrid)
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({"Código", "Descrição", "Valor"});
    QTableView grid;
    grid.setModel(&model);
    grid.resize(600, 200);
    grid.show();
    const QFontMetrics fm(grid.font());
    // Room is kept for the vertical scroll bar before the rows need it.
    const int bar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    const int viewport = grid.viewport()->width() - bar;
    const int t0 = fm.horizontalAdvance("CódigoA"), t1 = fm.horizontalAdvance("DescriçãoA"),
              t2 = fm.horizontalAdvance("ValorA");

    // Code 6 characters, description 40, amount a number.
    FitGridColumns(&grid, {6, 40, 0});
    const int spare = viewport - (t0 + t1 + t2) - 3 /* grid lines */ - 11 /* row header */;
    EXPECT_EQ(grid.columnWidth(0), t0 + spare * 6 / 46);
    EXPECT_EQ(grid.columnWidth(1), t1 + spare * 40 / 46);
    EXPECT_EQ(grid.columnWidth(2), t2);

    // No grid lines, no row header, no field sizes: each column weighs 1.
    grid.setShowGrid(false);
    grid.verticalHeader()->hide();
    const int viewport2 = grid.viewport()->width() - bar;
    FitGridColumns(&grid);
    const int spare2 = viewport2 - (t0 + t1 + t2);
    EXPECT_EQ(grid.columnWidth(0), t0 + spare2 / 3);
    EXPECT_EQ(grid.columnWidth(2), t2 + spare2 / 3);

    // Only numbers and dates: the columns share the grid evenly.
    FitGridColumns(&grid, {0, 0, 0});
    EXPECT_EQ(grid.columnWidth(1), (viewport2 - fm.horizontalAdvance("AAAAAA")) / 3);

    // An amount wider than its title is measured; a name is not (it takes the spare width).
    model.setItem(0, 2, new QStandardItem("1.234.567,89"));
    model.setItem(0, 1, new QStandardItem(QString(80, 'X')));
    FitGridColumns(&grid, {6, 40, 0});
    EXPECT_GE(grid.columnWidth(2), fm.horizontalAdvance("1.234.567,89") + 8);
    EXPECT_LT(grid.columnWidth(1), fm.horizontalAdvance(QString(80, 'X')));
}

}
