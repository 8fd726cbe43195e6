#pragma once

class QPoint;
class QSize;
class QWidget;

// Where the program's messages open (its message window and the platform's message boxes):
// centred over the main window (the program's visible QMainWindow) and, where there is none
// (the backup program, the login before the main window shows), over the window that asks;
// with neither, in the middle of the screen. Always inside the screen.
QPoint MessagePosition(const QSize& messageSize, const QWidget* asking);

// Moves a message to that position before it is shown. The position is given explicitly, so a
// window manager keeps it instead of placing the window by a rule of its own (at the top left
// of the screen on some desktops).
void PlaceMessage(QWidget* message, const QWidget* asking);
