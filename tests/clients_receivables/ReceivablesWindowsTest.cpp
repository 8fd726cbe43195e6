// The receivables windows offscreen: the client current account with its entries, release
// and deletion, the debit listing, the title reports, the movement card and the settlement
// types.
#include "clients/Receivables.h"
#include "clients/ReceivablesReports.h"
#include "clients/SettlementTypes.h"
#include "clients/UnitCadDup.h"
#include "clients/UnitExcLan.h"
#include "clients/UnitFicMovRec.h"
#include "clients/UnitRelBaixa.h"
#include "clients/UnitRelPeriodo.h"
#include "clients/UnitRelPorCli.h"
#include "clients/UnitTipBaixa.h"
#include "ReceivablesSeed.h"
#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/report/ReportOutput.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/uMensagem.h"
#include "support/ModalDriver.h"
#include "support/PrivateServer.h"
#include "support/RowStrings.h"
#include "support/WindowTestSupport.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace rectest;
using wintest::child;
using testdb::RowList;
using testdb::RowStrings;

namespace {

class ReceivablesWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        clearAll();
        Session().CompanyName = "SALAO BELA";
        addClient(7, "MARIA SOUZA", 0, "3333-4444");
    }
    void TearDown() override { Tabela->closeAll(); }

    static void typeInto(QWidget* w, const char* field, const QString& text)
    {
        auto* e = child<QLineEdit>(w, field);
        e->setFocus();
        e->selectAll();
        if (!e->inputMask().isEmpty())
            e->setCursorPosition(0);
        QTest::keyClicks(e, text);
    }

    // The grid as "id|date|history|due|debit|credit|balance" lines.
    static QStringList grid(QWidget* w)
    {
        QAbstractItemModel* m = child<QTableView>(w, "DBGrid1")->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            rows << cells.join("|");
        }
        return rows;
    }

    static void chooseClient(QWidget* w, const QString& code)
    {
        typeInto(w, "Edit2", code);
        QTest::keyClick(child<QLineEdit>(w, "Edit2"), Qt::Key_Return);  // Enter moves on and leaves the code
    }
};

struct ScopedReauth {
    explicit ScopedReauth(Reauthentication answer)
        : previous(SetRestrictedAccessAnswerer([answer] { return answer; }))
    {
    }
    ~ScopedReauth() { SetRestrictedAccessAnswerer(previous); }
    RestrictedAccessAnswerer previous;
};

TEST_F(ReceivablesWindows, ClosedCashRegisterTakesNoEntry)
{
    ScopedMessageAnswerer answers;
    TFormCadDup w(nullptr, [](QWidget*) { return QString("7"); });
    wintest::showActive(&w);
    EXPECT_EQ(child<QLabel>(&w, "Label13")->text(), receivables::kCashClosedText);
    for (const char* name : {"Edit2", "Edit3", "Edit4", "MaskEdit1", "SpeedButtonColor14"})
        EXPECT_FALSE(child<QWidget>(&w, name)->isEnabled()) << name;
    wintest::click(&w, "SpeedButtonColor15");
    w.SpeedButton3Click();
    EXPECT_EQ(answers.texts(), QStringList({receivables::kMsgCashClosed, receivables::kMsgCashClosed}));
    EXPECT_TRUE(grid(&w).isEmpty());
}

