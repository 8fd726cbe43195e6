/*
 * Holds one process-wide table from window class name to opener, built on first use. Registering
 * an empty opener removes the class, just as UnregisterWindow does. Lookups answer false or an
 * empty opener for unknown classes.
 */
#include "app/WindowRegistry.h"

#include <QHash>

namespace {
QHash<QString, WindowOpener>& openers()
{
    static QHash<QString, WindowOpener> map;
    return map;
}
}

void RegisterWindow(const QString& windowClass, WindowOpener opener)
{
    if (opener)
        openers().insert(windowClass, std::move(opener));
    else
        openers().remove(windowClass);
}

void UnregisterWindow(const QString& windowClass)
{
    openers().remove(windowClass);
}

bool IsWindowRegistered(const QString& windowClass)
{
    return openers().contains(windowClass);
}

WindowOpener FindWindowOpener(const QString& windowClass)
{
    return openers().value(windowClass);
}

QStringList RegisteredWindows()
{
    // Sorted by name, since QHash keys come in no fixed order.
    QStringList names = openers().keys();
    names.sort();
    return names;
}

void RegisterAllWindows()
{
    RegisterAdminWindows();
    RegisterSalesWindows();
    RegisterStockWindows();
    RegisterClientsWindows();
}
