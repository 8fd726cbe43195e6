/*
 * Drives the counter-sale window TFormBalcao through its fields, buttons and ribbon the way a user
 * would, against the counter test tables. The fixture builds each window with CounterLinks
 * callbacks that return or record fixture fields. A test sets clientChoice, productChoice or
 * receiveNumber before the key or click that calls them, and reads handedOver or cashWindows
 * afterwards. ScopedMessageAnswerer scripts the answers to the window's message boxes and records
 * each one shown. The tests cover numbering, typed numbers, product codes, lines and totals,
 * register state, deletions, client change, the checkout handover, cash rights and rows held by
 * another connection.
 */
#include "CounterFixture.h"

#include "core/data/BoundedWrite.h"
#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/ui/AppKeyHandler.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitExcCom.h"
#include "support/HeldRow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace counter_test;

namespace {
class BalcaoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        ResetCounterTables();
        Session().CompanyName = "SALAO TESTE";
        Session().CurrentUserMaster = "S";
        // The window shows this register, number 12 opened on 05/03/26, as open; setting it to 0
        // later is how a test closes it.
        SetCash(12, QDate(2026, 3, 5));
        AddProduct("10", "CORTE FEMININO", 45.5);
        AddProduct("A1", "ESMALTE", 8);
        AddComposition("7", "PACOTE NOIVA", 250);
        AddProfessional(1, "CASA");
        AddProfessional(2, "BIA");
        AddClient(1, "CONSUMIDOR");
        AddClient(5, "MARIA", "GOSTA DE CAFE");
    }
    void TearDown() override
    {
        // The window is released before the tables close; the first test checks that releasing it
        // restores the key handler count.
        w.reset();
        SetRestrictedAccessAnswerer({});
        Tabela->closeAll();
    }

    // Stand-ins for the windows the counter opens; each records what it was handed.
    CounterLinks fakeLinks()
    {
        CounterLinks l;
        // beforeInsert runs between the window's check and its insert, so a test can write rows
        // the way another workstation would at that moment.
        l.clientSearch = [this](QWidget*) {
            if (beforeInsert)
                beforeInsert();
            return clientChoice;
        };
        l.professionalSearch = [this](QWidget*) { return professionalChoice; };
        l.productSearch = [this](QWidget*) { return productChoice; };
        // The window reads the picked composition from TabKitMaster's current row, so the picker
        // only has to position it on 7.
        l.compositionPicker = [](QWidget*) {
            Tabela->TabKitMaster.open();
            Tabela->TabKitMaster.locate("CODIGO", "7");
        };
        // With receiveNumber 0 nothing moves and the window keeps its current comanda.
        l.comandaToReceive = [this](QWidget*) {
            if (receiveNumber)
                Tabela->TabCabMesa.locate("MESA", receiveNumber);
        };
        // This records the code the window handed over in Session and how many TabMesa lines it
        // left filtered at that moment.
        l.checkout = [this](QWidget*) {
            handedOver << Session().SelectedCode;
            handedLines = Tabela->TabMesa.recordCount();
        };
        // This is the program's real deletion link, so the TFormExcCom dialog actually runs and
        // deletes.
        l.deleteComanda = CounterWindowLinks().deleteComanda;
        l.cashRegister = [this](QWidget*) {
            ++cashWindows;
            // The cash window reopens the register as 13 on 06/03/26, which the rights test
            // expects the window to show afterwards.
            SetCash(13, QDate(2026, 3, 6));
        };
        l.cashReport = [this](QWidget*) { ++reportWindows; };
        l.ticketSettings = [](QWidget*) {};
        return l;
    }

    void open(CounterLinks links)
    {
        w = std::make_unique<TFormBalcao>(nullptr, std::move(links));
        w->show();
        QApplication::setActiveWindow(w.get());
        // The window must be active for the focus-based typing below to reach its fields.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void open() { open(fakeLinks()); }

    // Types into a field reached by focus and leaves it with Enter, as the user does.
    void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // Selecting all first means the keys replace the field's text instead of appending to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void click(const char* ribbonButton) { w->ribbonButton(ribbonButton)->click(); }

    std::unique_ptr<TFormBalcao> w;
    // By default the client search picks 5 (MARIA) and the professional search picks 2 (BIA);
    // productChoice stays empty until a test sets it.
    QString clientChoice = "5", professionalChoice = "2", productChoice;
    std::function<void()> beforeInsert;
    int receiveNumber = 0;
    QStringList handedOver;
    // A value of -1 means the checkout link was never called.
    int handedLines = -1;
    int cashWindows = 0, reportWindows = 0;
};
}