TEST_F(ReceivablesWindows, PaymentWithReleaseShowsInTheStatement)
{
    setCash(12);
    addTitle(7, "01-000123", "MARIA SOUZA", d(2, 3), d(2, 3), d(2, 3), 80);
    addTitle(7, "03-000124", "MARIA SOUZA", d(3, 3), d(3, 4), {}, 50);
    addCommission(124, 7, 50);
    ScopedMessageAnswerer answers;
    TFormCadDup w;
    wintest::showActive(&w);
    EXPECT_EQ(child<QLabel>(&w, "Label13")->text(), receivables::kCashOpenText);
    chooseClient(&w, "7");
    EXPECT_EQ(child<QLabel>(&w, "Label3")->text(), "MARIA SOUZA");
    // Each history names its whole title number.
    EXPECT_EQ(grid(&w).join("\n").toStdString(), "02/03/26|-000123 Debito na CC / Titulo |02/03/26|80,00||80,00\n"
                                                 "02/03/26|01-000123 Pagamento do Titulo |02/03/26||80,00|0,00\n"
                                                 "03/03/26|-000124 Debito na CC / Titulo |03/04/26|50,00||50,00");

    typeInto(&w, "MaskEdit1", "10/03/26");
    typeInto(&w, "Edit1", "124");
    typeInto(&w, "Edit3", "pago em dinheiro");
    child<QComboBox>(&w, "ComboBox2")->setCurrentText("C");
    typeInto(&w, "Edit5", "S");
    typeInto(&w, "Edit4", "20.5");
    wintest::click(&w, "SpeedButtonColor14");
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(";").toStdString();
    // The settled sale title leaves the statement after an entry; the balance is the same.
    // The payment shows its title number, which a typed entry does not have; its history is
    // stored with it.
    EXPECT_EQ(grid(&w).join("\n").toStdString(), "03/03/26|-000124 Debito na CC / Titulo |03/04/26|50,00||50,00\n"
                                                 "10/03/26||||20,50|29,50");
    EXPECT_EQ(ScalarSql("SELECT NOME FROM RECARQ WHERE CAIXABAIXA = 12").toString(), ":PAGO EM DINHEIRO");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM SERVICO WHERE TIPO = 1 AND CAIXA = 12").toInt(), 1);
    for (const char* name : {"Edit1", "Edit3", "Edit4"})
        EXPECT_TRUE(child<QLineEdit>(&w, name)->text().isEmpty()) << name;
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "7");
    EXPECT_TRUE(child<QLineEdit>(&w, "MaskEdit1")->hasFocus());

    // An amount that is no number stores nothing and keeps what was typed.
    typeInto(&w, "MaskEdit1", "11/03/26");
    typeInto(&w, "Edit4", "vinte");
    wintest::click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts().value(0), receivables::kMsgFill);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RECARQ").toInt(), 3);
    EXPECT_EQ(child<QLineEdit>(&w, "MaskEdit1")->text(), "11/03/26");

    // The same refused entry with a release: the sale's commissions are released all the
    // same, and one message says both.
    answers.clear();
    addCommission(125, 7, 30);
    typeInto(&w, "Edit1", "125");
    wintest::click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList{"Comissões da venda 125 liberadas (1).\r\n" + receivables::kMsgFill});
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM SERVICO WHERE CONTROLE = 125 AND TIPO = 1 AND CAIXA = 12").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RECARQ").toInt(), 3);
    EXPECT_TRUE(child<QLineEdit>(&w, "Edit1")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(&w, "Edit4")->text(), "vinte");

    // A client not on file.
    answers.clear();
    chooseClient(&w, "99");
    EXPECT_EQ(answers.texts(), QStringList{receivables::kMsgNoClient});
    EXPECT_TRUE(grid(&w).isEmpty());
}

