// Windows of the sales module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "sales/UnitAbrFec.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitDesp.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFecha.h"

void RegisterSalesWindows()
{
    RegisterWindow("TFormAbrFec", [](QWidget* p) { OpenFormAbrFec(p); });
    RegisterWindow("TFormBalcao", [](QWidget* p) { OpenFormBalcao(p); });
    RegisterWindow("TFormDesp", [](QWidget* p) { OpenFormDesp(p); });
    RegisterWindow("TFormFPaga", [](QWidget* p) { OpenFormFPaga(p); });
    RegisterWindow("TFormFecha", [](QWidget* p) { OpenFormFecha(p); });
}