TEST_F(BalcaoWindowTest, CreationShowsTheFirstComandaTheRegisterAndHoldsTheKeys)
{
    AddComanda(3, 5, 2);
    AddComanda(8, 1, 1);
    AddLineRow(3, "10", 2, 45.5);
    // A comanda numbered 0 and its line are removed when the window opens, so the grid lists only
    // 3 and 8.
    AddComanda(0);
    AddLineRow(0, "10", 1, 1);
    const int before = AppKeyHandlers::Current();
    {
        ScopedMessageAnswerer answers;
        open();
        // With an open register, opening the window asks nothing.
        EXPECT_TRUE(answers.calls().isEmpty());
    }
    EXPECT_NE(AppKeyHandlers::Current(), before);
    EXPECT_EQ(w->windowTitle(), "Velkia - Controle de Vendas e Serviços");
    EXPECT_EQ(w->Edit1->text(), "3");
    EXPECT_EQ(w->LabelTitulo->text(), "Serviço..:0003   Atendente: BIA");
    // The total is comanda 3's single line, 2 × 45,50 = 91,00.
    EXPECT_EQ(w->LabelTotal->text(), "       91,00");
    EXPECT_EQ(w->LabelEmpresa->text(), "SALAO TESTE");
    EXPECT_EQ(w->LabelEstadoCaixa->text(), "-- >  Caixa Aberto  <--");
    EXPECT_EQ(w->LabelCaixa->text(), "Caixa N. 0000012  05/03/26");
    EXPECT_EQ(Session().OpenCashDate, "05/03/26");
    EXPECT_EQ(w->DBMemo1->toPlainText(), "GOSTA DE CAFE");
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 2); // the leftover without a number is gone
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 0"), 0);
    EXPECT_EQ(w->MemoHistorico->toPlainText(), ""); // stays empty until a comanda is picked
    ExecSql("INSERT INTO SERVICO (ID, CLIENTE, CAIXA, CODIGO, DATA) VALUES (NEXT VALUE FOR SERVICO, 5, 11, 2, ?)",
            {QDate(2026, 3, 4)});
    ExecSql("INSERT INTO SERVICO (ID, CLIENTE, CAIXA, CODIGO, DATA) VALUES (NEXT VALUE FOR SERVICO, 5, 12, 1, ?)",
            {QDate(2026, 3, 5)});
    // Clicking the row loads the history of comanda 3's client 5, newest first, each row showing
    // the name of its professional code, and wraps the title in bars.
    w->DBGrid2CellClick(0);
    EXPECT_EQ(w->MemoHistorico->toPlainText(), "05/03/26 CASA\n04/03/26 BIA");
    EXPECT_EQ(w->LabelTitulo->text(), "| Serviço..:0003   Atendente: BIA |");
    EXPECT_FALSE(w->ribbonButton("dxBarLargeButton163")->isEnabled()); // agenda not plugged in
    EXPECT_TRUE(w->ribbonButton("dxBarLargeButton59")->isEnabled());
    // The program's own links: every sales window is there, the agenda and the client
    // history wait for their module.
    const CounterLinks& real = CounterWindowLinks();
    // Every one of these program links must be set.
    for (bool plugged : {bool(real.clientSearch), bool(real.professionalSearch), bool(real.productSearch),
                         bool(real.compositionPicker), bool(real.comandaToReceive), bool(real.checkout),
                         bool(real.deleteComanda), bool(real.cashRegister), bool(real.cashReport),
                         bool(real.receiptReprint), bool(real.ticketSettings)})
        EXPECT_TRUE(plugged);
    // The agenda, client period and return scheduling links stay unset, which is why ribbon button
    // 163 is disabled.
    EXPECT_FALSE(real.agenda || real.clientPeriod || real.scheduleReturn);
    w->close();
    w.reset();
    // Releasing the window restores the key handler count.
    EXPECT_EQ(AppKeyHandlers::Current(), before);
}

