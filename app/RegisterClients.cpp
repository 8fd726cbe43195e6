// Windows of the clients module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "clients/UnitCliente.h"
#include "clients/UnitVendedor.h"
#include "clients/uAgenda.h"
#include "sales/UnitBalcao.h"

void RegisterClientsWindows()
{
    RegisterWindow("TFormCliente", [](QWidget* p) { OpenFormCliente(p); });
    RegisterWindow("TFormVendedor", [](QWidget* p) { OpenFormVendedor(p); });
    RegisterWindow("TfrmAgenda", [](QWidget* p) { OpenfrmAgenda(p); });
    // The counter sale's "Agenda de Serviços" opens the same window.
    CounterWindowLinks().agenda = [](QWidget* p) { OpenfrmAgenda(p); };
}
