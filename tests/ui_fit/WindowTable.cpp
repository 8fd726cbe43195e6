#include "WindowTable.h"

#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "core/ui/uMensagem.h"
#include "core/data/Session.h"
#include "support/TestDatabase.h"

#include "admin/UnSenha.h"
#include "admin/UnitAjuAcesso.h"
#include "admin/UnitAjuImp.h"
#include "admin/UnitDesign.h"
#include "admin/UnitEmpresa.h"
#include "admin/UnitGraficos.h"
#include "admin/UnitLimpa.h"
#include "admin/UnitManSen.h"
#include "admin/UnitRede.h"
#include "admin/UnitSetupImp.h"
#include "admin/UnitSetuprede.h"
#include "clients/UnitAltCom.h"
#include "clients/UnitCliente.h"
#include "clients/UnitComissao.h"
#include "clients/UnitCouver.h"
#include "clients/UnitDebCreFunc.h"
#include "clients/UnitValeFic.h"
#include "clients/UnitCadDup.h"
#include "clients/UnitCliente.h"
#include "clients/UnitExcLan.h"
#include "clients/UnitFicMovRec.h"
#include "clients/UnitRelBaixa.h"
#include "clients/UnitRelPeriodo.h"
#include "clients/UnitRelPorCli.h"
#include "clients/UnitTipBaixa.h"
#include "clients/UnitVendedor.h"
#include "clients/uAgenda.h"
#include "clients/uEditAgendamento.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/UnitCalender.h"
#include "core/data/UnitLogon.h"
#include "core/ui/UnitErro.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/UnitVerVend.h"
#include "core/ui/UnitVisao.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitApura.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitCancel.h"
#include "sales/UnitContChe.h"
#include "sales/UnitDesp.h"
#include "sales/UnitExcCom.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFecCom.h"
#include "sales/UnitFecMes.h"
#include "sales/UnitFecha.h"
#include "sales/UnitLcKit.h"
#include "sales/UnitRECUPOM.h"
#include "sales/UnitRecDin.h"
#include "sales/UnitRelPag.h"
#include "sales/UnitSetCom.h"
#include "stock/UnitAjuEti1.h"
#include "stock/UnitAjuEti2.h"
#include "stock/UnitEtiqForm.h"
#include "stock/UnitEtiqSimples.h"
#include "stock/UnitEtiqueta.h"
#include "stock/UnitAltLan.h"
#include "stock/UnitAltLan2.h"
#include "stock/UnitAtuPreco.h"
#include "stock/UnitEntrada.h"
#include "stock/UnitEstMin.h"
#include "stock/UnitFicMov2.h"
#include "stock/UnitImpRap.h"
#include "stock/UnitMovEst.h"
#include "stock/UnitRelSai.h"
#include "stock/UnitProd.h"
#include "stock/UnitTipos.h"
#include "stock/UnitVenda.h"
#include "stock/UnitBusDupX.h"
#include "stock/UnitCadDupX.h"
#include "stock/UnitFicMovX.h"
#include "stock/UnitRelBaixaX.h"
#include "stock/UnitRelEmiX.h"
#include "stock/UnitRelPeriodoX.h"
#include "stock/UnitRelPorCliX.h"
#include "stock/Unitforne.h"
#include "clients/UnitFicCli.h"
#include "clients/UnitInsHisto.h"
#include "clients/UnitRelEmi.h"
#include "clients/UnitRetornam.h"
#include "clients/UnitVisHisto.h"
#include "stock/UnitCompCadItens.h"
#include "stock/UnitCompCadastra.h"
#include "stock/uComposicoes.h"
#include "clients/UnitAjuda.h"
#include "clients/UnitAniv.h"
#include "clients/UnitEmails.h"
#include "clients/UnitHistEtiq.h"
#include "clients/UnitHistemail.h"
#include "clients/UnitListGeral.h"
#include "clients/UnitMalaDir.h"
#include "clients/UnitRelCli.h"
#include "clients/UnitRelDesp.h"
#include "clients/UnitRelFor.h"
#include "clients/UnitVenDia.h"
#include "backup/UnitBackup.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>