TEST_F(BalcaoWindowTest, AutomaticNumberingOpensTheNextNumberTakenWhenWritten)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    open();
    type(w->Edit1, "N");
    // "N" prompts before opening, and the answer "S" opens the comanda with the searched client 5
    // and professional 2.
    ASSERT_EQ(answers.texts(), QStringList{"Serviço  não foi aberta, dejesa abrir?"});
    EXPECT_EQ(w->Edit1->text(), "1");
    EXPECT_TRUE(w->Edit2->hasFocus());
    const auto c = comanda::FindComanda(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->client, 5);
    EXPECT_EQ(c->professional, 2);
    EXPECT_EQ(w->LabelTitulo->text(), "Servico..:0001 / AtendenteBIA / Cliente:MARIA");

    ExecSql("DELETE FROM CABMESA");
    AddComanda(3);
    AddComanda(12);
    type(w->Edit1, "N");
    // The next number is the highest plus one, so with 3 and 12 present the result is 13, not the
    // gap at 4.
    EXPECT_EQ(w->Edit1->text(), "13");
    EXPECT_TRUE(comanda::FindComanda(13));

    // Another workstation takes 14 while the client is being chosen: this one gets 15.
    beforeInsert = [] { AddComanda(14); };
    type(w->Edit1, "N");
    EXPECT_EQ(w->Edit1->text(), "15");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM CABMESA WHERE MESA = 14"), 1);
    beforeInsert = nullptr;

    // Closed at the checkout: numbering starts again at 1.
    ExecSql("DELETE FROM CABMESA");
    // Lower-case n works too, and with no comanda left numbering starts again at 1.
    type(w->Edit1, "n");
    EXPECT_EQ(w->Edit1->text(), "1");
}

TEST_F(BalcaoWindowTest, TheComandaListKeepsTableOrderUntilNSortsIt)
{
    AddComanda(12);
    AddComanda(3);
    AddComanda(7);
    open();
    auto numbers = [this] {
        QStringList n;
        for (int r = 0; r < w->DBGrid2->model()->rowCount(); ++r)
            n << w->DBGrid2->model()->index(r, 0).data().toString().trimmed();
        return n;
    };
    EXPECT_EQ(w->Edit1->text(), "12"); // the first comanda written
    // Until "N" is used, the grid keeps the order in which the rows were written.
    EXPECT_EQ(numbers(), QStringList({"12", "3", "7"}));
    type(w->Edit1, "3");
    EXPECT_EQ(numbers(), QStringList({"12", "3", "7"}));

    ScopedMessageAnswerer answers({"N"});
    type(w->Edit1, "N");
    EXPECT_EQ(w->Edit1->text(), "13");
    // After "N" the grid is sorted by number, and the reload below keeps that order.
    EXPECT_EQ(numbers(), QStringList({"3", "7", "12"}));
    AddComanda(5);
    w->SpeedButton4->click(); // reload: the sorted order stays
    EXPECT_EQ(numbers(), QStringList({"3", "5", "7", "12"}));
}

