// Windows of the admin module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "admin/UnitManSen.h"

void RegisterAdminWindows()
{
    RegisterWindow("TFormManSen", [](QWidget* p) { TFormManSen f(p); f.exec(); });
}