TEST_F(ReceivablesWindows, DeletionNeedsAClientATitleAndAManagerOrCounterUser)
{
    setCash(12);
    const int id = addTitle(7, "", ":CORTE", d(2, 3), {}, {}, 30);
    ScopedMessageAnswerer answers;
    TFormCadDup w;
    wintest::showActive(&w);
    wintest::click(&w, "SpeedButtonColor12");
    EXPECT_EQ(answers.texts(), QStringList{receivables::kMsgChooseClient});
    chooseClient(&w, "7");
    ASSERT_EQ(grid(&w).size(), 1);

    answers.clear();
    {
        ScopedReauth employee({true, "N", 8});
        wintest::click(&w, "SpeedButtonColor12");
    }
    EXPECT_EQ(answers.texts(), QStringList{kAccessRefusedText});

    for (const char* master : {"S", "C"}) {
        const int other = addTitle(7, "", ":OUTRO", d(3, 3), {}, {}, 5);
        w.SpeedButton3Click();
        ScopedReauth allowed({true, master, 0});
        testmodal::WhenModal<TFormExcLan>([&](TFormExcLan* f) {
            typeInto(f, "Edit1", QString::number(other));
            wintest::click(f, "BitBtn1");
        });
        wintest::click(&w, "SpeedButtonColor12");
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RECARQ WHERE ID = ?", {other}).toInt(), 0) << master;
        EXPECT_EQ(grid(&w).size(), 1) << master;
    }

    // Text, or a number that is not on the statement, deletes nothing.
    ScopedReauth manager({true, "S", 0});
    for (const char* typed : {"abc", "999999"}) {
        testmodal::WhenModal<TFormExcLan>([&](TFormExcLan* f) {
            typeInto(f, "Edit1", typed);
            wintest::click(f, "BitBtn1");
        });
        wintest::click(&w, "SpeedButtonColor12");
    }
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RECARQ WHERE ID = ?", {id}).toInt(), 1);
}

