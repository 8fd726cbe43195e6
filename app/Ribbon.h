#pragma once
#include <QFrame>
#include <QIcon>
#include <QTabWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// One captioned group of large buttons on a ribbon page.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    // A large button: the icon above the caption; the screen tip as tooltip.
    QToolButton* addButton(const QString& objectName, const QString& caption, const QIcon& icon,
                           const QString& screenTip);

private:
    QString m_caption;
    QHBoxLayout* m_buttons = nullptr;
};

// The main window's ribbon: pages of captioned groups of large buttons.
class Ribbon : public QTabWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);
    // A new page; returns its index.
    int addPage(const QString& objectName, const QString& caption);
    RibbonGroup* addGroup(int page, const QString& caption);
    QList<RibbonGroup*> groups(int page) const;
};

// The drawn icon of a ribbon button (a key of the launcher table).
QIcon RibbonIcon(const QString& key);
