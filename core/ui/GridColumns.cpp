#include "core/ui/GridColumns.h"

#include "core/data/Dataset.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableView>

namespace {
constexpr int kMeasuredRows = 50;
constexpr int kCellPadding = 10;
}

void SelectGridRow(QTableView* grid, int row)
{
    const QSignalBlocker block(grid->selectionModel());
    if (row >= 0 && row < grid->model()->rowCount())
        grid->setCurrentIndex(grid->model()->index(row, 0));
}

bool MoveToGridRow(QTableView* grid, Dataset& ds)
{
    const QModelIndex index = grid->currentIndex();
    if (!index.isValid())
        return false;
    ds.moveTo(index.row());
    return true;
}

QList<int> DistributeColumnWidths(QList<int> widths, const QList<int>& weights, int spare,
                                  int gridWidth, int reserve)
{
    if (widths.isEmpty())
        return widths;
    qint64 total = 0;
    for (int w : weights)
        total += w;
    if (total != 0) {
        for (int i = 0; i < widths.size(); ++i) {
            const qint64 weight = i < weights.size() ? weights[i] : 0;
            widths[i] += static_cast<int>(static_cast<qint64>(spare) * weight / total);
        }
    } else {
        const int each = (gridWidth - reserve) / static_cast<int>(widths.size());
        for (int& w : widths)
            w = each;
    }
    return widths;
}

void FitGridColumns(QTableView* grid, const QList<int>& fieldSizes)
{
    if (!grid || !grid->model())
        return;
    const int count = grid->model()->columnCount();
    if (count <= 0)
        return;
    const QFontMetrics fm(grid->font());
    QList<int> widths;
    QList<int> weights;
    int sumWidths = 0;
    // The rows at hand count too: an amount, number or date wider than its title is never
    // cut (names may be; the spare width goes to them).
    static const QRegularExpression figure(QStringLiteral("^[-+0-9.,/:() ]+$"));
    const int rows = std::min(grid->model()->rowCount(), kMeasuredRows);
    for (int c = 0; c < count; ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int w = fm.horizontalAdvance(title + "A");
        for (int r = 0; r < rows; ++r) {
            const QString cell = grid->model()->index(r, c).data().toString().trimmed();
            if (figure.match(cell).hasMatch())
                w = std::max(w, fm.horizontalAdvance(cell) + kCellPadding);
        }
        widths << w;
        sumWidths += w;
        const int size = c < fieldSizes.size() ? fieldSizes[c] : kNoFieldSize;
        weights << (size == kNoFieldSize ? 1 : std::max(0, size));
    }
    if (grid->showGrid())
        sumWidths += count;
    if (grid->verticalHeader()->isVisible())
        sumWidths += 11;
    // Room for the vertical scroll bar even before the rows need it, so that the last column
    // is not pushed out of sight when they do.
    int gridWidth = grid->viewport()->width();
    if (!grid->verticalScrollBar()->isVisible() && grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        gridWidth -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int spare = gridWidth - sumWidths;
    widths = DistributeColumnWidths(widths, weights, spare, gridWidth, fm.horizontalAdvance("AAAAAA"));
    for (int c = 0; c < count; ++c)
        grid->setColumnWidth(c, std::max(0, widths[c]));
}

void KeepGridTitlesPlain(QTableView* grid)
{
    // The toolkit draws the titles of selected columns bold; a row picked in a grid selects
    // every column, and the titles, sized for the plain font, would be cut.
    grid->horizontalHeader()->setHighlightSections(false);
}

QTableView* NewReadOnlyGrid(const QString& name, QWidget* parent)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    KeepGridTitlesPlain(g);
    return g;
}
