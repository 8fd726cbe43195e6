// One service ticket from the login to the register's closing, through the real windows
// and the main window's launchers: the salon's products, professionals and clients
// registered in their windows, the register opened with a float, a comanda opened with
// "N" and its client and professional chosen in the searches, a product line and a
// composition line, the checkout paid in cash and by card with change, every row the close
// writes, the cash closing report of the register and its closing.
#include "app/LauncherTable.h"
#include "app/UnitPrincipal.h"
#include "app/WindowRegistry.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/report/TextOutput.h"
#include "core/text/Dates.h"
#include "core/ui/AppKeyHandler.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitFecCom.h"
#include "sales/UnitRecDin.h"
#include "support/ModalDriver.h"
#include "support/RowStrings.h"
#include "support/SalonSteps.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>

using testdb::RowList;
using testdb::RowStrings;
using testmodal::WhenModal;

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class ServiceTicketFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(salonsteps::PrepareSalon(
            {"MORLEST", "CLIENTES", "VENDEDOR", "PRODUTOS", "KITMASTER", "KITPROD", "ESTFIC", "CABMESA", "MESA",
             "FORMAPAGA", "TIPOS", "FATURA", "SERVICO", "RECARQ", "RECFIC", "CONTDATA", "DESPLOJA", "HISTORICO"},
            500, 30));
        salonsteps::AddUser("GERENTE", "rosa7", true, 7); // may register products
        salonsteps::AddUser("LIA", "lirio8", false, 2); // may print the cash closing
        salonsteps::AddPaymentMethod("DINHEIRO", "S", 1);
        salonsteps::AddPaymentMethod("CARTAO", "C", 2);
        ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT, COMISSAO) "
                "VALUES (GEN_ID(KITMASTER,1), '7', 'ESCOVA COMPLETA', 150, 40)");
        ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), '7', '21', 1)");
    }
    void TearDown() override { salonsteps::CleanUpSalon(); }
};

} // namespace

