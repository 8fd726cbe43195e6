// The backup and restore application installed with the program: the salon's database, as
// this workstation's settings name it, backed up to a file or restored from one.
#include "backup/UnitBackup.h"
#include "core/ui/Portuguese.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UsePortuguese();
    app.setApplicationName("Backup e Restauração");
    TFormBackup form(dbbackup::SalonTarget());
    form.exec();
    return 0;
}
