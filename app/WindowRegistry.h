#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The main window's launchers name the window class they open; each module tells the
// registry how to open its windows (create, show modally over the parent, free). A
// launcher whose window class has no opener stays disabled.
using WindowOpener = std::function<void(QWidget* parent)>;

// Adds or replaces the opener of a window class.
void RegisterWindow(const QString& windowClass, WindowOpener opener);
// Removes an opener (tests put a fake window in place and take it away again).
void UnregisterWindow(const QString& windowClass);
bool IsWindowRegistered(const QString& windowClass);
// The opener of a window class; an empty function when none is registered.
WindowOpener FindWindowOpener(const QString& windowClass);
QStringList RegisteredWindows();

// One function per module, each in its own file (app/Register*.cpp), holding one
// RegisterWindow line per window of that module.
void RegisterAdminWindows();
void RegisterSalesWindows();
void RegisterStockWindows();
void RegisterClientsWindows();

// Calls the four above; run once at start-up before the main window is built.
void RegisterAllWindows();