TEST_F(ServiceTicketFlowTest, OneComandaFromTheOpeningToTheClosingOfTheRegister)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TextOutputCapture printed;
    const QDate today = QDate::currentDate();
    // The register is opened for the day before: that day is the date of every sale in it.
    const QDate saleDay = today.addDays(-1);
    const QString saleDayText = FormatDate(saleDay);

    // As the program starts: every module's windows registered, then the main window and
    // the login window its start-up shows.
    RegisterAllWindows();
    TFormPrincipal main(DefaultPrincipalHooks());
    ASSERT_EQ(salonsteps::LogIn(main, "gerente", "rosa7"), AfterLogin::MainWindow);
    EXPECT_EQ(Session().CurrentUserName, "GERENTE");
    EXPECT_EQ(Session().CompanyName, "SALAO FLOR DE LIS");
    main.ShowMain();

    // The salon's products and a service, registered in the catalogue.
    salonsteps::RegisterProducts(main, {{"20", "CABELO", "shampoo", "30", "10"},
                                        {"21", "CABELO", "mascara capilar", "25", "8"},
                                        {"30", "SERVICOS", "corte feminino", "50", "40"}});
    EXPECT_EQ(RowStrings("SELECT CODIGO, CLASSE, NOME, UNIDADE, VALOR, PESO, TIPOPROD, ESTGERAL FROM PRODUTOS "
                         "ORDER BY CODIGO"),
              RowList({"20|1|SHAMPOO|UN|30.000|10.000|Vendas|0.000",
                       "21|1|MASCARA CAPILAR|UN|25.000|8.000|Vendas|0.000",
                       "30|2|CORTE FEMININO|UN|50.000|40.000|Vendas|0.000"}));

    // The salon's professionals and clients, registered in their windows: each code typed is
    // not on file yet, so the window asks and creates it, and "Confirme" saves the name.
    salonsteps::RegisterProfessionals(main, {{"2", "bia"}, {"5", "carla"}});
    salonsteps::RegisterClients(main, {{"3", "beatriz lima"}, {"7", "ana souza", "5"}});
    EXPECT_EQ(answers.texts(), QStringList({"Não cadastrado - Deseja cadastrar ?", "Não cadastrado - Deseja cadastrar ?",
                                            "Cliente Nao Cadastrado", "Cliente Nao Cadastrado"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO"), RowList({"2|BIA", "5|CARLA"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME, OPERADOR, VEDEDOR FROM CLIENTES ORDER BY CODIGO"),
              RowList({"3|BEATRIZ LIMA|GERENTE|null", "7|ANA SOUZA|GERENTE|5"}));
    answers.clear();

    // The register opened with its float.
    salonsteps::OpenRegister(main, saleDay, "100");
    EXPECT_EQ(answers.texts(), QStringList({"|             Foi Aberto Novo Caixa             |"}));
    EXPECT_EQ(RowStrings("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"), RowList({"31|31"}));
    EXPECT_EQ(RowStrings("SELECT CAIXA, DATA, ABERTURA FROM CONTDATA"),
              RowList({"31|" + saleDay.toString(Qt::ISODate).toStdString() + "|100.000"}));

    // The counter sale: comanda "N", the client and professional searched, a product
    // line and a composition line, then "Fechar Pagamento".
    answers.clear();
    bool checkoutSeen = false;
    int mesaLines = -1;
    WhenModal<TFormBalcao>([&](TFormBalcao* b) {
        salonsteps::activate(b);
        EXPECT_EQ(b->LabelCaixa->text(), "Caixa N. 0000031  " + saleDayText);
        EXPECT_EQ(b->LabelEstadoCaixa->text(), "-- >  Caixa Aberto  <--");

        salonsteps::OpenComanda(b, "ANA", "CARLA");
        EXPECT_EQ(b->Edit1->text(), "1");
        EXPECT_EQ(b->LabelTitulo->text(), "Servico..:0001 / AtendenteCARLA / Cliente:ANA SOUZA");
        EXPECT_EQ(RowStrings("SELECT MESA, CLIENTE, VENDEDOR FROM CABMESA"), RowList({"1|7|5"}));

        // Two shampoos sold by the comanda's professional.
        salonsteps::EnterItem(b, "1", "5", "20");
        EXPECT_EQ(b->Edit5->text(), "30,00");
        salonsteps::FinishLine(b, "2");
        EXPECT_EQ(b->LabelTotal->text(), "       60,00");

        // The composition, done by the other professional.
        salonsteps::EnterItem(b, "1", "2", "*7");
        EXPECT_EQ(b->LabelNome->text(), "ESCOVA COMPLETA");
        EXPECT_EQ(b->Edit5->text(), "150,00");
        salonsteps::FinishLine(b, "1");
        EXPECT_EQ(b->LabelTotal->text(), "      210,00");

        // The cut, a service of the catalogue, by the same professional.
        salonsteps::EnterItem(b, "1", "2", "30");
        EXPECT_EQ(b->LabelNome->text(), "CORTE FEMININO");
        EXPECT_EQ(b->Edit5->text(), "50,00");
        salonsteps::FinishLine(b, "1");
        EXPECT_EQ(b->LabelTotal->text(), "      260,00");
        mesaLines = ScalarSql("SELECT COUNT(*) FROM MESA WHERE MESA = 1").toInt();
        EXPECT_EQ(RowStrings("SELECT CODIGO, NOMEP, QUANT, VALOR, FUNC, RETORNO FROM MESA ORDER BY ID"),
                  RowList({"20|SHAMPOO|2.000|30.000|5|null", "*7|ESCOVA COMPLETA|1.000|150.000|2|null",
                           "30|CORTE FEMININO|1.000|50.000|2|null"}));

        // "Recebimentos" names the comanda; the checkout pays it in cash and by card.
        salonsteps::CheckoutChecks checks;
        checks.receipt = [](TFormRecDin* rec) {
            EXPECT_EQ(rec->Edit1->text(), "1");
            EXPECT_EQ(rec->Label2->text().trimmed(), "ANA SOUZA");
        };
        checks.opened = [&](TFormFecCom* f) {
            checkoutSeen = true;
            EXPECT_EQ(f->Label5->text().trimmed(), "260,00");
            EXPECT_EQ(f->Edit12->text(), "7");
            EXPECT_EQ(f->Label34->text().trimmed(), "ANA SOUZA");
            EXPECT_EQ(f->ComboBox1->currentText(), "01 DINHEIRO");
            EXPECT_EQ(f->ComboBox2->currentText(), "02 CARTAO");
        };
        checks.typed = [](TFormFecCom* f) {
            EXPECT_EQ(f->Label7->text().trimmed(), "Troco");
            EXPECT_EQ(f->Label8->text().trimmed(), "10,00");
        };
        EXPECT_TRUE(salonsteps::CloseComanda(b, "1", {"150", "120", ""}, checks));
        EXPECT_TRUE(checkoutSeen);
        EXPECT_EQ(b->DBGrid2->model()->rowCount(), 0);

        // The counter's own "Imprimir Mov Caixa" asks who may print it, whoever is logged.
        salonsteps::WhenSignInAsked("lia", "lirio8");
        salonsteps::WhenCashReportAsked("31");
        b->ribbonButton("dxBarLargeButton273")->click();
        EXPECT_EQ(printed.outputs.size(), 2u);
        b->dxBarLargeButton275Click(); // "Sair de Vendas"
        if (b->isVisible())
            b->reject();
    });
    main.RunLauncher("BtnServicosVendas");
    ASSERT_TRUE(checkoutSeen);
    EXPECT_EQ(AppKeyHandlers::Current(), main.keyHandlerTicket()); // F2 and F3 of the main window again
    EXPECT_EQ(mesaLines, 3);
    EXPECT_EQ(answers.texts(), QStringList({"Serviço  não foi aberta, dejesa abrir?"}));

    // The receipt, shown once the sale was written.
    ASSERT_EQ(printed.outputs.size(), 2u);
    EXPECT_EQ(printed.outputs[0].target.kind, TextOutputKind::Viewer);
    const QStringList receipt = printed.outputs[0].lines;
    EXPECT_TRUE(receipt.contains("             Controle: 0501")) << receipt.join("\n").toStdString();
    EXPECT_TRUE(receipt.contains("Cliente.:ANA SOUZA")) << receipt.join("\n").toStdString();

    // Every row the close wrote, and the comanda gone.
    const std::string day = saleDay.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(RowStrings("SELECT NUMERADOR FROM EMPRESA"), RowList({"501"}));
    EXPECT_EQ(RowStrings("SELECT ULTFATURA FROM CLIENTES WHERE CODIGO = 7"), RowList({today.toString(Qt::ISODate).toStdString()}));
    EXPECT_EQ(RowStrings("SELECT ULTFATURA FROM CLIENTES WHERE CODIGO = 3"), RowList({"null"}));
    EXPECT_EQ(RowStrings("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, NFISCAL, CAIXA "
                   "FROM RECARQ ORDER BY DUPLICATA"),
              RowList({"01-000501|7|ANA SOUZA|" + day + "|" + day + "|" + day + "|140.000|501|31",
                       "02-000501|7|ANA SOUZA|" + day + "|" + day + "|" + day + "|120.000|501|31"}));
    EXPECT_EQ(RowStrings("SELECT NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA FROM FATURA"),
              RowList({"501|31|" + day + "|ANA SOUZA|260.000|5|1"}));
    // The ticket total (no service code open, no register on that row; no discount row for
    // no discount), then one row per line: the product of a sale paid partly by card is
    // booked as such; a composition's commission is always released.
    EXPECT_EQ(RowStrings("SELECT TIPO, CODIGO, VALOR, CONTROLE, CAIXA, CLIENTE, COMANDA FROM SERVICO "
                   "WHERE TIPO IN (2, 6) ORDER BY TIPO"),
              RowList({"2|0|260.000|501|null|7|1"}));
    EXPECT_EQ(RowStrings("SELECT TIPO, CODIGO, VALOR, COMISSAO, CONTROLE, CAIXA, CLIENTE, SERVICONOME, DATA FROM SERVICO "
                   "WHERE TIPO NOT IN (2, 6) ORDER BY ID"),
              RowList({"9|5|60.000|10.000|501|31|7|SHAMPOO|" + day,
                       "1|2|150.000|40.000|501|31|7|ESCOVA COMPLETA|" + day,
                       "9|2|50.000|40.000|501|31|7|CORTE FEMININO|" + day}));
    EXPECT_EQ(RowStrings("SELECT CODIGO, SAIDA, NFISCAL, VENDEDOR, VALOR, COMANDA, CAIXA, CLIENTE, CODKIT, DATA "
                   "FROM ESTFIC ORDER BY ID"),
              RowList({"20|2.000|501|5|30.000|1|31|7|null|" + day, "21|1.000|null|5|null|1|31|7|null|" + day,
                       "null|1.000|501|5|150.000|1|31|7|7|" + day, "30|1.000|501|5|50.000|1|31|7|null|" + day}));
    // No stock was booked for the new products: the sale takes it below zero.
    EXPECT_EQ(RowStrings("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO"),
              RowList({"20|-2.000", "21|-1.000", "30|-1.000"}));
    EXPECT_EQ(RowStrings("SELECT COUNT(*) FROM CABMESA"), RowList({"0"}));
    EXPECT_EQ(RowStrings("SELECT COUNT(*) FROM MESA"), RowList({"0"}));
    EXPECT_EQ(RowStrings("SELECT COUNT(*) FROM HISTORICO"), RowList({"0"}));

    // The cash closing report of the register: 40 columns, shown; the same from the main
    // window as from the counter.
    answers.clear();
    salonsteps::WhenCashReportAsked("31");
    main.RunLauncher("BtnImprimirMovCaixa");
    ASSERT_EQ(printed.outputs.size(), 3u);
    const QStringList report = printed.outputs[2].lines;
    EXPECT_EQ(printed.outputs[1].lines, report);
    const QString shown = report.join("\n");
    for (const QString& line : report)
        EXPECT_LE(line.size(), 40) << line.toStdString();
    for (const QString& expected :
         {QString("SALAO FLOR DE LIS"), QString("RUA DAS ROSAS, 12"), QString("CAMPINAS Estado.:SP"),
          "Cx.:0000031 Data..:" + saleDayText, QString("DINHEIRO               140,00"),
          QString("CARTAO                 120,00"), QString("Total da Venda         260,00"),
          QString("Total Desconto           0,00"), QString("Fundo de Caixa         100,00"),
          QString("Total c/Reserva        360,00")})
        EXPECT_TRUE(report.contains(expected)) << expected.toStdString() << "\n" << shown.toStdString();
    EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join("|").toStdString();

    // The register closed.
    salonsteps::CloseRegister(main, "0000031");
    EXPECT_EQ(answers.texts(), QStringList({"|             O Caixa foi Fechado             |"}));
    EXPECT_EQ(RowStrings("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"), RowList({"0|31"}));
    EXPECT_FALSE(CashRegisterOpen());

    main.close();
}
