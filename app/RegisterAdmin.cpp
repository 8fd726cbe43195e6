// Windows of the admin module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "admin/UnitDesign.h"
#include "admin/UnitEmpresa.h"
#include "admin/UnitGraficos.h"
#include "admin/UnitLimpa.h"
#include "admin/UnitManSen.h"
#include "admin/UnitRede.h"
#include "admin/UnitSetupImp.h"
#include "admin/UnitSetuprede.h"

#include <QCoreApplication>

void RegisterAdminWindows()
{
    RegisterWindow("TFormManSen", [](QWidget* p) { TFormManSen f(p); f.exec(); });
    RegisterWindow("TFormSetupImp", [](QWidget* p) { TFormSetupImp f(p); f.exec(); });
    // A new server address is read only at start-up: the program ends once it is written.
    RegisterWindow("TFormSetupRede", [](QWidget* p) {
        TFormSetupRede f(p);
        f.exec();
        if (f.restartRequired())
            QCoreApplication::quit();
    });
    RegisterWindow("TFormRede", [](QWidget* p) { TFormRede f(p); f.exec(); });
    RegisterWindow("TFormDesign", [](QWidget* p) { TFormDesign f(p); f.exec(); });
    RegisterWindow("TFormEmpresa", [](QWidget* p) { TFormEmpresa f(p); f.exec(); });
    RegisterWindow("TFormLimpa", [](QWidget* p) { TFormLimpa f(p); f.exec(); });
    RegisterWindow("TFormGraficos", [](QWidget* p) { TFormGraficos f(p); f.exec(); });
}
