#include "core/ui/MessagePlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The program's main window while it is on screen.
const QWidget* VisibleMainWindow()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<const QMainWindow*>(w) && w->isVisible() && !w->isMinimized())
            return w;
    return nullptr;
}

} // namespace

QPoint MessagePosition(const QSize& messageSize, const QWidget* asking)
{
    const QWidget* over = VisibleMainWindow();
    if (!over && asking && asking->window()->isVisible())
        over = asking->window();
    QScreen* screen = over ? over->screen() : asking ? asking->screen() : QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->availableGeometry() : QRect();
    const QPoint centre = over ? over->frameGeometry().center() : desk.center();
    QRect placed(QPoint(0, 0), messageSize);
    placed.moveCenter(centre);
    if (!desk.isEmpty()) {
        // A message larger than the screen keeps its top left corner on it.
        placed.moveRight(std::min(placed.right(), desk.right()));
        placed.moveBottom(std::min(placed.bottom(), desk.bottom()));
        placed.moveLeft(std::max(placed.left(), desk.left()));
        placed.moveTop(std::max(placed.top(), desk.top()));
    }
    return placed.topLeft();
}

void PlaceMessage(QWidget* message, const QWidget* asking)
{
    // move() places the frame's corner; the frame is known once the window is made.
    message->move(MessagePosition(message->frameGeometry().size(), asking));
}
