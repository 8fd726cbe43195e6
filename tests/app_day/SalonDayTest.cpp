// A whole salon day through the real windows, from the supplied database: the catalogue,
// the professionals and the clients registered in their windows, the day's appointments,
// the register opened, three comandas for three clients and two professionals (products, a
// composition and a split code) closed in cash, by card and on an open title, one sale
// cancelled, a stock entry booked, the cash closing report printed and the register closed;
// then the reports that read the day are checked against the rows the day wrote.
#include "app/UnitPrincipal.h"
#include "app/WindowRegistry.h"
#include "clients/ClientStatement.h"
#include "clients/Commissions.h"
#include "clients/DailySales.h"
#include "clients/Receivables.h"
#include "clients/UnitCliente.h"
#include "clients/UnitCadDup.h"
#include "clients/uAgenda.h"
#include "clients/uEditAgendamento.h"
#include "core/data/Sql.h"
#include "core/report/TextOutput.h"
#include "core/text/Dates.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "sales/ReceivablesByMethod.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitCancel.h"
#include "stock/PayablesReports.h"
#include "stock/StockReports.h"
#include "stock/UnitCompCadItens.h"
#include "stock/UnitCompCadastra.h"
#include "stock/UnitCadDupX.h"
#include "stock/UnitMovEst.h"
#include "stock/uComposicoes.h"
#include "support/ModalDriver.h"
#include "support/RowStrings.h"
#include "support/SalonSteps.h"
#include "support/WindowTestSupport.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace salonsteps;
using testdb::RowList;
using testdb::RowStrings;
using testmodal::WhenModal;
using wintest::child;
using wintest::click;

namespace {

// Types into a field without leaving it, for forms that act only on their buttons.
void typeInto(QWidget* w, const char* name, const QString& text)
{
    if (auto* e = child<QLineEdit>(w, name)) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
}

void typeNamed(QWidget* w, const char* name, const QString& text)
{
    if (auto* e = child<QLineEdit>(w, name))
        type(e, text);
}

class SalonDayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The supplied database: only its first rows.
        ASSERT_NO_FATAL_FAILURE(PrepareSalon(
            {"MORLEST", "CLIENTES", "VENDEDOR", "PRODUTOS", "KITMASTER", "KITPROD", "ESTFIC", "CABMESA", "MESA",
             "FORMAPAGA", "TIPOS", "FATURA", "SERVICO", "RECARQ", "RECFIC", "CONTDATA", "DESPLOJA", "HISTORICO",
             "AGENDAMENTO", "FORNECEDOR", "PAGARQ", "PAGFIC", "TIPBAIXA"},
            0, 0));
        // What the salon set up before its first day: its users, payment methods, product
        // groups and a supplier.
        AddUser("GERENTE", "rosa7", true, 63);
        AddPaymentMethod("DINHEIRO", "S", 1);
        AddPaymentMethod("CARTAO", "C", 2);
        AddPaymentMethod("A PRAZO", "N", 3);
        ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 4, 'DISTRIBUIDORA BELA')");
        ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (GEN_ID(TIPBAIXA,1), 1, 'BOLETO')");
    }
    void TearDown() override { CleanUpSalon(); }
};

} // namespace

