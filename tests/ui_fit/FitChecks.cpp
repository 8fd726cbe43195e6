#include "FitChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

namespace fit {
namespace {

// Room a frame and its padding take from a button's text, each side.
constexpr int kButtonPadding = 3;

QString name(const QWidget* w)
{
    const QString n = w->objectName().isEmpty() ? QString("<%1>").arg(w->metaObject()->className()) : w->objectName();
    return n;
}

// The text as drawn: mnemonic ampersands gone, "&&" a single "&".
QString shown(QString text)
{
    text.replace("&&", QChar(0x1));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text;
}

QSize textSize(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    int width = 0;
    const QStringList lines = text.split('\n');
    for (const QString& l : lines)
        width = std::max(width, fm.horizontalAdvance(l));
    return {width, int(lines.size()) * fm.height()};
}

bool isLeafControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QTabBar*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// Visible controls of the window, not descending into a control (a combo's edit, a grid's
// header and scroll bars belong to it).
void collect(QWidget* w, QWidget* window, QList<QWidget*>& out)
{
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisibleTo(window))
            continue;
        if (isLeafControl(c))
            out << c;
        else
            collect(c, window, out);
    }
}

// The part of a picture that is not see-through: what it hides of the controls under it.
QRect opaquePart(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 16) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where a label's text is drawn (its footprint), in window coordinates; empty for a label
// that shows nothing.
QRect labelFootprint(const QLabel* l, const QWidget* window)
{
    QRect local;
    if (!l->pixmap().isNull()) {
        const QPixmap pm = l->pixmap();
        const QRect drawn = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                                pm.deviceIndependentSize().toSize(), l->contentsRect());
        local = opaquePart(pm.toImage()).translated(drawn.topLeft()) & l->contentsRect();
    } else if (!l->text().trimmed().isEmpty()) {
        const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (Qt::mightBeRichText(l->text()) || l->wordWrap()) {
            local = area;
        } else {
            const QFontMetrics fm(l->font());
            local = fm.boundingRect(area, int(l->alignment()), shown(l->text())) & area;
        }
    }
    return local.isEmpty() ? QRect() : QRect(l->mapTo(window, local.topLeft()), local.size());
}

QRect footprint(const QWidget* w, const QWidget* window)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return labelFootprint(l, window);
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

void checkLabel(const QLabel* l, QStringList& out)
{
    if (!l->pixmap().isNull() || l->text().trimmed().isEmpty())
        return;
    const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    QSize need;
    if (Qt::mightBeRichText(l->text())) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap())
            doc.setTextWidth(area.width());
        need = doc.size().toSize();
        if (l->wordWrap())
            need.setWidth(std::min(need.width(), area.width()));
    } else if (l->wordWrap()) {
        const QFontMetrics fm(l->font());
        need = fm.boundingRect(QRect(0, 0, area.width(), 100000), int(Qt::TextWordWrap), shown(l->text())).size();
    } else {
        need = textSize(l->font(), shown(l->text()));
    }
    if (need.width() > area.width() || need.height() > area.height() + 2)
        out << QString("label %1 \"%2\" needs %3x%4, has %5x%6")
                   .arg(name(l), l->text().simplified())
                   .arg(need.width())
                   .arg(need.height())
                   .arg(area.width())
                   .arg(area.height());
}

void checkButton(const QAbstractButton* b, QStringList& out)
{
    const QString text = shown(b->text());
    if (text.trimmed().isEmpty())
        return;
    QSize need = textSize(b->font(), text);
    QSize room = b->size() - QSize(2 * kButtonPadding, 2 * kButtonPadding);
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        // Their size hint is exactly indicator, spacing and text.
        need = b->sizeHint();
        room = b->size();
    } else if (auto* t = qobject_cast<const QToolButton*>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        if (!t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            room.rheight() -= t->iconSize().height();
        else if (!t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            room.rwidth() -= t->iconSize().width() + 4;
    } else if (!b->icon().isNull()) {
        room.rwidth() -= b->iconSize().width() + 4;
    }
    if (need.width() > room.width() || need.height() > room.height() + 2)
        out << QString("button %1 \"%2\" needs %3x%4, has %5x%6")
                   .arg(name(b), b->text().simplified())
                   .arg(need.width())
                   .arg(need.height())
                   .arg(room.width())
                   .arg(room.height());
}

void checkTabs(const QTabBar* bar, QStringList& out)
{
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect r = bar->tabRect(i);
        const int need = fm.horizontalAdvance(shown(bar->tabText(i)));
        if (!bar->rect().contains(r) || need > r.width())
            out << QString("tab \"%1\" of %2 is cut (needs %3, has %4 within %5)")
                       .arg(bar->tabText(i), name(bar->parentWidget() ? bar->parentWidget() : bar))
                       .arg(need)
                       .arg(r.width())
                       .arg(bar->width());
    }
}

