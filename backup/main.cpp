// The backup and restore application installed with the program: the salon's database, as
// this workstation's settings name it, backed up to a file or restored from one.
#include "backup/UnitBackup.h"
#include "core/data/Session.h"
#include "core/ui/Portuguese.h"

#include "core/ui/SalonApplication.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PortugueseSystemLocale machine; // the file dialogs' dates and sizes in Portuguese too
    SalonApplication app(argc, argv);
    machine.release();
    UsePortuguese();
    app.setApplicationName("Backup e Restauração");
    const dbbackup::Target target = dbbackup::SalonTarget();
    // The salon's own colours and corner picture; the window's preset look when the database
    // cannot be read (the window then says why at the first backup).
    if (const auto look = dbbackup::SalonAppearance(target))
        ApplyAppearance(Session(), look->scl1, look->scl2, look->scl3);
    TFormBackup form(target);
    form.exec();
    return 0;
}
