// Windows of the clients module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "clients/UnitCadDup.h"
#include "clients/UnitAjuda.h"
#include "clients/UnitAniv.h"
#include "clients/UnitCliente.h"
#include "clients/UnitComissao.h"
#include "clients/UnitCouver.h"
#include "clients/UnitDebCreFunc.h"
#include "clients/UnitValeFic.h"
#include "clients/UnitFicMovRec.h"
#include "clients/UnitRelBaixa.h"
#include "clients/UnitRelPeriodo.h"
#include "clients/UnitRelPorCli.h"
#include "clients/UnitTipBaixa.h"
#include "clients/UnitEmails.h"
#include "clients/UnitHistEtiq.h"
#include "clients/UnitHistemail.h"
#include "clients/UnitListGeral.h"
#include "clients/UnitMalaDir.h"
#include "clients/UnitRelCli.h"
#include "clients/UnitRelDesp.h"
#include "clients/UnitRelFor.h"
#include "clients/UnitVenDia.h"
#include "clients/UnitFicCli.h"
#include "clients/UnitInsHisto.h"
#include "clients/UnitRelEmi.h"
#include "clients/UnitRetornam.h"
#include "clients/UnitVendedor.h"
#include "clients/uAgenda.h"
#include "clients/UnitVisHisto.h"
#include "sales/UnitBalcao.h"

void RegisterClientsWindows()
{
    // Each name is the key looked up from a launcher's windowClass, so it must match that text
    // exactly, case included. TfrmAgenda, for example, begins with a lowercase frm.
    RegisterWindow("TFormCliente", [](QWidget* p) { OpenFormCliente(p); });
    // Every entry forwards only the parent widget; how the window is shown is left to its Open
    // function.
    RegisterWindow("TFormVendedor", [](QWidget* p) { OpenFormVendedor(p); });
    RegisterWindow("TFormDebCreFunc", [](QWidget* p) { OpenFormDebCreFunc(p); });
    RegisterWindow("TFormValeFic", [](QWidget* p) { OpenFormValeFic(p); });
    RegisterWindow("TFormComissao", [](QWidget* p) { OpenFormComissao(p); });
    RegisterWindow("TFormCouver", [](QWidget* p) { OpenFormCouver(p); });
    RegisterWindow("TfrmAgenda", [](QWidget* p) { OpenfrmAgenda(p); });
    // The counter sale's "Agenda de Serviços" opens the same window.
    CounterWindowLinks().agenda = [](QWidget* p) { OpenfrmAgenda(p); };
    // Report windows of the clients module, registered under their own names. The stock module
    // registers its X variants under different keys, so the two sets do not meet.
    RegisterWindow("TFormRelEmi", [](QWidget* p) { OpenFormRelEmi(p); });
    RegisterWindow("TFormVisHisto", [](QWidget* p) { OpenFormVisHisto(p); });
    RegisterWindow("TFormRetornam", [](QWidget* p) { OpenFormRetornam(p); });
    // TFormFicCli is reached two ways: by a launcher through this name, and by the counter sale's
    // client-period link set below.
    RegisterWindow("TFormFicCli", [](QWidget* p) { OpenFormFicCli(p); });
    RegisterWindow("TFormCadDup", [](QWidget* p) { OpenFormCadDup(p); });
    RegisterWindow("TFormRelBaixa", [](QWidget* p) { OpenFormRelBaixa(p); });
    RegisterWindow("TFormRelPeriodo", [](QWidget* p) { OpenFormRelPeriodo(p); });
    RegisterWindow("TFormRelPorCli", [](QWidget* p) { OpenFormRelPorCli(p); });
    RegisterWindow("TFormFicMovRec", [](QWidget* p) { OpenFormFicMovRec(p); });
    RegisterWindow("TFormTipBaixa", [](QWidget* p) { OpenFormTipBaixa(p); });
    // The counter sale's "Cliente p/periodo" and the return asked for on a sale line.
    CounterWindowLinks().clientPeriod = [](QWidget* p) { OpenFormFicCli(p); };
    // Unlike the other links, this one receives the sale line's request and maps its fields to
    // OpenFormInsHisto in a fixed order. The order is date, service and professional, then the
    // client code as text, then two empty fields, with the client's name passed separately.
    CounterWindowLinks().scheduleReturn = [](QWidget* p, const ReturnRequest& r) {
        // QString::number turns the numeric client code into decimal text, so a code of 42 is
        // passed as 42 in the fourth field.
        OpenFormInsHisto(p, {r.date, r.service, r.professional, QString::number(r.clientCode), QString(), QString()},
                         r.clientName);
    };
    // General listings, mailing material and the day's sales.
    RegisterWindow("TFormRelCli", [](QWidget* p) { OpenFormRelCli(p); });
    RegisterWindow("TFormRelFor", [](QWidget* p) { OpenFormRelFor(p); });
    RegisterWindow("TFormRelDesp", [](QWidget* p) { OpenFormRelDesp(p); });
    RegisterWindow("TFormListGeral", [](QWidget* p) { OpenFormListGeral(p); });
    RegisterWindow("TFormAniv", [](QWidget* p) { OpenFormAniv(p); });
    RegisterWindow("TFormAjuda", [](QWidget* p) { OpenFormAjuda(p); });
    RegisterWindow("TFormMalaDir", [](QWidget* p) { OpenFormMalaDir(p); });
    RegisterWindow("TFormHistEtiq", [](QWidget* p) { OpenFormHistEtiq(p); });
    RegisterWindow("TFormHistemail", [](QWidget* p) { OpenFormHistemail(p); });
    RegisterWindow("TFormEmails", [](QWidget* p) { OpenFormEmails(p); });
    // The last registration of this module; the counter sale's three links above are set in the
    // same call, so they exist once this function has run.
    RegisterWindow("TFormVenDia", [](QWidget* p) { OpenFormVenDia(p); });
}