TEST_F(ReceivablesWindows, DebitListingPrintsWhoOwes)
{
    addClient(8, "JOANA LIMA", 0, "9999-0000");
    addTitle(7, "03-000124", "MARIA SOUZA", d(3, 3), d(3, 4), {}, 50);
    addTitle(7, "", ":PAGTO", d(5, 3), {}, d(5, 3), 20);
    addTitle(8, "01-000125", "JOANA LIMA", d(3, 3), d(3, 3), d(3, 3), 70);
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    TFormRelBaixa w;
    wintest::showActive(&w);
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_EQ(cap.shown[0].choice, report::OutputChoice::Preview);
    const QString& text = cap.shown[0].text;
    for (const char* s : {"Contas a Receber - Relatório de clientes em débito", "SALAO BELA", "MARIA SOUZA", "3333-4444",
                          "TOTAL GERAL", "30,00"})
        EXPECT_TRUE(text.contains(s)) << s;
    EXPECT_FALSE(text.contains("JOANA"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A title an older installation stored beyond the range: its client is listed and marked, the
// others still print and add up.
TEST_F(ReceivablesWindows, DebitListingMarksAClientWithATitleBeyondTheRange)
{
    addClient(8, "JOANA LIMA", 0, "9999-0000");
    addTitle(7, "03-000124", "MARIA SOUZA", d(3, 3), d(3, 4), {}, 50);
    addTitle(8, "01-000125", "JOANA LIMA", d(3, 3), d(3, 4), {}, 1e20);
    addTitle(8, "01-000126", "JOANA LIMA", d(4, 3), d(4, 4), {}, 5);
    const auto debtors = recreports::DebitListing();
    ASSERT_EQ(debtors.size(), 2u);
    EXPECT_FALSE(debtors[0].outOfRange);
    EXPECT_TRUE(debtors[1].outOfRange);
    EXPECT_EQ(debtors[1].balance, 5);
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    TFormRelBaixa w;
    wintest::showActive(&w);
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    const QString& text = cap.shown[0].text;
    for (const char* s : {"MARIA SOUZA", "JOANA LIMA", "fora do limite", "TOTAL GERAL", "50,00"})
        EXPECT_TRUE(text.contains(s)) << s;
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ReceivablesWindows, TitleReportsPrintTheirSelection)
{
    addClient(8, "JOANA LIMA");
    addTitle(7, "13-000124", "MARIA SOUZA", d(3, 3), d(10, 3), {}, 50);
    addTitle(8, "02-000125", "JOANA LIMA", d(3, 3), d(12, 3), {}, 70);
    addTitle(8, "14-000126", "JOANA LIMA", d(3, 3), d(12, 4), {}, 90);
    ScopedMessageAnswerer answers;
    {
        report::ShowCapture cap;
        TFormRelPeriodo w;
        wintest::showActive(&w);
        typeInto(&w, "MaskEdit1", "01/03/26");
        typeInto(&w, "MaskEdit2", "31/03/26");
        child<QComboBox>(&w, "ComboBox1")->setCurrentText("1");
        QTest::keyClick(child<QLineEdit>(&w, "MaskEdit2"), Qt::Key_Return);  // Enter on the last date prints
        ASSERT_EQ(cap.shown.size(), 1u);
        const QString& text = cap.shown[0].text;
        for (const char* s : {"Contas a Receber - Relatório de Titulos por Periodo", "01/03/26 A 31/03/26", "13-000124",
                              "TOTAL GERAL", "50,00"})
            EXPECT_TRUE(text.contains(s)) << s;
        EXPECT_FALSE(text.contains("02-000125"));
    }
    {
        report::ShowCapture cap;
        TFormRelPorCli w(nullptr, [](QWidget*) { return QString("000008"); });
        wintest::showActive(&w);
        wintest::click(&w, "SpeedButton1");
        EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "8");
        typeInto(&w, "MaskEdit1", "01/03/26");
        typeInto(&w, "MaskEdit2", "30/04/26");
        child<QRadioButton>(&w, "RadioGroup2Item2")->setChecked(true);
        wintest::click(&w, "BitBtn2");
        ASSERT_EQ(cap.shown.size(), 1u);
        const QString& text = cap.shown[0].text;
        for (const char* s : {"Contas a Receber - Relatório por Clientes", "02-000125", "14-000126", "160,00"})
            EXPECT_TRUE(text.contains(s)) << s;
        EXPECT_FALSE(text.contains("13-000124"));
    }
    {
        // A period that does not read is said, and nothing prints.
        report::ShowCapture cap;
        TFormRelPeriodo w;
        wintest::showActive(&w);
        typeInto(&w, "MaskEdit1", "01/03/26");
        wintest::click(&w, "BitBtn2");
        EXPECT_TRUE(cap.shown.empty());
        EXPECT_EQ(answers.texts().value(0), recreports::kMsgBadDates);
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(ReceivablesWindows, MovementCardPrintsTheClientsPeriod)
{
    addTitle(7, "03-000124", "MARIA SOUZA", d(3, 2), d(3, 3), {}, 50);
    addTitle(7, "", ":PAGTO MARCO", d(5, 3), {}, d(5, 3), 20);
    addTitle(7, "", ":DEBITO ABRIL", d(5, 4), {}, {}, 15);
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    TFormFicMovRec w;
    wintest::showActive(&w);
    typeInto(&w, "Edit1", "7");
    typeInto(&w, "MaskEdit1", "01/03/26");
    typeInto(&w, "MaskEdit2", "31/03/26");
    wintest::click(&w, "BitBtn2");
    ASSERT_EQ(cap.shown.size(), 1u) << answers.texts().join(";").toStdString();
    const QString& text = cap.shown[0].text;
    for (const char* s : {"7 - MARIA SOUZA", "05/03/26", "20,00", "30,00"})
        EXPECT_TRUE(text.contains(s)) << s;
    EXPECT_FALSE(text.contains("DEBITO ABRIL"));
    EXPECT_FALSE(text.contains("03/02/26"));

    // A code of no client prints its card, empty, without a refusal.
    typeInto(&w, "Edit1", "99");
    wintest::click(&w, "BitBtn2");
    EXPECT_EQ(cap.shown.size(), 2u);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(";").toStdString();
}

TEST_F(ReceivablesWindows, SettlementTypesAreAddedEditedAndDeleted)
{
    ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPBAIXA, 1, 'DINHEIRO')");
    ScopedMessageAnswerer answers;
    TFormTipBaixa w;
    wintest::showActive(&w);
    auto* view = child<QTableView>(&w, "DBGrid1");
    QAbstractItemModel* m = view->model();
    ASSERT_EQ(m->rowCount(), 1);
    wintest::click(&w, "BitBtn1");  // "Novo"
    ASSERT_EQ(m->rowCount(), 2);
    m->setData(m->index(1, 0), "x2");
    m->setData(m->index(1, 1), "boleto");
    wintest::click(&w, "BitBtn2");  // "Confirmar"
    EXPECT_EQ(answers.texts(), QStringList{settlement::kMsgBadCode});
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM TIPBAIXA").toInt(), 1);
    m->setData(m->index(1, 0), "2");
    wintest::click(&w, "BitBtn2");
    EXPECT_EQ(ScalarSql("SELECT NOME FROM TIPBAIXA WHERE CODIGO = 2").toString(), "BOLETO");

    view->setCurrentIndex(m->index(0, 0));
    wintest::click(&w, "BitBtn3");  // "Excluir", without a question
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM TIPBAIXA").toInt(), 1);
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(answers.texts().size(), 1);
}

// As in a grid over the table, a row is written when the user leaves it or the window, with
// or without "Confirmar"; a refused row keeps the user on it and the window open.
TEST_F(ReceivablesWindows, SettlementTypesAreWrittenWhenTheRowIsLeft)
{
    ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPBAIXA, 1, 'DINHEIRO')");
    ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPBAIXA, 2, 'BOLETO')");
    auto stored = [] { return RowStrings("SELECT CODIGO, NOME FROM TIPBAIXA ORDER BY CODIGO, ID"); };
    ScopedMessageAnswerer answers;
    {
        TFormTipBaixa w;
        wintest::showActive(&w);
        auto* view = child<QTableView>(&w, "DBGrid1");
        QAbstractItemModel* m = view->model();
        view->setCurrentIndex(m->index(0, 1));
        m->setData(m->index(0, 1), "especie");
        view->setCurrentIndex(m->index(1, 1));  // leaving the row writes it
        EXPECT_EQ(stored(), RowList({"1|ESPECIE", "2|BOLETO"}));

        // A code that is not a number: told, and the row stays the current one.
        m->setData(m->index(1, 0), "2b");
        view->setCurrentIndex(m->index(0, 1));
        EXPECT_EQ(answers.texts(), QStringList{settlement::kMsgBadCode});
        EXPECT_EQ(view->currentIndex().row(), 1);
        EXPECT_EQ(m->index(1, 0).data().toString(), "2b");
        // "Retornar" asks whether to leave without the row; "Não" stays on it.
        answers.clear();
        {
            ScopedMessageAnswerer no({"N"});
            wintest::click(&w, "BitBtn4");
            ASSERT_EQ(no.calls().size(), 1);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(view->currentIndex().row(), 1);
        m->setData(m->index(1, 0), "3");
        wintest::click(&w, "BitBtn4");
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stored(), RowList({"1|ESPECIE", "3|BOLETO"}));
    }
    {
        // Typed into the grid's editor and closed by the title band's button at once.
        TFormTipBaixa w;
        wintest::showActive(&w);
        auto* view = child<QTableView>(&w, "DBGrid1");
        wintest::click(&w, "BitBtn1");  // "Novo"
        const QModelIndex code = view->currentIndex();
        ASSERT_EQ(code.row(), 2);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(code));
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, "4");
        QTest::keyClick(editor, Qt::Key_Tab);  // on to the name
        auto* nameEditor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
        ASSERT_TRUE(nameEditor);
        QTest::keyClicks(nameEditor, "pix");
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(stored(), RowList({"1|ESPECIE", "3|BOLETO", "4|PIX"}));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(";").toStdString();
}