// The horizontal header of a grid: each visible column's title fits its column, no column
// runs past the grid's right edge, and no number, amount or date shown in a row is cut.
void checkHeader(const QAbstractItemView* view, QStringList& out)
{
    const QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(view))
        h = t->horizontalHeader();
    else if (auto* t = qobject_cast<const QTreeView*>(view))
        h = t->header();
    if (!h || h->isHidden() || !view->model())
        return;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int viewportWidth = view->viewport()->width();
    for (int logical = 0; logical < h->count(); ++logical) {
        if (h->isSectionHidden(logical) || h->sectionSize(logical) <= 0)
            continue;
        const QString text = view->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        QFont font = h->font();
        const QVariant f = view->model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
        if (f.canConvert<QFont>())
            font = f.value<QFont>().resolve(font);
        // A header that highlights the selected columns draws them bold: the title must fit then too.
        if (h->highlightSections())
            font.setBold(true);
        const int need = QFontMetrics(font).horizontalAdvance(text) + margin;
        const int size = h->sectionSize(logical);
        const int right = h->sectionViewportPosition(logical) + size;
        if (need > size)
            out << QString("grid %1 header \"%2\" needs %3, has %4").arg(name(view), text).arg(need).arg(size);
        else if (right > viewportWidth + 1 && !view->horizontalScrollBar()->isVisible())
            out << QString("grid %1 column \"%2\" runs past the grid (%3 > %4)")
                       .arg(name(view), text)
                       .arg(right)
                       .arg(viewportWidth);
        static const QRegularExpression figure(QStringLiteral("^[-+0-9.,/:() ]+$"));
        const QFontMetrics cellMetrics(view->font());
        const int rows = std::min(view->model()->rowCount(), 30);
        for (int r = 0; r < rows; ++r) {
            const QString cell = view->model()->index(r, logical).data().toString().trimmed();
            if (!cell.isEmpty() && figure.match(cell).hasMatch() &&
                cellMetrics.horizontalAdvance(cell) + 2 * margin > size) {
                out << QString("grid %1 column \"%2\" cuts \"%3\" (needs %4, has %5)")
                           .arg(name(view), text, cell)
                           .arg(cellMetrics.horizontalAdvance(cell) + 2 * margin)
                           .arg(size);
                break;
            }
        }
    }
}

bool related(const QWidget* a, const QWidget* b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

bool isPicture(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->pixmap().isNull();
}

// Whether `a` is painted over `b`: siblings paint in the order of their parent's children
// (a raised widget goes last), so compare the two branches under their common ancestor.
bool paintedOver(const QWidget* a, const QWidget* b)
{
    const QWidget* branchA = a;
    while (branchA->parentWidget() && !branchA->parentWidget()->isAncestorOf(b))
        branchA = branchA->parentWidget();
    const QWidget* common = branchA->parentWidget();
    const QWidget* branchB = b;
    while (branchB->parentWidget() != common)
        branchB = branchB->parentWidget();
    const QObjectList& order = common->children();
    return order.indexOf(const_cast<QWidget*>(branchA)) > order.indexOf(const_cast<QWidget*>(branchB));
}

// Two overlapping controls hide one another, except a picture painted under the other one
// (a background).
bool hides(const QWidget* a, const QWidget* b)
{
    if (isPicture(a) && !paintedOver(a, b))
        return false;
    if (isPicture(b) && !paintedOver(b, a))
        return false;
    return true;
}

void checkOnce(QWidget* window, QStringList& out)
{
    QList<QWidget*> controls;
    collect(window, window, controls);
    const QRect windowRect = window->rect();
    QList<QPair<QWidget*, QRect>> placed;
    for (QWidget* c : std::as_const(controls)) {
        if (auto* l = qobject_cast<QLabel*>(c))
            checkLabel(l, out);
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            checkButton(b, out);
        else if (auto* t = qobject_cast<QTabBar*>(c))
            checkTabs(t, out);
        else if (auto* v = qobject_cast<QAbstractItemView*>(c))
            checkHeader(v, out);
        const QRect r = footprint(c, window);
        // Controls parked outside the window only carry a shortcut.
        if (r.isEmpty() || !r.intersects(windowRect))
            continue;
        if (!windowRect.contains(r))
            out << QString("%1 \"%2\" runs past the window's edge").arg(name(c), c->property("text").toString());
        placed << qMakePair(c, r);
    }
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j) {
            const auto& [a, ra] = placed[i];
            const auto& [b, rb] = placed[j];
            if (!related(a, b) && ra.intersects(rb) && hides(a, b))
                out << QString("%1 \"%2\" overlaps %3 \"%4\"")
                           .arg(name(a), a->property("text").toString().simplified())
                           .arg(name(b), b->property("text").toString().simplified());
        }

    // The title is never under the corner picture (shown there whenever the salon has one).
    if (auto* picture = window->findChild<QWidget*>("PanelPicture")) {
        const QRect pr(picture->mapTo(window, QPoint(0, 0)), picture->size());
        for (auto* title : window->findChildren<QLabel*>("LabelCaption")) {
            const QRect tr = labelFootprint(title, window);
            if (!tr.isEmpty() && tr.intersects(pr))
                out << QString("title \"%1\" lies under the corner picture").arg(title->text());
        }
    }
}

} // namespace

QStringList Problems(QWidget* window)
{
    window->ensurePolished();
    for (QWidget* w : window->findChildren<QWidget*>())
        w->ensurePolished();
    QApplication::processEvents();
    QStringList out;
    checkOnce(window, out);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current)
                continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            checkOnce(window, out);
        }
        tabs->setCurrentIndex(current);
        QApplication::processEvents();
    }
    out.removeDuplicates();
    return out;
}

} // namespace fit
