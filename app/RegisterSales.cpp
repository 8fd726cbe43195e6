// Windows of the sales module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "sales/UnitAbrFec.h"
#include "sales/UnitApura.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitCancel.h"
#include "sales/UnitContChe.h"
#include "sales/UnitDesp.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFecMes.h"
#include "sales/UnitFecha.h"
#include "sales/UnitRelPag.h"

void RegisterSalesWindows()
{
    // There are two styles of opener here. The first five go through their module's Open function.
    // From TFormFecMes on, the dialog is built on the stack with the parent and run with exec(),
    // so it is destroyed when the lambda returns.
    RegisterWindow("TFormAbrFec", [](QWidget* p) { OpenFormAbrFec(p); });
    RegisterWindow("TFormBalcao", [](QWidget* p) { OpenFormBalcao(p); });
    RegisterWindow("TFormDesp", [](QWidget* p) { OpenFormDesp(p); });
    RegisterWindow("TFormFPaga", [](QWidget* p) { OpenFormFPaga(p); });
    RegisterWindow("TFormFecha", [](QWidget* p) { OpenFormFecha(p); });
    // exec() blocks until the dialog closes; only then does the launcher's call come back.
    RegisterWindow("TFormFecMes", [](QWidget* p) { TFormFecMes f(p); f.exec(); });
    RegisterWindow("TFormApura", [](QWidget* p) { TFormApura f(p); f.exec(); });
    RegisterWindow("TFormCancel", [](QWidget* p) { TFormCancel f(p); f.exec(); });
    RegisterWindow("TFormContChe", [](QWidget* p) { TFormContChe f(p); f.exec(); });
    RegisterWindow("TFormRelPag", [](QWidget* p) { TFormRelPag f(p); f.exec(); });
}
