#pragma once
#include <QString>
#include <QStringList>

#include "core/data/Paths.h"

struct SalonSession;

// The printer setup of a workstation (PrinterSetupFilePath(), "MORLESTSETUP.INI"): three
// lines read by number at start-up: the main printer's port or printer name, the printer
// type ("0" dot matrix, "1" ink-jet) and the kitchen printer's port or printer name.

// The option shown for a stored type: 0 "Matricial" for "0", 1 "Jato de tinta" for any
// other text (also the start-up default when the file is missing).
int PrinterTypeIndex(const QString& printerType);
// The type written for an option: "1" for "Jato de tinta", else "0".
QString PrinterTypeForIndex(int index);

// The three lines of the file, ports as typed (an empty field gives an empty line).
QStringList PrinterSetupLines(const QString& mainPort, int typeIndex, const QString& kitchenPort);

struct PrinterSetupSave {
    bool ok = false;
    QString message; // why the file could not be written
};

// Writes the file whole; only once it is written do the session's port, type and kitchen
// port take the new values, all three together. The pitch codes stay as the start-up
// derived them: a new type takes effect at the next start, the ports at once. A failed
// write leaves the session as it was.
PrinterSetupSave SavePrinterSetup(SalonSession& session, const QString& mainPort, int typeIndex,
                                  const QString& kitchenPort, const QString& filePath = PrinterSetupFilePath());