TEST_F(SalonDayTest, ADayFromTheCatalogueToTheReports)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TextOutputCapture printed;
    const QDate day = QDate::currentDate();
    const QString dayText = FormatDate(day);
    const std::string iso = day.toString(Qt::ISODate).toStdString();

    RegisterAllWindows();
    TFormPrincipal main(DefaultPrincipalHooks());
    ASSERT_EQ(LogIn(main, "gerente", "rosa7"), AfterLogin::MainWindow);
    main.ShowMain();

    // The catalogue: two products, two services and a split code sharing a line between a
    // product and a service.
    RegisterProducts(main, {{"20", "CABELO", "shampoo", "30", "10"},
                            {"21", "CABELO", "mascara capilar", "25", "8"},
                            {"30", "SERVICOS", "corte feminino", "50", "40"},
                            {"31", "SERVICOS", "escova", "40", "30"},
                            {"/20/31/", "SERVICOS", "escova com shampoo", "60", "20"}});
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME, VALOR, PESO FROM PRODUTOS ORDER BY CODIGO"),
              RowList({"/20/31/|ESCOVA COM SHAMPOO|60.000|20.000", "20|SHAMPOO|30.000|10.000",
                       "21|MASCARA CAPILAR|25.000|8.000", "30|CORTE FEMININO|50.000|40.000",
                       "31|ESCOVA|40.000|30.000"}));
    // What the shampoo costs the salon, as its catalogue card keeps it: the commission report
    // prints it beside each sale of it.
    ExecSql("UPDATE PRODUTOS SET CUSTO = 12.34 WHERE CODIGO = '20'");
    // The composition "hidratação": a service that uses a mask.
    WhenModal<TfrmComposicoes>([](TfrmComposicoes* w) {
        activate(w);
        WhenModal<TFormCompCadastra>([](TFormCompCadastra* f) {
            activate(f);
            typeInto(f, "Edit1", "7");
            typeInto(f, "Edit2", "hidratacao");
            typeInto(f, "Edit3", "90");
            typeInto(f, "Edit4", "35");
            click(f, "SpeedButtonColor14");
            if (f->isVisible())
                f->reject();
        });
        click(w, "SpeedButtonColor11"); // "Novo"
        auto* kits = child<QTableView>(w, "GridKits");
        if (w->kits().rowCount() == 1) {
            // Its items' sheet opens on a double click over the composition.
            const QPoint at = kits->visualRect(kits->model()->index(0, 1)).center();
            QTest::mouseClick(kits->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(kits->viewport(), Qt::LeftButton, {}, at);
            WhenModal<TFormCompCadItens>([](TFormCompCadItens* f) {
                activate(f);
                typeInto(f, "Edit1", "21");
                f->Edit1Exit();
                typeInto(f, "Edit2", "1");
                click(f, "SpeedButtonColor14");
                if (f->isVisible())
                    f->reject();
            });
            click(w, "SpeedButtonColor16");
            EXPECT_EQ(w->items().rowCount(), 1);
        }
        w->close();
    });
    main.RunLauncher("BtnComposicaoServicos");
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME, VALOT, COMISSAO FROM KITMASTER"),
              RowList({"7|HIDRATACAO|90.000|35.000"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO, CODPROD, QUANT FROM KITPROD"), RowList({"7|21|1.000"}));

    // Professionals and clients.
    RegisterProfessionals(main, {{"2", "bia"}, {"5", "carla"}});
    RegisterClients(main, {{"3", "beatriz lima"}, {"7", "ana souza"}, {"9", "clara reis"}});
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO"), RowList({"2|BIA", "5|CARLA"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME FROM CLIENTES ORDER BY CODIGO"),
              RowList({"3|BEATRIZ LIMA", "7|ANA SOUZA", "9|CLARA REIS"}));

    // The day's appointments, booked on the agenda: a double click on the professional's
    // cell at the time opens the editor with both already chosen.
    struct Booking {
        const char* professional;
        QTime start;
        const char *client, *service, *value, *cell;
    };
    WhenModal<TfrmAgenda>([day](TfrmAgenda* w) {
        activate(w);
        EXPECT_EQ(w->MonthCalendar1->selectedDate(), day);
        QAbstractItemModel* grid = w->DBGrid1->model();
        for (const Booking& bk :
             {Booking{"CARLA", QTime(9, 0), "ana souza", "hidratacao", "90", "ANA SOUZA/HIDRATACAO"},
              Booking{"BIA", QTime(10, 0), "beatriz lima", "corte", "50", "BEATRIZ LIMA/CORTE"},
              Booking{"CARLA", QTime(11, 0), "clara reis", "escova", "40", "CLARA REIS/ESCOVA"}}) {
            int row = -1, column = -1;
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->index(r, 0).data().toString() == bk.start.toString("HH:mm:ss"))
                    row = r;
            for (int c = 1; c < grid->columnCount(); ++c)
                if (grid->headerData(c, Qt::Horizontal).toString() == bk.professional)
                    column = c;
            ASSERT_TRUE(row >= 0 && column > 0) << bk.professional;
            const QModelIndex cell = grid->index(row, column);
            w->DBGrid1->scrollTo(cell);
            const QPoint at = w->DBGrid1->visualRect(cell).center();
            bool confirmed = false;
            WhenModal<TfrmEditAgendamento>([bk, &confirmed](TfrmEditAgendamento* e) {
                activate(e);
                EXPECT_EQ(e->cbFuncionario->currentText(), bk.professional);
                EXPECT_EQ(e->dtpHoraIni->time(), bk.start);
                e->cbCliente->setFocus();
                QTest::keyClicks(e->cbCliente->lineEdit(), bk.client);
                typeInto(e, "edtServico", bk.service);
                typeInto(e, "edtValor", bk.value);
                QTest::mouseClick(e->btnConfirmar, Qt::LeftButton);
                confirmed = !e->isVisible();
                if (e->isVisible())
                    e->reject();
            });
            QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
            EXPECT_TRUE(confirmed) << bk.client;
            EXPECT_EQ(grid->index(row, column).data().toString(), bk.cell);
        }
        w->close();
    });
    main.RunLauncher("BtnAgendaServicos");
    EXPECT_EQ(RowStrings("SELECT V.CODIGO, A.HORA_INICIO, A.HORA_FIM, C.CODIGO, A.CLIENTE_NOME, A.SERVICO, A.VALOR, A.STATUS "
                         "FROM AGENDAMENTO A JOIN VENDEDOR V ON V.ID = A.FUNCIONARIO_ID "
                         "JOIN CLIENTES C ON C.ID = A.CLIENTE_ID WHERE A.DATA = ? ORDER BY A.HORA_INICIO",
                         {day}),
              RowList({"5|09:00:00.000|09:30:00.000|7|null|HIDRATACAO|90.000|0",
                       "2|10:00:00.000|10:30:00.000|3|null|CORTE|50.000|0",
                       "5|11:00:00.000|11:30:00.000|9|null|ESCOVA|40.000|0"}));
    EXPECT_EQ(RowStrings("SELECT COUNT(*) FROM AGENDAMENTO WHERE DATA = ?", {day}), RowList({"3"}));

    // The register opened with its float.
    answers.clear();
    OpenRegister(main, day, "100");
    EXPECT_EQ(RowStrings("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"), RowList({"1|1"}));

    // The counter: three comandas, closed in cash and by card, on an open title, and in
    // cash with change.
    WhenModal<TFormBalcao>([&](TFormBalcao* b) {
        activate(b);
        OpenComanda(b, "ANA", "CARLA");
        AddLine(b, "1", "5", "20", "2");
        AddLine(b, "1", "2", "*7", "1");
        EXPECT_EQ(b->LabelTotal->text(), "      150,00");

        OpenComanda(b, "BEATRIZ", "BIA");
        AddLine(b, "2", "2", "30", "1");
        // The split code is reached through the product search.
        WhenModal<TFormLcPro>([](TFormLcPro* search) {
            activate(search);
            QTest::keyClicks(search->searchField(), "escova com");
            search->accept();
        });
        AddLine(b, "2", "2", "0", "1");
        EXPECT_EQ(b->LabelTotal->text(), "      110,00");

        OpenComanda(b, "CLARA", "CARLA");
        AddLine(b, "3", "5", "31", "1");
        AddLine(b, "3", "5", "21", "1");
        EXPECT_EQ(b->LabelTotal->text(), "       65,00") << answers.texts().join("|").toStdString();
        EXPECT_EQ(RowStrings("SELECT MESA, CLIENTE, VENDEDOR FROM CABMESA ORDER BY MESA"),
                  RowList({"1|7|5", "2|3|2", "3|9|5"}));

        EXPECT_TRUE(CloseComanda(b, "1", {"100", "50", ""}));
        EXPECT_TRUE(CloseComanda(b, "2", {"", "", "110"}));
        EXPECT_TRUE(CloseComanda(b, "3", {"70", "", ""}));
        b->dxBarLargeButton275Click(); // "Sair de Vendas"
        if (b->isVisible())
            b->reject();
    });
    main.RunLauncher("BtnServicosVendas");
    EXPECT_EQ(RowStrings("SELECT COUNT(*) FROM CABMESA"), RowList({"0"}));
    EXPECT_EQ(RowStrings("SELECT COUNT(*) FROM MESA"), RowList({"0"}));
    EXPECT_EQ(RowStrings("SELECT NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA FROM FATURA ORDER BY NOTA"),
              RowList({"1|1|" + iso + "|ANA SOUZA|150.000|5|1", "2|1|" + iso + "|BEATRIZ LIMA|110.000|2|2",
                       "3|1|" + iso + "|CLARA REIS|65.000|5|3"}));
    // Cash is booked less the change; the open title waits for its payment.
    EXPECT_EQ(RowStrings("SELECT DUPLICATA, CODIGO, VALOR, BAIXA, NFISCAL, CAIXA FROM RECARQ ORDER BY DUPLICATA"),
              RowList({"01-000001|7|100.000|" + iso + "|1|1", "01-000003|9|65.000|" + iso + "|3|1",
                       "02-000001|7|50.000|" + iso + "|1|1", "03-000002|3|110.000|null|2|1"}));
    // The split code "/20/31/" takes half a shampoo and half a brushing out of stock.
    EXPECT_EQ(RowStrings("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO"),
              RowList({"/20/31/|0.000", "20|-2.500", "21|-2.000", "30|-1.000", "31|-1.500"}));
    EXPECT_EQ(printed.outputs.size(), 3u); // the three receipts

    // One sale cancelled: the third one, whose client changed her mind.
    answers.clear();
    WhenSignInAsked("gerente", "rosa7");
    WhenModal<TFormCancel>([](TFormCancel* w) {
        activate(w);
        typeNamed(w, "Edit1", "3");
        EXPECT_FALSE(child<QPlainTextEdit>(w, "Memo1")->toPlainText().isEmpty());
        w->SpeedButtonColor14Click();
        w->close();
    });
    main.RunLauncher("BtnCancelarVendas");
    EXPECT_TRUE(answers.texts().contains("       venda Extornada          ")) << answers.texts().join("|").toStdString();
    for (const char* table : {"FATURA WHERE NOTA", "RECARQ WHERE NFISCAL", "SERVICO WHERE CONTROLE", "ESTFIC WHERE NFISCAL"})
        EXPECT_EQ(RowStrings(QString("SELECT COUNT(*) FROM %1 = 3").arg(table)), RowList({"0"})) << table;

    // The afternoon's delivery of shampoo, booked as a stock entry.
    answers.clear();
    WhenModal<TFormMovEst>([&](TFormMovEst* w) {
        activate(w);
        typeNamed(w, "Edit1", "20");
        typeNamed(w, "MaskEdit1", day.toString("ddMMyy"));
        typeNamed(w, "Edit2", "compra distribuidora");
        typeNamed(w, "Edit3", "1");
        typeNamed(w, "Edit4", "12");
        typeNamed(w, "Edit5", "30");
        click(w, "SpeedButtonColor14");
        w->close();
    });
    main.RunLauncher("BtnMovEstoque");
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(RowStrings("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '20'"), RowList({"9.500"}));

    // Beatriz comes back before closing time and pays her title in cash, which releases the
    // commissions of her sale.
    answers.clear();
    WhenModal<TFormCadDup>([&](TFormCadDup* w) {
        activate(w);
        typeNamed(w, "Edit2", "3");
        EXPECT_EQ(child<QLabel>(w, "Label3")->text(), "BEATRIZ LIMA");
        typeNamed(w, "MaskEdit1", day.toString("ddMMyy"));
        typeNamed(w, "Edit1", "2");
        typeNamed(w, "Edit3", "pago em dinheiro");
        child<QComboBox>(w, "ComboBox2")->setCurrentText("C");
        typeNamed(w, "Edit5", "S");
        auto* amount = child<QLineEdit>(w, "Edit4");
        amount->setFocus();
        QTest::keyClicks(amount, "110");
        click(w, "SpeedButtonColor14");
        w->close();
    });
    main.RunLauncher("BtnControleReceber");
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(RowStrings("SELECT CODIGO, VALOR, CAIXABAIXA, NOME FROM RECARQ WHERE CAIXABAIXA IS NOT NULL "
                         "AND NFISCAL IS NULL"),
              RowList({"3|110.000|1|:PAGO EM DINHEIRO"}));

    // The distributor's invoice for the delivery, due in a month.
    answers.clear();
    const QDate due = day.addMonths(1);
    WhenModal<TFormCadDupX>([&](TFormCadDupX* w) {
        activate(w);
        const auto enterText = [w](const char* field, const QString& text) {
            auto* e = child<QLineEdit>(w, field);
            e->setFocus();
            if (!text.isEmpty())
                QTest::keyClicks(e, text);
            QTest::keyClick(e, Qt::Key_Return);
        };
        enterText("Edit1", "5501-a");
        enterText("Edit2", "4");
        EXPECT_EQ(child<QLineEdit>(w, "Edit3")->text(), "DISTRIBUIDORA BELA");
        enterText("Edit3", "");
        enterText("MaskEdit1", day.toString("ddMMyy"));
        enterText("MaskEdit2", due.toString("ddMMyy"));
        enterText("MaskEdit3", "");
        enterText("Edit7", "1");
        enterText("Edit8", "");
        enterText("Edit4", "216");
        enterText("Edit5", ""); // the last field confirms
        w->close();
    });
    main.RunLauncher("BtnCadastroTitulos");
    EXPECT_EQ(answers.texts(), QStringList({"Dupolicata nao Localizada, Cadastra?"}));
    EXPECT_EQ(RowStrings("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR FROM PAGARQ"),
              RowList({"5501-A|4|DISTRIBUIDORA BELA|" + iso + "|" + due.toString(Qt::ISODate).toStdString() +
                       "|null|216.000"}));

    // The cash closing report of the day.
    answers.clear();
    WhenCashReportAsked("1");
    main.RunLauncher("BtnImprimirMovCaixa");
    ASSERT_EQ(printed.outputs.size(), 4u);
    const QStringList report = printed.outputs[3].lines;
    for (const QString& expected : {"Cx.:0000001 Data..:" + dayText, QString("DINHEIRO               100,00"),
                                    QString("CARTAO                  50,00"), QString("A PRAZO                110,00"),
                                    QString("Total da Venda         260,00"), QString("Fundo de Caixa         100,00"),
                                    // Beatriz's payment, among the receivables received
                                    QString(" -      110,00"), QString("                       110,00")})
        EXPECT_TRUE(report.contains(expected)) << expected.toStdString() << "\n"
                                               << report.join("\n").toStdString();

    // The register closed.
    answers.clear();
    CloseRegister(main, "0000001");
    EXPECT_EQ(RowStrings("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"), RowList({"0|1"}));

    // Commissions of the day, per professional, from the ledger the sales wrote.
    struct Commission {
        int professional;
        double gross, commission;
    };
    // The open title's lines earned once it was paid: 40% of the cut, 10% of the split
    // code (the ledger's rate for a shared line) and 35% of the composition.
    for (const Commission& c : {Commission{5, 60, 6}, Commission{2, 200, 57.5}}) {
        commissions::ReportRequest req;
        req.firstCash = 1;
        req.lastCash = 1;
        req.professional = c.professional;
        req.productRate = true;
        const commissions::Report r = commissions::BuildReport(req);
        EXPECT_DOUBLE_EQ(r.gross, c.gross) << c.professional;
        EXPECT_DOUBLE_EQ(r.commission, c.commission) << c.professional;
        // "PRODUTO": the cost of the product each row sold, read from what the close wrote.
        for (const commissions::ReportRow& row : r.rows)
            EXPECT_DOUBLE_EQ(row.productCost, row.clientService.endsWith("/SHAMPOO") ? 12.34 : 0.0)
                << row.clientService.toStdString();
        if (c.professional == 5) {
            EXPECT_TRUE(std::any_of(r.rows.begin(), r.rows.end(), [](const commissions::ReportRow& row) {
                return row.clientService.endsWith("/SHAMPOO");
            }));
        }
    }

    // The open title on Beatriz's statement, and her payment.
    const statement::Result st = statement::Build("3");
    ASSERT_TRUE(st.found);
    EXPECT_EQ(st.name, "BEATRIZ LIMA");
    EXPECT_FALSE(st.lines.empty());
    const auto render = [](const std::vector<account::Line>& lines) {
        QStringList out;
        for (const account::Line& l : lines)
            out << QString("%1|%2|%3|%4").arg(FormatDate(l.date), l.history,
                                              l.debit ? l.debit->format("0.00") : QString(),
                                              l.credit ? l.credit->format("0.00") : QString());
        return out;
    };
    const QStringList statementBefore = render(st.lines);
    const QStringList windowBefore =
        render(receivables::Statement(3, st.name, account::Occasion::ClientChosen));
    // The payment has no title number, so it comes first in title order.
    EXPECT_EQ(statementBefore.join("\n").toStdString(),
              (dayText + "|:PAGO EM DINHEIRO||110,00\n" + dayText + "|Fatura do Titulo 03-000002|110,00|").toStdString());

    // Beatriz marries and her name changes in the client file: her account stays as it was.
    WhenModal<TFormCliente>([](TFormCliente* w) {
        activate(w);
        type(w->Edit1, "3");
        EXPECT_EQ(w->DBEdits[0]->text(), "BEATRIZ LIMA");
        w->DBEdits[0]->selectAll();
        QTest::keyClicks(w->DBEdits[0], "BEATRIZ LIMA SANTOS");
        click(w, "SpeedButtonColor14");
        w->close();
    });
    main.RunLauncher("BtnCadastroClientes");
    const statement::Result renamed = statement::Build("3");
    EXPECT_EQ(renamed.name, "BEATRIZ LIMA SANTOS");
    EXPECT_EQ(render(renamed.lines).join("\n").toStdString(), statementBefore.join("\n").toStdString());
    EXPECT_EQ(account::FinalBalance(renamed.lines), account::FinalBalance(st.lines));
    EXPECT_EQ(render(receivables::Statement(3, renamed.name, account::Occasion::ClientChosen)), windowBefore);

    // The shampoo's stock card: two sold, half in the split code, twelve bought.
    const stockreport::StockCard card = stockreport::BuildStockCard("20", stockreport::ReadPeriod(dayText, dayText));
    ASSERT_TRUE(card.rows);
    double in = 0, out = 0;
    for (int i = 0; i < card.rows->rowCount(); ++i) {
        in += card.rows->value(i, "ENTRADA").toDouble();
        out += card.rows->value(i, "SAIDA").toDouble();
    }
    EXPECT_DOUBLE_EQ(card.opening, 0);
    EXPECT_DOUBLE_EQ(in, 12);
    // The cancelled sale took no shampoo; its stock stays as the sale left it.
    EXPECT_DOUBLE_EQ(out, 2.5);

    // The day's sales of the register: the cancelled one is gone.
    const auto daily = dailysales::SalesRows("1");
    ASSERT_TRUE(daily);
    QStringList dailyRows;
    for (int i = 0; i < daily->rowCount(); ++i)
        dailyRows << daily->value(i, "NOTA").toString() + "|" + daily->value(i, "CLIENTE").toString().trimmed() + "|" +
                         QString::number(daily->value(i, "VALOR").toDouble(), 'f', 2);
    EXPECT_EQ(dailyRows, QStringList({"1|ANA SOUZA|150.00", "2|BEATRIZ LIMA|110.00"}));

    // Payables issued today: the distributor's invoice, still open.
    payreports::Request pr;
    pr.kind = payreports::Kind::Issued;
    pr.firstDate = dayText;
    pr.lastDate = dayText;
    ASSERT_EQ(payreports::CheckRequest(pr), "");
    std::vector<BalanceteRow> payable;
    payreports::StageTitles(pr, payable);
    ASSERT_EQ(payable.size(), 1u);
    EXPECT_EQ(payable[0].Duplicata, "5501-A");
    EXPECT_DOUBLE_EQ(payable[0].Valor, 216);

    // Receivables by method: the day's titles per payment method.
    receivables::Request rr;
    rr.firstDate = dayText;
    rr.lastDate = dayText;
    rr.methodItem = receivables::kAllMethods;
    rr.professional = "0";
    const receivables::Query q = receivables::BuildQuery(rr);
    ASSERT_TRUE(q.ok);
    // The two titles of Ana's sale, Beatriz's title and her payment.
    EXPECT_EQ(RowStrings(q.sql, q.params).size(), 4u);

    main.close();
}
