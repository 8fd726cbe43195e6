#include "core/ui/GridColumns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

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
    for (int c = 0; c < count; ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int w = fm.horizontalAdvance(title + "A");
        widths << w;
        sumWidths += w;
        const int size = c < fieldSizes.size() ? fieldSizes[c] : kNoFieldSize;
        weights << (size == kNoFieldSize ? 1 : std::max(0, size));
    }
    if (grid->showGrid())
        sumWidths += count;
    if (grid->verticalHeader()->isVisible())
        sumWidths += 11;
    const int gridWidth = grid->viewport()->width();
    const int spare = gridWidth - sumWidths;
    widths = DistributeColumnWidths(widths, weights, spare, gridWidth, fm.horizontalAdvance("AAAAAA"));
    for (int c = 0; c < count; ++c)
        grid->setColumnWidth(c, std::max(0, widths[c]));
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
    return g;
}
