#pragma once
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QTabWidget>

class QHBoxLayout;
class QToolButton;

// The ribbon of the windows that carry one: a tab widget whose pages hold captioned
// groups of large buttons (icon above the caption, the screen tip as tooltip). Kept in the
// window kit so that any module's window can have one.
namespace ui {

class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    QToolButton* addButton(const QString& objectName, const QString& caption, const QIcon& icon,
                           const QString& screenTip);
    QList<QToolButton*> buttons() const;

private:
    QString m_caption;
    QHBoxLayout* m_buttons = nullptr;
};

class Ribbon : public QTabWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);
    // A new page; returns its index.
    int addPage(const QString& objectName, const QString& caption);
    RibbonGroup* addGroup(int page, const QString& caption);
    QList<RibbonGroup*> groups(int page) const;
    // A button of any page by its object name; null when none.
    QToolButton* button(const QString& objectName) const;
};

}
