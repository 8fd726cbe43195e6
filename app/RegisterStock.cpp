// Windows of the stock module that the main window's launchers open. One line per window:
//     RegisterWindow("TFormXxx", [](QWidget* p) { OpenFormXxx(p); });
#include "app/WindowRegistry.h"

#include "stock/UnitAltLan.h"
#include "stock/UnitAtuPreco.h"
#include "stock/UnitEntrada.h"
#include "stock/UnitEstMin.h"
#include "stock/UnitFicMov2.h"
#include "stock/UnitImpRap.h"
#include "stock/UnitMovEst.h"
#include "stock/UnitRelSai.h"
#include "stock/UnitCadDupX.h"
#include "stock/UnitFicMovX.h"
#include "stock/UnitEtiqSimples.h"
#include "stock/UnitEtiqueta.h"
#include "stock/UnitProd.h"
#include "stock/UnitTipos.h"
#include "stock/UnitVenda.h"
#include "stock/UnitRelBaixaX.h"
#include "stock/UnitRelEmiX.h"
#include "stock/UnitRelPeriodoX.h"
#include "stock/UnitRelPorCliX.h"
#include "stock/Unitforne.h"
#include "stock/uComposicoes.h"

void RegisterStockWindows()
{
    // The names must match a launcher's windowClass exactly. Note the casing of TFormEtiqsimples
    // and TfrmComposicoes, which differs from the rest.
    RegisterWindow("TFormAtuPreco", [](QWidget* p) { OpenFormAtuPreco(p); });
    RegisterWindow("TFormTipos", [](QWidget* p) { OpenFormTipos(p); });
    RegisterWindow("TFormVenda", [](QWidget* p) { OpenFormVenda(p); });
    RegisterWindow("TFormProd", [](QWidget* p) { OpenFormProd(p); });
    RegisterWindow("TFormForne", [](QWidget* p) { OpenFormForne(p); });
    // The X-suffixed names are separate keys from the clients module's TFormCadDup, TFormRelBaixa,
    // TFormRelEmi, TFormRelPeriodo and TFormRelPorCli. A launcher reaches the stock variant only
    // by its X name.
    RegisterWindow("TFormCadDupX", [](QWidget* p) { OpenFormCadDupX(p); });
    // From here on, each dialog is built on the stack with the parent and shown with exec(). It
    // lives only while it is open, and the lambda returns after it closes.
    RegisterWindow("TFormFicMovX", [](QWidget* p) { TFormFicMovX f(p); f.exec(); });
    RegisterWindow("TFormRelBaixaX", [](QWidget* p) { TFormRelBaixaX f(p); f.exec(); });
    RegisterWindow("TFormRelEmiX", [](QWidget* p) { TFormRelEmiX f(p); f.exec(); });
    RegisterWindow("TFormRelPeriodoX", [](QWidget* p) { TFormRelPeriodoX f(p); f.exec(); });
    RegisterWindow("TFormRelPorCliX", [](QWidget* p) { TFormRelPorCliX f(p); f.exec(); });
    RegisterWindow("TFormEtiqueta", [](QWidget* p) { TFormEtiqueta f(p); f.exec(); });
    RegisterWindow("TFormEtiqsimples", [](QWidget* p) { TFormEtiqsimples f(p); f.exec(); });
    RegisterWindow("TFormMovEst", [](QWidget* p) { TFormMovEst f(p); f.exec(); });
    RegisterWindow("TFormAltLan", [](QWidget* p) { TFormAltLan f(p); f.exec(); });
    RegisterWindow("TFormEstMin", [](QWidget* p) { TFormEstMin f(p); f.exec(); });
    RegisterWindow("TFormEntrada", [](QWidget* p) { TFormEntrada f(p); f.exec(); });
    RegisterWindow("TFormRelSai", [](QWidget* p) { TFormRelSai f(p); f.exec(); });
    RegisterWindow("TFormFicMov2", [](QWidget* p) { TFormFicMov2 f(p); f.exec(); });
    RegisterWindow("TFormImpRap", [](QWidget* p) { TFormImpRap f(p); f.exec(); });
    // The last entry goes back to an Open function, spelt OpenFrm here rather than OpenForm.
    RegisterWindow("TfrmComposicoes", [](QWidget* p) { OpenFrmComposicoes(p); });
}
