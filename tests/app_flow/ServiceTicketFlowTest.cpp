// One service ticket from the login to the register's closing, through the real windows
// and the main window's launchers: the salon's products, professionals and clients
// registered in their windows, the register opened with a float, a comanda opened with
// "N" and its client and professional chosen in the searches, a product line and a
// composition line, the checkout paid in cash and by card with change, every row the close
// writes, the cash closing report of the register and its closing.
#include "app/UnitPrincipal.h"
#include "app/WindowRegistry.h"
#include "clients/UnitCliente.h"
#include "clients/UnitVendedor.h"
#include "admin/UnSenha.h"
#include "core/data/PasswordHash.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/report/TextOutput.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/ui/AppKeyHandler.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/uMensagem.h"
#include "sales/TicketSettings.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitFecCom.h"
#include "sales/UnitFecha.h"
#include "sales/UnitRecDin.h"
#include "stock/UnitProd.h"
#include "support/ModalDriver.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testmodal::WhenModal;

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using RowList = std::vector<std::string>;

// Every row of a query, columns joined by "|": numbers with two decimals and a point, dates
// as yyyy-mm-dd, NULL as "null", texts trimmed.
RowList Rows(const QString& sql)
{
    QSqlQuery q = ExecSql(sql);
    RowList rows;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                cols << "null";
            else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
                cols << QString::number(v.toDouble(), 'f', 2);
            else if (v.metaType().id() == QMetaType::QDate)
                cols << v.toDate().toString(Qt::ISODate);
            else
                cols << v.toString().trimmed();
        }
        rows.push_back(cols.join('|').toStdString());
    }
    return rows;
}

void activate(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Types into a field reached by focus and leaves it with Enter, as the user does.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

template <typename T = QAbstractButton>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w, const char* name)
{
    if (auto* b = child<QAbstractButton>(w, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

class ServiceTicketFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        Session() = SalonSession{};
        testdb::ClearTables({"MORLEST", "CLIENTES", "VENDEDOR", "PRODUTOS", "KITMASTER", "KITPROD", "ESTFIC",
                             "CABMESA", "MESA", "FORMAPAGA", "TIPOS", "FATURA", "SERVICO", "RECARQ", "RECFIC", "CONTDATA",
                             "DESPLOJA", "HISTORICO"});
        ExecSql("UPDATE EMPRESA SET EMPRESA = 'SALAO FLOR DE LIS', ENDERECO = 'RUA DAS ROSAS, 12', "
                "CIDADE = 'CAMPINAS', ESTADO = 'SP', NUMERADOR = 500");
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = 30");
        const QString user = "INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (GEN_ID(MORLEST,1), ?, ?, ?, ?)";
        ExecSql(user, {"GERENTE", HashPassword("rosa7"), "S", 7}); // may register products
        ExecSql(user, {"LIA", HashPassword("lirio8"), "N", 2}); // may print the cash closing
        const QString method = "INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)";
        ExecSql(method, {"DINHEIRO", "S", 1});
        ExecSql(method, {"CARTAO", "C", 2});
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPOS,1), 1, 'CABELO')");
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPOS,1), 2, 'SERVICOS')");
        ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT, COMISSAO) "
                "VALUES (GEN_ID(KITMASTER,1), '7', 'ESCOVA COMPLETA', 150, 40)");
        ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), '7', '21', 1)");

        // The receipt and the cash report are shown, never sent to a printer.
        TicketSettings s;
        s.setLine(TicketSettings::Printer, "Visualizar");
        ASSERT_TRUE(s.save());
    }
    void TearDown() override
    {
        Tabela->closeAll();
        QFile::remove(TicketSettings::filePath());
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
        Session() = SalonSession{};
    }
};

} // namespace