TEST_F(BalcaoWindowTest, TypedNumbersFindOpenComandasAndNeverOpenOneTwice)
{
    AddComanda(7, 5, 2);
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    open();
    // Leading zeros are dropped and an existing comanda is found without a question.
    type(w->Edit1, "007");
    EXPECT_EQ(w->Edit1->text(), "7");
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_EQ(w->LabelTitulo->text(), "Servico..:0007 / AtendenteBIA / Cliente:MARIA");

    type(w->Edit1, "ABC");
    // Text that is not a number becomes "0" and asks nothing.
    EXPECT_EQ(w->Edit1->text(), "0");
    EXPECT_TRUE(answers.calls().isEmpty());

    // Comanda 9 is opened on another workstation while this one asks for the client.
    beforeInsert = [] { AddComanda(9, 1, 1); };
    type(w->Edit1, "9");
    EXPECT_EQ(answers.texts(), QStringList{"Serviço  não foi aberta, dejesa abrir?"});
    // Comanda 9 appeared during the client search, so it is not inserted a second time and keeps
    // the other workstation's client 1.
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM CABMESA WHERE MESA = 9"), 1);
    EXPECT_EQ(comanda::FindComanda(9)->client, 1);
    EXPECT_EQ(w->Edit1->text(), "9");

    // Answering "Não" opens nothing.
    beforeInsert = nullptr;
    ScopedMessageAnswerer no({"N"});
    type(w->Edit1, "20");
    // Answering "N" to the open question writes no row.
    EXPECT_FALSE(comanda::FindComanda(20));
}

TEST_F(BalcaoWindowTest, CodesResolveProductsCompositionsAndTheSearch)
{
    AddComanda(3);
    open();
    ScopedMessageAnswerer answers;
    type(w->Edit3, "10");
    EXPECT_EQ(w->Edit3->text(), "10");
    // A numeric code fills the price with a decimal comma and the name, then moves focus to the
    // quantity.
    EXPECT_EQ(w->Edit5->text(), "45,50");
    EXPECT_EQ(w->LabelNome->text(), "CORTE FEMININO");
    EXPECT_TRUE(w->Edit4->hasFocus());

    // A leading "*" looks the code up among the compositions.
    type(w->Edit3, "*7");
    EXPECT_EQ(w->Edit3->text(), "*7");
    EXPECT_EQ(w->Edit5->text(), "250,00");
    EXPECT_EQ(w->LabelNome->text(), "PACOTE NOIVA");

    // A code with a letter is refused when typed ...
    type(w->Edit3, "A1");
    // A typed code containing a letter is refused, focus stays on the code, and the name label
    // falls back to its hint.
    EXPECT_EQ(answers.texts(), QStringList{"Produto não Localizado "});
    EXPECT_TRUE(w->Edit3->hasFocus());
    EXPECT_EQ(w->LabelNome->text(), "Digite 0 [zero] para pesquisar produto");
    answers.clear();
    // ... and found through "0"; leaving the field again keeps it.
    productChoice = "A1";
    // "0" runs the product search, and the field takes the code it returns.
    type(w->Edit3, "0");
    EXPECT_EQ(w->Edit3->text(), "A1");
    EXPECT_EQ(w->Edit5->text(), "8,00");
    w->Edit3->setFocus();
    QTest::keyClick(w->Edit3, Qt::Key_Return);
    // Leaving the field again with the code the search returned is not refused.
    EXPECT_EQ(w->Edit3->text(), "A1");
    EXPECT_TRUE(answers.calls().isEmpty());

    productChoice = "*7";
    type(w->Edit3, "0");
    EXPECT_EQ(w->Edit3->text(), "*7");
    type(w->Edit3, "*99");
    EXPECT_EQ(answers.texts(), QStringList{"Produto não Localizado "});
    // An unknown composition is refused without clearing the price of the last one found.
    EXPECT_EQ(w->Edit5->text(), "250,00"); // the price keeps its value

    // The ribbon's searches fill the entry too.
    productChoice = "A1";
    click("dxBarLargeButton59");
    EXPECT_EQ(w->Edit3->text(), "A1");
    EXPECT_EQ(w->Edit5->text(), "8,00");
    EXPECT_EQ(w->LabelNome->text(), "ESMALTE");
    // The composition picker returns nothing itself; the window takes the code from where the
    // picker left TabKitMaster.
    click("dxBarLargeButton263"); // the picker leaves the compositions on its choice
    EXPECT_EQ(w->Edit3->text(), "*7");
    EXPECT_EQ(w->Edit5->text(), "250,00");
    EXPECT_TRUE(w->Edit3->hasFocus());

    // Blank: back to the number field.
    w->Edit3->clear();
    // A blank code sends focus back to the number field.
    type(w->Edit3, "");
    EXPECT_TRUE(w->Edit1->hasFocus());
}

