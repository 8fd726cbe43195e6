// Windows of the stock module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "stock/UnitProd.h"

void RegisterStockWindows()
{
    RegisterWindow("TFormProd", [](QWidget* p) { OpenFormProd(p); });
}
