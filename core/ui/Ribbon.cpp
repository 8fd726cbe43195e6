#include "core/ui/Ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 84;
constexpr int kCaptionRoom = 8;

// Long captions take two lines, broken at the blank nearest the middle.
QString twoLines(const QString& caption)
{
    QString text = caption.trimmed();
    if (text.size() <= 12 || !text.contains(' '))
        return text;
    const int mid = text.size() / 2;
    int cut = text.lastIndexOf(' ', mid);
    const int after = text.indexOf(' ', mid);
    if (cut < 0 || (after >= 0 && after - mid < mid - cut))
        cut = after;
    return text.left(cut) + '\n' + text.mid(cut + 1);
}
}

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent) : QFrame(parent), m_caption(caption)
{
    setObjectName("RibbonGroup");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(0);
    m_buttons = new QHBoxLayout;
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(2);
    outer->addLayout(m_buttons, 1);
    auto* label = new QLabel(caption, this);
    label->setObjectName("GroupCaption");
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("color: #606060;");
    outer->addWidget(label);
    setStyleSheet("ui--RibbonGroup { border-right: 1px solid #d0d0d0; }");
}

QToolButton* RibbonGroup::addButton(const QString& objectName, const QString& caption, const QIcon& icon,
                                    const QString& screenTip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(icon);
    b->setIconSize(QSize(kIconSize, kIconSize));
    b->setText(twoLines(caption));
    b->setAccessibleName(caption);
    b->setToolTip("<b>" + caption.toHtmlEscaped() + "</b><br>" + screenTip.toHtmlEscaped());
    // Buttons are kButtonWidth wide where the page has room; a crowded page (the counter
    // sale's) squeezes them down to their caption, never below it.
    int captionWidth = 0;
    for (const QString& line : b->text().split('\n'))
        captionWidth = std::max(captionWidth, b->fontMetrics().horizontalAdvance(line));
    b->setMinimumWidth(std::min(kButtonWidth, captionWidth + kCaptionRoom));
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_buttons->addWidget(b);
    return b;
}

QList<QToolButton*> RibbonGroup::buttons() const
{
    return findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}

Ribbon::Ribbon(QWidget* parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The orange accent of the selected tab.
    setStyleSheet("QTabBar::tab:selected { color: #d35400; font-weight: bold; }"
                  "QTabBar::tab { padding: 4px 14px; }");
}

int Ribbon::addPage(const QString& objectName, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->addStretch(1);
    return addTab(page, caption);
}

RibbonGroup* Ribbon::addGroup(int page, const QString& caption)
{
    QWidget* p = widget(page);
    if (!p)
        return nullptr;
    auto* row = static_cast<QHBoxLayout*>(p->layout());
    auto* g = new RibbonGroup(caption, p);
    row->insertWidget(row->count() - 1, g); // before the closing stretch
    return g;
}

QList<RibbonGroup*> Ribbon::groups(int page) const
{
    QWidget* p = widget(page);
    return p ? p->findChildren<RibbonGroup*>(QString(), Qt::FindDirectChildrenOnly) : QList<RibbonGroup*>();
}

QToolButton* Ribbon::button(const QString& objectName) const
{
    for (int i = 0; i < count(); ++i)
        if (auto* b = widget(i)->findChild<QToolButton*>(objectName))
            return b;
    return nullptr;
}

}