TEST_F(BalcaoWindowTest, LinesAreAddedWholeAndTheTotalFollows)
{
    AddComanda(3, 5, 2);
    open();
    ScopedMessageAnswerer answers;
    type(w->Edit1, "3");
    type(w->Edit2, "2");
    type(w->Edit3, "10");
    type(w->Edit4, "2");
    EXPECT_EQ(w->Edit5->text(), "45,50");
    w->Edit5->setFocus();
    QTest::keyClick(w->Edit5, Qt::Key_Return);
    // In the return field Enter presses OK, which writes the line with quantity 2, professional 2
    // and return "S".
    type(w->Edit8, "S");   // Enter in "Retornar" presses OK
    EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 3 AND CODIGO = '10' AND QUANT = 2 AND FUNC = 2 "
                        "AND RETORNO = 'S'"),
              1);
    // The total is 2 × 45,50 = 91,00.
    EXPECT_EQ(w->LabelTotal->text(), "       91,00");
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_EQ(w->Edit3->text(), "");
    // After a write the entry resets: number and code are cleared, quantity goes to 1, return to
    // "N", and focus goes to the number field.
    EXPECT_EQ(w->Edit4->text(), "1");
    EXPECT_EQ(w->Edit8->text(), "N");
    EXPECT_TRUE(w->Edit1->hasFocus());

    // The second line needs the number again; a bad quantity writes nothing.
    type(w->Edit1, "3");
    type(w->Edit3, "*7");
    w->Edit4->setText("DOIS");
    w->BitBtn2->click();
    // A quantity that is not a number is refused with focus on the quantity field and nothing
    // written.
    EXPECT_EQ(answers.texts(), QStringList{comanda::kMsgBadQuantity});
    EXPECT_TRUE(w->Edit4->hasFocus());
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 1);
    w->Edit4->setText("1");
    w->BitBtn2->click();
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 2);
    // The composition line adds 1 × 250,00 to 91,00, giving 341,00.
    EXPECT_EQ(w->LabelTotal->text(), "      341,00");

    // No code: the message, and the number field is cleared.
    answers.clear();
    w->Edit1->setText("3");
    w->Edit3->clear();
    w->BitBtn2->click();
    // Without a code the message is shown, the number field is cleared and no row is written.
    EXPECT_EQ(answers.texts(), QStringList{"|             Serviço não selecionado           |"});
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 2);
}