TEST_F(ServiceTicketFlowTest, OneComandaFromTheOpeningToTheClosingOfTheRegister)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TextOutputCapture printed;
    const QDate today = QDate::currentDate();
    const QString todayText = FormatDate(today);
    // The register is opened for the day before: that day is the date of every sale in it.
    const QDate saleDay = today.addDays(-1);
    const QString saleDayText = FormatDate(saleDay);

    // As the program starts: every module's windows registered, then the main window and
    // the login window its start-up shows.
    RegisterAllWindows();
    TFormPrincipal main(DefaultPrincipalHooks());
    WhenModal<TFormProtecao>([](TFormProtecao* login) {
        activate(login);
        type(login->EditNome, "gerente");
        login->EditSenha->setFocus();
        QTest::keyClicks(login->EditSenha, "rosa7");
        QTest::mouseClick(login->SpeedButtonColor2, Qt::LeftButton);
    });
    ASSERT_EQ(main.Startup(), AfterLogin::MainWindow);
    EXPECT_EQ(Session().CurrentUserName, "GERENTE");
    EXPECT_EQ(Session().CompanyName, "SALAO FLOR DE LIS");
    main.ShowMain();

    // The salon's products and a service, registered in the catalogue.
    struct NewProduct {
        const char* code;
        const char* group;
        const char* name;
        const char* price;
        const char* commission;
    };
    WhenModal<TFormProd>([](TFormProd* w) {
        activate(w);
        for (const NewProduct& p : {NewProduct{"20", "CABELO", "shampoo", "30", "10"},
                                    NewProduct{"21", "CABELO", "mascara capilar", "25", "8"},
                                    NewProduct{"30", "SERVICOS", "corte feminino", "50", "40"}}) {
            click(w, "SpeedButtonColor11");
            auto* code = child<QLineEdit>(w, "Edit1");
            code->selectAll();
            QTest::keyClicks(code, p.code);
            QTest::keyClick(code, Qt::Key_Return);
            auto* group = child<QComboBox>(w, "ComboBox1");
            EXPECT_TRUE(group->hasFocus());
            group->setCurrentIndex(group->findText(p.group));
            QTest::keyClick(group, Qt::Key_Return);
            auto* name = child<QLineEdit>(w, "Edit2");
            QTest::keyClicks(name, p.name);
            QTest::keyClick(name, Qt::Key_Return);
            QTest::keyClicks(child<QLineEdit>(w, "Edit3"), "un");
            click(w, "RadioButtonVendas");
            auto* price = child<QLineEdit>(w, "Edit5");
            price->setFocus();
            QTest::keyClicks(price, p.price);
            QTest::keyClick(price, Qt::Key_Return);
            auto* commission = child<QLineEdit>(w, "Edit6");
            EXPECT_TRUE(commission->hasFocus());
            QTest::keyClicks(commission, p.commission);
            QTest::keyClick(commission, Qt::Key_Return); // confirms
        }
        w->close();
    });
    main.RunLauncher("BtnCadastroProdutos");
    EXPECT_EQ(Rows("SELECT CODIGO, CLASSE, NOME, UNIDADE, VALOR, PESO, TIPOPROD, ESTGERAL FROM PRODUTOS ORDER BY CODIGO"),
              RowList({"20|1|SHAMPOO|UN|30.00|10.00|Vendas|0.00", "21|1|MASCARA CAPILAR|UN|25.00|8.00|Vendas|0.00",
                       "30|2|CORTE FEMININO|UN|50.00|40.00|Vendas|0.00"}));

    // The salon's professionals and clients, registered in their windows: each code typed is
    // not on file yet, so the window asks and creates it, and "Confirme" saves the name.
    struct NewPerson {
        const char* code;
        const char* name;
        const char* professional;
    };
    WhenModal<TFormVendedor>([](TFormVendedor* w) {
        activate(w);
        for (const NewPerson& p : {NewPerson{"2", "bia", ""}, NewPerson{"5", "carla", ""}}) {
            type(w->Edit1, p.code);
            EXPECT_TRUE(w->DBEdits[0]->hasFocus());
            QTest::keyClicks(w->DBEdits[0], p.name);
            click(w, "SpeedButtonColor14");
        }
        w->close();
    });
    main.RunLauncher("BtnCadastroProfissionais");
    WhenModal<TFormCliente>([](TFormCliente* w) {
        activate(w);
        for (const NewPerson& p : {NewPerson{"3", "beatriz lima", ""}, NewPerson{"7", "ana souza", "5"}}) {
            type(w->Edit1, p.code);
            EXPECT_TRUE(w->DBEdits[0]->hasFocus());
            QTest::keyClicks(w->DBEdits[0], p.name);
            QTest::keyClicks(w->DBEdits[10], p.professional);
            click(w, "SpeedButtonColor14");
        }
        w->close();
    });
    main.RunLauncher("BtnCadastroClientes");
    EXPECT_EQ(answers.texts(), QStringList({"Não cadastrado - Deseja cadastrar ?", "Não cadastrado - Deseja cadastrar ?",
                                            "Cliente Nao Cadastrado", "Cliente Nao Cadastrado"}));
    EXPECT_EQ(Rows("SELECT CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO"), RowList({"2|BIA", "5|CARLA"}));
    EXPECT_EQ(Rows("SELECT CODIGO, NOME, OPERADOR, VEDEDOR FROM CLIENTES ORDER BY CODIGO"),
              RowList({"3|BEATRIZ LIMA|GERENTE|null", "7|ANA SOUZA|GERENTE|5"}));
    answers.clear();

    // The register opened with its float.
    WhenModal<TFormAbrFec>([&](TFormAbrFec* w) {
        activate(w);
        EXPECT_EQ(w->stateText(), "Caixa Fechado");
        click(w, "SpeedButtonColor11");
        auto* date = child<QLineEdit>(w, "MaskEdit1");
        EXPECT_EQ(date->text(), todayText);
        date->setText("");
        date->setCursorPosition(0);
        QTest::keyClicks(date, saleDay.toString("ddMMyy"));
        QTest::keyClick(date, Qt::Key_Return);
        auto* opening = child<QLineEdit>(w, "Edit3");
        EXPECT_TRUE(opening->hasFocus());
        QTest::keyClicks(opening, "100");
        QTest::keyClick(opening, Qt::Key_Return);
        if (w->isVisible())
            w->close();
    });
    main.RunLauncher("BtnAbrirFecharCaixa");
    EXPECT_EQ(answers.texts(), QStringList({"|             Foi Aberto Novo Caixa             |"}));
    EXPECT_EQ(Rows("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"), RowList({"31|31"}));
    EXPECT_EQ(Rows("SELECT CAIXA, DATA, ABERTURA FROM CONTDATA"),
              RowList({"31|" + saleDay.toString(Qt::ISODate).toStdString() + "|100.00"}));

    // The counter sale: comanda "N", the client and professional searched, a product
    // line and a composition line, then "Fechar Pagamento".
    answers.clear();
    bool checkoutSeen = false;
    int mesaLines = -1;
    WhenModal<TFormBalcao>([&](TFormBalcao* b) {
        activate(b);
        EXPECT_EQ(b->LabelCaixa->text(), "Caixa N. 0000031  " + saleDayText);
        EXPECT_EQ(b->LabelEstadoCaixa->text(), "-- >  Caixa Aberto  <--");

        WhenModal<TFormBusca>([](TFormBusca* busca) {
            busca->searchField()->setText("ANA");
            busca->accept();
        });
        WhenModal<TFormBuscaVend>([](TFormBuscaVend* vend) {
            vend->searchField()->setText("CARLA");
            vend->accept();
        });
        type(b->Edit1, "N");
        activate(b); // the searches have closed
        EXPECT_EQ(b->Edit1->text(), "1");
        EXPECT_EQ(b->LabelTitulo->text(), "Servico..:0001 / AtendenteCARLA / Cliente:ANA SOUZA");
        EXPECT_EQ(Rows("SELECT MESA, CLIENTE, VENDEDOR FROM CABMESA"), RowList({"1|7|5"}));

        // Two shampoos sold by the comanda's professional.
        type(b->Edit2, "5");
        type(b->Edit3, "20");
        EXPECT_EQ(b->Edit5->text(), "30,00");
        type(b->Edit4, "2");
        b->Edit5->setFocus();
        QTest::keyClick(b->Edit5, Qt::Key_Return);
        type(b->Edit8, "N");
        EXPECT_EQ(b->LabelTotal->text(), "       60,00");

        // The composition, done by the other professional.
        type(b->Edit1, "1");
        type(b->Edit2, "2");
        type(b->Edit3, "*7");
        EXPECT_EQ(b->LabelNome->text(), "ESCOVA COMPLETA");
        EXPECT_EQ(b->Edit5->text(), "150,00");
        type(b->Edit4, "1");
        b->Edit5->setFocus();
        QTest::keyClick(b->Edit5, Qt::Key_Return);
        type(b->Edit8, "N");
        EXPECT_EQ(b->LabelTotal->text(), "      210,00");

        // The cut, a service of the catalogue, by the same professional.
        type(b->Edit1, "1");
        type(b->Edit2, "2");
        type(b->Edit3, "30");
        EXPECT_EQ(b->LabelNome->text(), "CORTE FEMININO");
        EXPECT_EQ(b->Edit5->text(), "50,00");
        type(b->Edit4, "1");
        b->Edit5->setFocus();
        QTest::keyClick(b->Edit5, Qt::Key_Return);
        type(b->Edit8, "N");
        EXPECT_EQ(b->LabelTotal->text(), "      260,00");
        mesaLines = ScalarSql("SELECT COUNT(*) FROM MESA WHERE MESA = 1").toInt();
        EXPECT_EQ(Rows("SELECT CODIGO, NOMEP, QUANT, VALOR, FUNC, RETORNO FROM MESA ORDER BY ID"),
                  RowList({"20|SHAMPOO|2.00|30.00|5|null", "*7|ESCOVA COMPLETA|1.00|150.00|2|null",
                           "30|CORTE FEMININO|1.00|50.00|2|null"}));

        // "Recebimentos" names the comanda; the checkout pays it in cash and by card.
        WhenModal<TFormRecDin>([&](TFormRecDin* rec) {
            EXPECT_EQ(rec->Edit1->text(), "1");
            EXPECT_EQ(rec->Label2->text().trimmed(), "ANA SOUZA");
            WhenModal<TFormFecCom>([&](TFormFecCom* f) {
                checkoutSeen = true;
                activate(f);
                EXPECT_EQ(f->Label5->text().trimmed(), "260,00");
                EXPECT_EQ(f->Edit12->text(), "7");
                EXPECT_EQ(f->Label34->text().trimmed(), "ANA SOUZA");
                EXPECT_EQ(f->ComboBox1->currentText(), "01 DINHEIRO");
                EXPECT_EQ(f->ComboBox2->currentText(), "02 CARTAO");
                f->Edit3->setFocus(Qt::TabFocusReason);
                f->Edit3->selectAll();
                QTest::keyClicks(f->Edit3, "150");
                f->Edit4->setFocus(Qt::TabFocusReason);
                f->Edit4->selectAll();
                QTest::keyClicks(f->Edit4, "120");
                f->Edit5->setFocus(Qt::TabFocusReason);
                EXPECT_EQ(f->Label7->text().trimmed(), "Troco");
                EXPECT_EQ(f->Label8->text().trimmed(), "10,00");
                f->BitBtn1->click();
                EXPECT_TRUE(f->saleClosed());
                if (f->isVisible())
                    f->reject();
            });
            rec->SpeedButtonColor1Click();
        });
        b->BitBtn1->click();
        EXPECT_TRUE(checkoutSeen);
        EXPECT_EQ(b->DBGrid2->model()->rowCount(), 0);

        // The counter's own "Imprimir Mov Caixa" asks who may print it, whoever is logged.
        activate(b);
        WhenModal<TFormAcessos>([](TFormAcessos* who) {
            activate(who);
            type(who->EditNome, "lia");
            who->EditSenha->setFocus();
            QTest::keyClicks(who->EditSenha, "lirio8");
            QTest::mouseClick(who->SpeedButtonColor1, Qt::LeftButton);
        });
        WhenModal<TFormFecha>([](TFormFecha* f) {
            activate(f);
            EXPECT_EQ(f->numberField()->text(), "31");
            f->numberField()->setFocus();
            QTest::keyClick(f->numberField(), Qt::Key_Return);
            f->close();
        });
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
    EXPECT_EQ(Rows("SELECT NUMERADOR FROM EMPRESA"), RowList({"501"}));
    EXPECT_EQ(Rows("SELECT ULTFATURA FROM CLIENTES WHERE CODIGO = 7"), RowList({today.toString(Qt::ISODate).toStdString()}));
    EXPECT_EQ(Rows("SELECT ULTFATURA FROM CLIENTES WHERE CODIGO = 3"), RowList({"null"}));
    EXPECT_EQ(Rows("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, NFISCAL, CAIXA "
                   "FROM RECARQ ORDER BY DUPLICATA"),
              RowList({"01-000501|7|ANA SOUZA|" + day + "|" + day + "|" + day + "|140.00|501|31",
                       "02-000501|7|ANA SOUZA|" + day + "|" + day + "|" + day + "|120.00|501|31"}));
    EXPECT_EQ(Rows("SELECT NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA FROM FATURA"),
              RowList({"501|31|" + day + "|ANA SOUZA|260.00|5|1"}));
    // The ticket total (no service code open, no register on that row; no discount row for
    // no discount), then one row per line: the product of a sale paid partly by card is
    // booked as such; a composition's commission is always released.
    EXPECT_EQ(Rows("SELECT TIPO, CODIGO, VALOR, CONTROLE, CAIXA, CLIENTE, COMANDA FROM SERVICO "
                   "WHERE TIPO IN (2, 6) ORDER BY TIPO"),
              RowList({"2|0|260.00|501|null|7|1"}));
    EXPECT_EQ(Rows("SELECT TIPO, CODIGO, VALOR, COMISSAO, CONTROLE, CAIXA, CLIENTE, SERVICONOME, DATA FROM SERVICO "
                   "WHERE TIPO NOT IN (2, 6) ORDER BY ID"),
              RowList({"9|5|60.00|10.00|501|31|7|SHAMPOO|" + day,
                       "1|2|150.00|40.00|501|31|7|ESCOVA COMPLETA|" + day,
                       "9|2|50.00|40.00|501|31|7|CORTE FEMININO|" + day}));
    EXPECT_EQ(Rows("SELECT CODIGO, SAIDA, NFISCAL, VENDEDOR, VALOR, COMANDA, CAIXA, CLIENTE, CODKIT, DATA "
                   "FROM ESTFIC ORDER BY ID"),
              RowList({"20|2.00|501|5|30.00|1|31|7|null|" + day, "21|1.00|null|5|null|1|31|7|null|" + day,
                       "null|1.00|501|5|150.00|1|31|7|7|" + day, "30|1.00|501|5|50.00|1|31|7|null|" + day}));
    // No stock was booked for the new products: the sale takes it below zero.
    EXPECT_EQ(Rows("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO"), RowList({"20|-2.00", "21|-1.00", "30|-1.00"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CABMESA"), RowList({"0"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM MESA"), RowList({"0"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM HISTORICO"), RowList({"0"}));

    // The cash closing report of the register: 40 columns, shown; the same from the main
    // window as from the counter.
    answers.clear();
    WhenModal<TFormFecha>([](TFormFecha* f) {
        activate(f);
        EXPECT_EQ(f->numberField()->text(), "31");
        f->numberField()->setFocus();
        QTest::keyClick(f->numberField(), Qt::Key_Return);
        f->close();
    });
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
    WhenModal<TFormAbrFec>([](TFormAbrFec* w) {
        activate(w);
        EXPECT_EQ(w->stateText(), "Caixa Aberto");
        EXPECT_EQ(w->numberText(), "0000031");
        click(w, "SpeedButtonColor12");
        w->close();
    });
    main.RunLauncher("BtnAbrirFecharCaixa");
    EXPECT_EQ(answers.texts(), QStringList({"|             O Caixa foi Fechado             |"}));
    EXPECT_EQ(Rows("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"), RowList({"0|31"}));
    EXPECT_FALSE(CashRegisterOpen());

    main.close();
}