namespace fit {
namespace {
template <typename T>
Make plain()
{
    return [] { return std::make_unique<T>(); };
}

} // namespace

const std::vector<WindowCase>& Windows()
{
    static const std::vector<WindowCase> windows = {
        // core
        {"TFormMensagem", [] { return std::make_unique<TFormMensagem>("ATENÇÃO", "Deseja Excluir Este Registro ?", "2", ""); }},
        {"TFormCalender", plain<TFormCalender>(), true},
        {"TFormErro", [] {
             return std::make_unique<TFormErro>("IP do servidor : 192.168.0.10",
                                                ConnectionFailureText(ConnectionFailure::MissingDatabase));
         }},
        {"TFormAcessos", plain<TFormAcessos>()},
        {"TFormBusca", plain<TFormBusca>()},
        {"TFormBuscaFor", plain<TFormBuscaFor>()},
        {"TFormBuscaVend", plain<TFormBuscaVend>()},
        {"TFormLcPro", plain<TFormLcPro>()},
        {"TFormVerCaixa", plain<TFormVerCaixa>()},
        {"TFormVerVend", plain<TFormVerVend>()},
        {"TFormVisao", plain<TFormVisao>(), true},
        // administration
        {"TFormProtecao", plain<TFormProtecao>()},
        {"TFormAjuAcesso", plain<TFormAjuAcesso>()},
        {"TFormAjuImp", plain<TFormAjuImp>()},
        {"TFormDesign", plain<TFormDesign>()},
        {"TFormEmpresa", plain<TFormEmpresa>()},
        {"TFormGraficos", plain<TFormGraficos>()},
        {"TFormLimpa", plain<TFormLimpa>()},
        {"TFormManSen", plain<TFormManSen>()},
        {"TFormRede", plain<TFormRede>()},
        {"TFormSetupImp", plain<TFormSetupImp>()},
        {"TFormSetupRede", plain<TFormSetupRede>()},
        // sales
        {"TFormBalcao", plain<TFormBalcao>()},
        {"TFormFecCom", [] { return std::make_unique<TFormFecCom>(12); }},
        {"TFormAbrFec", plain<TFormAbrFec>()},
        {"TFormApura", plain<TFormApura>()},
        {"TFormCancel", plain<TFormCancel>()},
        {"TFormContChe", plain<TFormContChe>()},
        {"TFormDesp", plain<TFormDesp>()},
        {"TFormExcCom", plain<TFormExcCom>()},
        {"TFormFPaga", plain<TFormFPaga>()},
        {"TFormFecMes", plain<TFormFecMes>()},
        {"TFormFecha", plain<TFormFecha>()},
        {"TFormLcKit", plain<TFormLcKit>()},
        {"TFormReCupom", plain<TFormReCupom>()},
        {"TFormRecDin", plain<TFormRecDin>()},
        {"TFormRelPag", plain<TFormRelPag>()},
        {"TFormSetCom", plain<TFormSetCom>()},
        // stock
        {"TFormProd", plain<TFormProd>()},
        {"TFormTipos", plain<TFormTipos>()},
        {"TFormVenda", plain<TFormVenda>()},
        {"TFormAtuPreco", plain<TFormAtuPreco>()},
        {"TFormEtiqueta", plain<TFormEtiqueta>()},
        {"TFormEtiqForm", plain<TFormEtiqForm>()},
        {"TFormAjuEti1", plain<TFormAjuEti1>()},
        {"TFormEtiqsimples", plain<TFormEtiqsimples>()},
        {"TFormAjuEti2", plain<TFormAjuEti2>()},
        {"TfrmComposicoes", plain<TfrmComposicoes>()},
        {"TFormCompCadastra", plain<TFormCompCadastra>()},
        {"TFormCompCadItens", plain<TFormCompCadItens>()},
        // suppliers and payables
        {"TFormForne", plain<TFormForne>()},
        {"TFormCadDupX", plain<TFormCadDupX>()},
        {"TFormBusDupX", [] { return std::make_unique<TFormBusDupX>(Tabela->TabPagArq); }},
        {"TFormRelBaixaX", plain<TFormRelBaixaX>()},
        {"TFormRelEmiX", plain<TFormRelEmiX>()},
        {"TFormRelPeriodoX", plain<TFormRelPeriodoX>()},
        {"TFormRelPorCliX", plain<TFormRelPorCliX>()},
        {"TFormFicMovX", plain<TFormFicMovX>()},
        {"TFormMovEst", plain<TFormMovEst>()},
        {"TFormAltLan", plain<TFormAltLan>()},
        {"TFormAltLan2", [] { return std::make_unique<TFormAltLan2>("A1"); }},
        {"TFormEstMin", plain<TFormEstMin>()},
        {"TFormEntrada", plain<TFormEntrada>()},
        {"TFormRelSai", plain<TFormRelSai>()},
        {"TFormFicMov2", plain<TFormFicMov2>()},
        {"TFormImpRap", plain<TFormImpRap>()},
        // clients
        {"TFormCliente", plain<TFormCliente>()},
        {"TFormVendedor", plain<TFormVendedor>()},
        {"TFormDebCreFunc", plain<TFormDebCreFunc>()},
        {"TFormValeFic", plain<TFormValeFic>()},
        {"TFormComissao", plain<TFormComissao>()},
        {"TFormAltCom", plain<TFormAltCom>()},
        {"TFormCouver", plain<TFormCouver>()},
        {"TfrmAgenda", plain<TfrmAgenda>()},
        {"TfrmEditAgendamento", [] { return std::make_unique<TfrmEditAgendamento>(AppDatabase(), 0); }},
        // client history
        {"TFormRelEmi", plain<TFormRelEmi>()},
        {"TFormInsHisto", [] {
             return std::make_unique<TFormInsHisto>(
                 returns::Request{"10/03/26", "CORTE FEMININO COM ESCOVA", "BIA", "5", {}, {}}, "MARIA DAS GRAÇAS");
         }},
        {"TFormVisHisto", plain<TFormVisHisto>()},
        {"TFormRetornam", plain<TFormRetornam>()},
        {"TFormFicCli", plain<TFormFicCli>()},
        // receivables
        {"TFormCadDup", plain<TFormCadDup>()},
        {"TFormExcLan", [] { return std::make_unique<TFormExcLan>(5, std::vector<account::Line>{}); }},
        {"TFormRelBaixa", plain<TFormRelBaixa>()},
        {"TFormRelPeriodo", plain<TFormRelPeriodo>()},
        {"TFormRelPorCli", plain<TFormRelPorCli>()},
        {"TFormFicMovRec", plain<TFormFicMovRec>()},
        {"TFormTipBaixa", plain<TFormTipBaixa>()},
        // listings, mailing material and the day's sales
        {"TFormRelCli", plain<TFormRelCli>()},
        {"TFormRelFor", plain<TFormRelFor>()},
        {"TFormRelDesp", plain<TFormRelDesp>()},
        {"TFormListGeral", plain<TFormListGeral>()},
        {"TFormAniv", plain<TFormAniv>()},
        {"TFormAjuda", plain<TFormAjuda>()},
        {"TFormMalaDir", plain<TFormMalaDir>()},
        {"TFormHistEtiq", plain<TFormHistEtiq>()},
        {"TFormHistemail", plain<TFormHistemail>()},
        {"TFormEmails", plain<TFormEmails>()},
        {"TFormVenDia", plain<TFormVenDia>()},
        // the backup application
        {"TFormBackup", [] {
             return std::make_unique<TFormBackup>(dbbackup::Target{"127.0.0.1:MORLESTSALAOF26", "SYSDBA", "x"});
         }, true},
    };
    return windows;
}

void ForEachWindow(
    const std::function<void(const WindowCase&, QWidget* window, ScopedMessageAnswerer& messages)>& check)
{
    for (const WindowCase& c : Windows()) {
        SCOPED_TRACE(c.name);
        ScopedMessageAnswerer messages;
        std::unique_ptr<QWidget> w = c.make();
        w->show();
        QApplication::processEvents();
        check(c, w.get(), messages);
        w->close();
        w.reset();
        Tabela->closeAll();
    }
}

bool LooksEnglish(const QString& message)
{
    static const QRegularExpression english(
        "\\b(error|string|truncation|arithmetic|numeric value|exception|overflow|out of range|conversion|sql|"
        "SELECT|INSERT|UPDATE|statement|unable|could not|invalid|connection|request|database|violation|"
        "constraint|failed|driver|column|table|stod|stoi)\\b",
        QRegularExpression::CaseInsensitiveOption);
    return english.match(message).hasMatch();
}

void WindowsFixture::SetUpTestSuite()
{
    s_rig = std::make_unique<MainWindowRig>();
    s_rig->loginAnswer = {"MARIA", "S"};
    ScopedMessageAnswerer messages;
    s_rig->make().Startup();
}

void WindowsFixture::SetUp()
{
    Tabela->closeAll();
    testdb::ClearTables({"MESA", "CABMESA", "CLIENTES", "VENDEDOR", "PRODUTOS"});
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = 0");
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR CLIENTES, 5, 'MARIA DAS GRAÇAS')");
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR VENDEDOR, 7, 'BIA')");
    ExecSql("INSERT INTO CABMESA (ID, MESA, CLIENTE, VENDEDOR, STATUS) VALUES (NEXT VALUE FOR CABMESA, 12, 5, 7, 0)");
    ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) "
            "VALUES (NEXT VALUE FOR MESA, 12, 'P1', 'CORTE FEMININO', 2, 25, 7)");
    // Lists full enough to scroll, with long names and large amounts.
    testdb::ClearTables({"FATURA"});
    for (int i = 1; i <= 40; ++i) {
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, FONE) VALUES (NEXT VALUE FOR CLIENTES, ?, ?, "
                "'AVENIDA DOS BANDEIRANTES, 12345 - APTO 101', 'SAO JOSE DOS CAMPOS', '(12) 99876-5432')",
                {100 + i, QString("MARIA APARECIDA DOS SANTOS OLIVEIRA %1").arg(i)});
        ExecSql("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CODCLIENTE, CAIXA, TERMINAL) "
                "VALUES (?, ?, ?, ?, ?, ?, 12, 1)",
                {i, 1000 + i, QDate(2026, 3, 5), QString("MARIA APARECIDA DOS SANTOS OLIVEIRA %1").arg(i),
                 123456.78, 100 + i});
    }
    Session().SelectedCode = "12";
    Session().OpenCashDate = "10/03/26";
}

void WindowsFixture::TearDown()
{
    Tabela->closeAll();
}

} // namespace fit