TEST_F(BalcaoWindowTest, AClosedRegisterRefusesTheEntry)
{
    AddComanda(3);
    // Closed on another workstation after the window read it: the line is refused.
    {
        open();
        ScopedMessageAnswerer answers;
        // The register is closed after the window read it, so the refusal comes when the line is
        // written, and the label and Session are updated then.
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
        w->Edit1->setText("3");
        w->Edit3->setText("10");
        w->Edit5->setText("45,50");
        w->BitBtn2->click();
        EXPECT_EQ(answers.texts().value(0), comanda::kMsgCashClosed);
        EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 0);
        EXPECT_EQ(w->LabelEstadoCaixa->text(), "-- >  Caixa Fechado  <--");
        EXPECT_EQ(Session().OpenCashNumber, 0);
        w.reset();
    }
    // Opened with the register closed (and no comanda): the message on entering the number
    // field, the code and quantity fields send the focus back, and leaving the field with a
    // number closes the window.
    ExecSql("DELETE FROM CABMESA");
    ScopedMessageAnswerer answers;
    open();
    EXPECT_EQ(w->Edit1->text(), "");
    // Opening with the register closed shows the message at once and leaves the number field
    // empty.
    EXPECT_EQ(answers.texts(), QStringList{comanda::kMsgCashClosed});
    w->Edit3->setFocus();
    // With the register closed, the code and quantity fields send focus straight back to the
    // number field.
    EXPECT_TRUE(w->Edit1->hasFocus());
    w->Edit4->setFocus();
    EXPECT_TRUE(w->Edit1->hasFocus());
    type(w->Edit1, "3");
    // Leaving the number field with a number closes the window while the register is closed.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BalcaoWindowTest, DeletingALineAndAComanda)
{
    AddComanda(3, 5, 2);
    AddComanda(4, 1, 1);
    AddLineRow(3, "10", 1, 10);
    const int second = AddLineRow(3, "11", 1, 20);
    AddLineRow(4, "10", 1, 10);
    open();
    // The answers are used in order: "N" for the first deletion question and "S" for the second.
    ScopedMessageAnswerer answers({"N", "S"});
    w->DBGrid1->selectRow(1);
    click("dxBarLargeButton261");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 3"), 2);
    // Edit2 takes comanda 3's professional 2 even though the deletion was refused.
    EXPECT_EQ(w->Edit2->text(), "2"); // the comanda's professional, whatever the answer
    w->DBGrid1->selectRow(1);
    click("dxBarLargeButton261");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE ID = ?", {second}), 0);
    // Row 1 is the second line (ID second), so only the first line, worth 10,00, is left.
    EXPECT_EQ(w->LabelTotal->text(), "       10,00");
    EXPECT_EQ(answers.calls().value(0).style, "1");
    EXPECT_EQ(answers.calls().value(0).text, "Deseja Excluir Este Registro ?");

    // "Excluir Serviço": the deletion window removes the lines and the header together.
    ScopedMessageAnswerer yes({"S"});
    // The deletion form is modal and runs its own event loop, so this zero-delay timer fires
    // inside it and confirms it from there.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormExcCom*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Label5->text(), "3");
        EXPECT_EQ(f->Label7->text(), "MARIA");
        f->BitBtn2Click();
    });
    click("dxBarLargeButton66");
    EXPECT_FALSE(comanda::FindComanda(3));
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 3"), 0);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 4"), 1);
    // After deleting 3 the window moves to the remaining comanda 4, whose professional is 1
    // (CASA).
    EXPECT_EQ(w->Edit1->text(), "4");
    EXPECT_EQ(w->LabelTitulo->text(), "Serviço..:0004   Atendente: CASA");
}

TEST_F(BalcaoWindowTest, ChangingTheClientTouchesOnlyTheComandaShown)
{
    AddComanda(3, 1, 1);
    AddComanda(7, 1, 1);
    open();
    // The number was typed but not left, so the list still stands on comanda 3, and the client
    // change below applies to it.
    w->Edit1->setText("7"); // typed but not left: the list still stands on 3
    clientChoice = "5";
    click("dxBarLargeButton64");
    EXPECT_EQ(comanda::FindComanda(3)->client, 5);
    EXPECT_EQ(comanda::FindComanda(7)->client, 1);
    EXPECT_EQ(w->DBMemo1->toPlainText(), "GOSTA DE CAFE");
    // A blank choice from the client search leaves the comanda's client unchanged.
    clientChoice = " ";
    click("dxBarLargeButton64");
    EXPECT_EQ(comanda::FindComanda(3)->client, 5);

    // "Trocar Atendente" changes only the professional of the next lines.
    professionalChoice = "2";
    click("dxBarLargeButton152");
    EXPECT_EQ(w->Edit2->text(), "2");
    // Changing the professional only alters Edit2 for the next lines; the comanda's stored
    // professional stays 1.
    EXPECT_EQ(comanda::FindComanda(3)->professional, 1);
}

