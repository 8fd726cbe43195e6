#pragma once
#include <QString>

// The maker's folder ("C:\Morlest" on the older Windows installations) is one root folder here:
// $MORLEST_ROOT, or $HOME/Morlest when unset. "varar" and "Varar" are one folder.
QString MorlestRoot();

// Maps a path written the old way ("c:\Morlest\varar\setup.INI", "varar/setup.INI" or a bare
// relative path) to a file under the root. An existing file whose name differs only in
// letter case is found; a new file keeps the given spelling.
QString MorlestPath(const QString& windowsOrRelativePath);

// The printer setup file ("C:\Morlest\MORLESTSETUP.INI"): port, type, kitchen port.
QString PrinterSetupFilePath();

// The database file of this workstation ("C:\Morlest\varar\MORLESTSALAOF26.FDB").
QString LocalDatabasePath();
