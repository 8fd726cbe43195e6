// Windows of the clients module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "clients/UnitCliente.h"
#include "clients/UnitVendedor.h"

void RegisterClientsWindows()
{
    RegisterWindow("TFormCliente", [](QWidget* p) { OpenFormCliente(p); });
    RegisterWindow("TFormVendedor", [](QWidget* p) { OpenFormVendedor(p); });
}