TEST_F(BalcaoWindowTest, CloseOfPaymentHandsTheChosenComandaToTheCheckout)
{
    AddComanda(3, 5, 2);
    AddComanda(7, 1, 1);
    AddLineRow(3, "10", 1, 10);
    AddLineRow(7, "10", 1, 10);
    AddLineRow(7, "11", 1, 10);
    open();
    ScopedMessageAnswerer answers;
    // Clicking row 1 selects comanda 7, the second one written.
    w->DBGrid2CellClick(1);
    EXPECT_EQ(w->LabelTitulo->text(), "| Serviço..:0007   Atendente: CASA |");
    w->BitBtn1->click();
    // The checkout receives comanda 7 with its two lines filtered, and the number field is cleared
    // afterwards.
    EXPECT_EQ(handedOver, QStringList{"7"});
    EXPECT_EQ(handedLines, 2);
    EXPECT_EQ(w->Edit1->text(), "");

    // "Recebimentos" moved to comanda 3.
    receiveNumber = 3;
    // The receive link moves TabCabMesa to 3 first, so 3 is handed over with its single line.
    w->BitBtn1->click();
    EXPECT_EQ(handedOver.value(1), "3");
    EXPECT_EQ(handedLines, 1);

    // Closed on another workstation meanwhile: no checkout.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    w->BitBtn1->click();
    // A register closed on another workstation is caught at this click, so no further handover
    // happens.
    EXPECT_EQ(handedOver.size(), 2);
    EXPECT_EQ(answers.texts(), QStringList{comanda::kMsgCashClosed});
    EXPECT_EQ(w->LabelEstadoCaixa->text(), "-- >  Caixa Fechado  <--");

    // No comanda at all.
    SetCash(14);
    ExecSql("DELETE FROM CABMESA");
    answers.clear();
    // After reopening the register and deleting every comanda, reloading leaves nothing to hand
    // over, and the window says so.
    w->SpeedButton4Click();
    w->BitBtn1->click();
    EXPECT_EQ(answers.texts(), QStringList{"   Serviço não Localizado....    "});
    EXPECT_EQ(handedOver.size(), 2);
}

TEST_F(BalcaoWindowTest, CounterOnlyUserGCannotCloseComandas)
{
    Session().CurrentUserMaster = "G";
    open();
    // User type "G" gets the close button disabled.
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    Session().CurrentUserMaster = "S";
}

TEST_F(BalcaoWindowTest, CashCommandsAlwaysAskAgainAndTestTheirBit)
{
    open();
    struct Case {
        Reauthentication who;
        int cashWindows, reportWindows;
    };
    // Each case is a reauthentication result (signed in, master, rights) and how many cash and
    // report windows should open. Bit 1 gates the cash window and bit 2 the report, and master "S"
    // alone grants neither.
    const std::vector<Case> cases = {
        {{false, "", 0}, 0, 0},       // nobody signed in
        {{true, "S", 0}, 0, 0},       // a manager without the bits
        {{true, "N", 1}, 1, 0},       // bit 1 only
        {{true, "N", 2}, 0, 1},       // bit 2 only
        {{true, "S", 3}, 1, 1},
    };
    // Only the rights returned by the reauthentication count, so the session's 255 must not open
    // anything.
    Session().CurrentUserRights = 255; // the logged user's own rights do not count
    for (const Case& c : cases) {
        int asked = 0;
        SetRestrictedAccessAnswerer([&] {
            ++asked;
            return c.who;
        });
        cashWindows = reportWindows = 0;
        ScopedMessageAnswerer answers;
        click("dxBarLargeButton272");
        click("dxBarLargeButton273");
        // Each command asks again every time, so two clicks mean two questions.
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(cashWindows, c.cashWindows) << c.who.master.toStdString() << c.who.rights;
        EXPECT_EQ(reportWindows, c.reportWindows) << c.who.master.toStdString() << c.who.rights;
        const int refusals = answers.texts().count("     Usuario não autorizado      ");
        // Every command that did not open its window shows one refusal: with bit 1 only, 2 − 1 − 0
        // = 1.
        EXPECT_EQ(refusals, 2 - c.cashWindows - c.reportWindows);
    }
    Session().CurrentUserRights = 0;
    // The register opened by the cash window shows at once.
    EXPECT_EQ(w->LabelEstadoCaixa->text(), "-- >  Caixa Aberto  <--");
    EXPECT_EQ(w->LabelCaixa->text(), "Caixa N. 0000013  06/03/26");
}

