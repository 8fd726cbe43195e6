#pragma once
#include <QList>

class Dataset;
class QString;
class QTableView;
class QWidget;

// Column titles stay in the plain font when a row is selected (the toolkit would draw them
// bold and cut them). NewReadOnlyGrid does it; grids made otherwise call it.
void KeepGridTitlesPlain(QTableView* grid);

// A grid of rows to look at and pick from: not editable, whole rows selected one at a
// time, Tab leaves it, no row header.
QTableView* NewReadOnlyGrid(const QString& name, QWidget* parent);

// Makes `row` the grid's current row without the grid's signals (the fields already show
// that row); a row the grid does not have changes nothing.
void SelectGridRow(QTableView* grid, int row);

// The row picked in the grid becomes the dataset's current row; false when none is picked.
bool MoveToGridRow(QTableView* grid, Dataset& ds);

// Field size of a grid column that shows no database field: it weighs 1.
inline constexpr int kNoFieldSize = -1;

// Spreads `spare` pixels over the columns in proportion to their weights (integer
// division, fractions dropped). When every weight is 0, each width becomes
// (gridWidth - reserve) / column count instead. Returns the new widths.
QList<int> DistributeColumnWidths(QList<int> widths, const QList<int>& weights, int spare,
                                  int gridWidth, int reserve);

// Sizes the grid's columns to their titles (title text plus one "A", in the grid's font)
// and spreads the rest of the grid's width by field size: fieldSizes[i] is column i's text
// field length, 0 for numbers and dates, kNoFieldSize (or a missing entry) for a column
// without a field. Grid lines count one pixel per column, a visible row header 11.
void FitGridColumns(QTableView* grid, const QList<int>& fieldSizes = {});
