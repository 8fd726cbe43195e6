/*
 * Builds the tabbed ribbon of the main window and its drawn icons. Ribbon is a QTabWidget whose
 * pages each hold a horizontal layout ending in a stretch. addGroup slots each RibbonGroup in
 * front of that stretch, so groups pack to the left in the order they are added. A RibbonGroup
 * stacks a row of large tool buttons above a grey caption. RibbonIcon paints a coloured rounded
 * square with a white glyph chosen by a key, falling back to a grey question mark for an unknown
 * key.
 */
#include "app/Ribbon.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Icons are shown at 32 px; RibbonIcon paints at twice this size and lets QIcon scale down.
constexpr int kIconSize = 32;
// Buttons with short captions keep at least this width.
constexpr int kButtonWidth = 86;
}

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent) : QFrame(parent), m_caption(caption)
{
    setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(0);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(2);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the button row all the spare height, which keeps the caption at the
    // bottom.
    outer->addLayout(m_buttons, 1);
    auto* label = new QLabel(caption, this);
    label->setObjectName("GroupCaption");
    label->setAlignment(Qt::AlignCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    label->setPalette(p);
    outer->addWidget(label);
    // The separator line on the right of every group.
    setStyleSheet("RibbonGroup { border-right: 1px solid #d0d0d0; }");
}

QToolButton* RibbonGroup::addButton(const QString& objectName, const QString& caption, const QIcon& icon,
                                    const QString& screenTip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setIcon(icon);
    b->setIconSize(QSize(kIconSize, kIconSize));
    // Long captions break in two lines, as the ribbon's large buttons do.
    QString text = caption.trimmed();
    // Only captions longer than 14 characters that contain a space are broken, at the space
    // nearest the middle. For example, Cadastro de Clientes has 20 characters and mid 10, with
    // spaces at 8 and 11; 11 is nearer, giving Cadastro de over Clientes. On a tie, the earlier
    // space wins.
    if (text.size() > 14 && text.contains(' ')) {
        const int mid = text.size() / 2;
        int cut = text.lastIndexOf(' ', mid);
        const int after = text.indexOf(' ', mid);
        // If cut < 0, there is no space at or before the middle, so the first space after it is
        // taken. Since the text contains a space, at least one of the two is found.
        if (cut < 0 || (after >= 0 && after - mid < mid - cut))
            cut = after;
        text = text.left(cut) + '\n' + text.mid(cut + 1);
    }
    b->setText(text);
    // The unbroken caption stays the accessible name, so it carries no line break.
    b->setAccessibleName(caption);
    // Both parts are HTML-escaped because the tooltip is rich text, with the caption in bold above
    // the screen tip.
    b->setToolTip("<b>" + caption.toHtmlEscaped() + "</b><br>" + screenTip.toHtmlEscaped());
    b->setMinimumWidth(kButtonWidth);
    // Expanding vertically lets the buttons fill the height of the row.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_buttons->addWidget(b);
    return b;
}

Ribbon::Ribbon(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("dxRibbon1");
    setDocumentMode(true);
    // Scroll buttons appear when the tabs are wider than the widget.
    setUsesScrollButtons(true);
    // The fixed vertical policy keeps the ribbon at its size-hint height when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The orange accent of the original ribbon on the selected tab.
    setStyleSheet("QTabBar::tab:selected { color: #d35400; font-weight: bold; }"
                  "QTabBar::tab { padding: 4px 14px; }");
}

int Ribbon::addPage(const QString& objectName, const QString& caption)
{
    // The page is created without a parent; addTab takes it into the tab widget.
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    // addGroup inserts before this closing stretch by using count() - 1, so it must stay the last
    // item.
    layout->addStretch(1);
    // The returned index is the page argument that addGroup and groups expect.
    return addTab(page, caption);
}

RibbonGroup* Ribbon::addGroup(int page, const QString& caption)
{
    // page must be an index returned by addPage, because the widget and its layout are used
    // without a check.
    QWidget* w = widget(page);
    // The cast relies on addPage having given every page a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(w->layout());
    auto* g = new RibbonGroup(caption, w);
    // For example, with two groups the layout holds 3 items, and the new group is inserted at 2,
    // after them and before the stretch.
    layout->insertWidget(layout->count() - 1, g); // before the closing stretch
    return g;
}

QList<RibbonGroup*> Ribbon::groups(int page) const
{
    // Groups are direct children of the page because addGroup parents them to it; searching one
    // level keeps out anything nested inside a group.
    return widget(page)->findChildren<RibbonGroup*>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {
// The colour and text drawn for one icon key.
struct IconLook {
    QColor colour;
    QString glyph;
};

const QHash<QString, IconLook>& looks()
{
    // Keys are the icon field of the launcher table; a key missing here draws the grey fallback.
    static const QHash<QString, IconLook> l = {
        {"sale", {QColor(0xd3, 0x54, 0x00), QString::fromUtf8("\u2702")}},
        {"agenda", {QColor(0x29, 0x80, 0xb9), QString::fromUtf8("\u25a6")}},
        {"cash", {QColor(0x27, 0xae, 0x60), "$"}},
        {"product", {QColor(0x8e, 0x44, 0xad), QString::fromUtf8("\u25a3")}},
        {"client", {QColor(0x16, 0xa0, 0x85), QString::fromUtf8("\u263a")}},
        {"print", {QColor(0x34, 0x49, 0x5e), QString::fromUtf8("\u25a4")}},
        {"stock", {QColor(0xa0, 0x6a, 0x2c), QString::fromUtf8("\u21c5")}},
        {"expense", {QColor(0xc0, 0x39, 0x2b), "-$"}},
        {"edit", {QColor(0x7f, 0x8c, 0x8d), QString::fromUtf8("\u270e")}},
        {"report", {QColor(0x2c, 0x3e, 0x50), QString::fromUtf8("\u2630")}},
        {"money", {QColor(0x27, 0xae, 0x60), "%"}},
        {"list", {QColor(0x34, 0x98, 0xdb), QString::fromUtf8("\u2261")}},
        {"birthday", {QColor(0xe9, 0x1e, 0x63), QString::fromUtf8("\u2605")}},
        {"supplier", {QColor(0x6d, 0x4c, 0x41), QString::fromUtf8("\u2691")}},
        {"mail", {QColor(0x00, 0x96, 0x88), "@"}},
        {"barcode", {QColor(0x21, 0x21, 0x21), "|||"}},
        {"staff", {QColor(0x5e, 0x35, 0xb1), QString::fromUtf8("\u263b")}},
        {"chart", {QColor(0xf3, 0x9c, 0x12), QString::fromUtf8("\u2587")}},
        {"company", {QColor(0x1e, 0x88, 0xe5), QString::fromUtf8("\u2302")}},
        {"key", {QColor(0xb7, 0x95, 0x0b), "***"}},
        {"network", {QColor(0x00, 0x83, 0x8f), QString::fromUtf8("\u21c4")}},
        {"picture", {QColor(0x43, 0xa0, 0x47), QString::fromUtf8("\u25a8")}},
        {"erase", {QColor(0x7b, 0x1f, 0xa2), QString::fromUtf8("\u2672")}},
        {"cancel", {QColor(0xc6, 0x28, 0x28), QString::fromUtf8("\u2716")}},
        {"backup", {QColor(0x45, 0x5a, 0x64), QString::fromUtf8("\u21ba")}},
        {"design", {QColor(0xff, 0x6f, 0x00), QString::fromUtf8("\u25d0")}},
        {"exit", {QColor(0xb7, 0x1c, 0x1c), QString::fromUtf8("\u2715")}},
    };
    return l;
}
}

QIcon RibbonIcon(const QString& key)
{
    const IconLook look = looks().value(key, IconLook{QColor(0x80, 0x80, 0x80), "?"});
    const int size = kIconSize * 2; // drawn at twice the size for sharp scaling
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    face.addRoundedRect(QRectF(2, 2, size - 4, size - 4), 14, 14);
    QLinearGradient g(0, 0, 0, size);
    // A vertical gradient runs from a lighter tone of the key's colour at the top to a darker one
    // at the bottom.
    g.setColorAt(0, look.colour.lighter(125));
    g.setColorAt(1, look.colour.darker(110));
    p.fillPath(face, g);
    p.setPen(Qt::white);
    QFont f;
    f.setBold(true);
    // Multi-character glyphs get a third of the drawn size and single ones half, giving 21 px for
    // *** and 32 px for $ at 64 px.
    f.setPixelSize(look.glyph.size() > 1 ? size / 3 : size / 2);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, look.glyph);
    // end() finishes painting on the pixmap before QIcon takes it.
    p.end();
    return QIcon(pm);
}