// Another workstation stopped in the middle of a write keeps the cash row, then the comanda's
// row: the window says which in its message, writes nothing, and the same keys go through
// once the row is free.
TEST_F(BalcaoWindowTest, ARowHeldElsewhereIsSaidAndTheSameKeysWorkOnceFree)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    open();
    {
        testdb::HeldRow held(testdb::DatabasePath(), "UPDATE CONTCAIXA SET CAIXA = CAIXA", 20000);
        ASSERT_TRUE(held.held());
        QElapsedTimer elapsed;
        elapsed.start();
        type(w->Edit1, "N");
        // While the cash row is held, the write gives up within kWriteWaitMs plus a margin for the
        // window's own work.
        EXPECT_LT(elapsed.elapsed(), kWriteWaitMs + 2500);
        EXPECT_EQ(answers.texts(), QStringList({"Serviço  não foi aberta, dejesa abrir?",
                                                "O serviço não foi aberto:\r\n" + comanda::CashHeldMessage()}));
        EXPECT_EQ(CountRows("SELECT COUNT(*) FROM CABMESA"), 0);
    }
    answers.clear();
    // Once the row is free, the same key opens comanda 1.
    type(w->Edit1, "N");
    EXPECT_EQ(answers.texts(), QStringList{"Serviço  não foi aberta, dejesa abrir?"});
    ASSERT_EQ(w->Edit1->text(), "1");
    EXPECT_TRUE(comanda::FindComanda(1));

    answers.clear();
    auto addLine = [this] {
        type(w->Edit1, "1");
        type(w->Edit2, "2");
        type(w->Edit3, "10");
        type(w->Edit4, "2");
        w->Edit5->setFocus();
        QTest::keyClick(w->Edit5, Qt::Key_Return);
        // This fills the same fields as a full entry, with return "N" and Enter pressing OK.
        type(w->Edit8, "N"); // Enter in "Retornar" presses OK
    };
    {
        testdb::HeldRow held(testdb::DatabasePath(), "UPDATE CABMESA SET STATUS = STATUS WHERE MESA = 1", 20000);
        ASSERT_TRUE(held.held());
        QElapsedTimer elapsed;
        elapsed.start();
        addLine();
        EXPECT_LT(elapsed.elapsed(), kWriteWaitMs + 2500);
        // With comanda 1's header row held, the line gives up with the comanda message and writes
        // no line.
        EXPECT_EQ(answers.texts(), QStringList{"O lançamento não foi gravado:\r\n" + comanda::ComandaHeldMessage(1)});
        EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 0);
    }
    answers.clear();
    addLine();
    EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 1 AND CODIGO = '10' AND QUANT = 2"), 1);
    // Once the row is free, the same entry writes the line, and the total is 2 × 45,50 = 91,00.
    EXPECT_EQ(w->LabelTotal->text(), "       91,00");
}