// A refused row never traps the user: however the window is closed, it asks whether to leave
// without that row. "Não" stays on the row as typed; "Sim" closes, drops that row's edit only
// and still writes the other rows.
TEST_F(ReceivablesWindows, SettlementTypesCloseWithARefusedRowAsksWhetherToLeaveWithoutIt)
{
    const std::function<void(TFormTipBaixa&)> closeWays[] = {
        [](TFormTipBaixa& w) { wintest::click(&w, "BitBtn4"); },           // "Retornar"
        [](TFormTipBaixa& w) { wintest::click(&w, "SpeedButtonClose"); },  // the title band's
        [](TFormTipBaixa& w) { w.close(); },                               // the window's own
    };
    auto stored = [] { return RowStrings("SELECT CODIGO, NOME FROM TIPBAIXA ORDER BY CODIGO, ID"); };
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        clearAll();
        ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPBAIXA, 1, 'DINHEIRO')");
        ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPBAIXA, 2, 'BOLETO')");
        TFormTipBaixa w;
        wintest::showActive(&w);
        auto* view = child<QTableView>(&w, "DBGrid1");
        QAbstractItemModel* m = view->model();
        // Row 1 refused, row 0 a good edit; the cursor is left on row 0.
        m->setData(m->index(1, 0), "2b");
        m->setData(m->index(0, 1), "especie");
        view->setCurrentIndex(m->index(0, 1));
        {
            ScopedMessageAnswerer no({"N"});
            closeWays[way](w);
            ASSERT_EQ(no.calls().size(), 1);
            EXPECT_EQ(no.calls()[0].mode, "2");
            EXPECT_TRUE(no.calls()[0].text.startsWith(settlement::kMsgBadCode)) << no.calls()[0].text.toStdString();
            EXPECT_TRUE(no.calls()[0].text.contains("sair sem gravar")) << no.calls()[0].text.toStdString();
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(view->currentIndex().row(), 1);
        EXPECT_EQ(m->index(1, 0).data().toString(), "2b");
        {
            ScopedMessageAnswerer yes({"S"});
            closeWays[way](w);
            EXPECT_EQ(yes.calls().size(), 1);
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stored(), RowList({"1|ESPECIE", "2|BOLETO"}));
    }
}

// The server goes away (a server of the test's own, killed) with a row edited: nothing can
// be written, so closing says the edit was not saved, in Portuguese, and the window closes.
class SettlementTypesServerGone : public PrivateServerTest {};

TEST_F(SettlementTypesServerGone, ClosingSaysTheEditWasNotSavedAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(serveProgram("settlement-server", "settlement-server-gone.fdb"));
    ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPBAIXA, 1, 'DINHEIRO')");

    ScopedMessageAnswerer answers;
    TFormTipBaixa w;
    wintest::showActive(&w);
    auto* view = child<QTableView>(&w, "DBGrid1");
    view->model()->setData(view->model()->index(0, 1), "especie");
    server->kill();
    wintest::click(&w, "BitBtn4");
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(answers.calls().size(), 1) << answers.texts().join(";").toStdString();
    EXPECT_EQ(answers.calls()[0].mode, "1");
    EXPECT_TRUE(answers.calls()[0].text.startsWith("O tipo de baixa não foi gravado.\r\n" + ServerGoneText()))
        << answers.calls()[0].text.toStdString();
}

}  // namespace

// Dates, amounts and balances are read whole: every column of the statement is at least as
// wide as its longest cell once a client's lines are shown.
TEST_F(ReceivablesWindows, StatementColumnsShowWholeValues)
{
    setCash(12);
    addTitle(7, "01-000123", "MARIA SOUZA", d(2, 3), d(2, 3), d(2, 3), 1111.30);
    addTitle(7, "02-000124", "MARIA SOUZA", d(3, 3), d(3, 3), {}, 12345.50);
    ScopedMessageAnswerer answers;
    TFormCadDup w;
    wintest::showActive(&w);
    chooseClient(&w, "7");
    auto* view = child<QTableView>(&w, "DBGrid1");
    ASSERT_EQ(view->model()->rowCount(), 3);
    QCoreApplication::processEvents();
    const QFontMetrics fm(view->font());
    for (int r = 0; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QString text = view->model()->index(r, c).data().toString();
            EXPECT_GE(view->columnWidth(c), fm.horizontalAdvance(text) + 6) << text.toStdString();
        }
}
