// The cash results, cancellation, cheque and receivables windows, driven offscreen.
#include "ResultsSeed.h"

#include "app/LauncherTable.h"
#include "app/WindowRegistry.h"
#include "core/data/UnitTabela.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/CashResults.h"
#include "sales/ReceivablesByMethod.h"
#include "sales/SaleCancellation.h"
#include "sales/UnitCancel.h"
#include "sales/UnitContChe.h"
#include "sales/UnitFecMes.h"
#include "sales/UnitRelPag.h"
#include "support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace resultsfx;

using namespace wintest;

namespace {

// Focuses the field, empties it and then types each character as a key event, so the field's own
// key filtering and change handlers run the way they would for a user, which setText would bypass.
void typeNumber(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Each test starts from ResetSalon plus two closed sales. The first is on cash register 12 for
// professional 5 and client 7: 2 × P1 at 25, paid 30 in cash and 20 by card, for 50. The second is
// on register 13 for professional 6 and client 8: 1 × P2 at 12, with 7 left open and 5 paid
// before, for 12. The tests rely on these getting control numbers 124 and 125 and on 62,00 being
// both totals together.
class ResultsWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSalon();
        CloseSale(12, QDate(2026, 3, 2), 5, 7, {{"P1", 2, 25}}, {{1, "30"}, {2, "20"}});
        CloseSale(13, QDate(2026, 3, 3), 6, 8, {{"P2", 1, 12}}, {{3, "7"}}, 5);
    }
    // Closes every table on the shared Tabela so the next test's window reopens them and sees the
    // rows its SetUp wrote.
    void TearDown() override { Tabela->closeAll(); }
};

}

TEST(ResultsLaunchers, EachWindowHasItsLauncherAndAccess)
{
    // Registration has to happen before IsWindowRegistered and Launchers are queried.
    RegisterSalesWindows();
    struct Case {
        const char* windowClass;
        AccessKind access;
    };
    for (const Case& c : {Case{"TFormFecMes", AccessKind::Open}, Case{"TFormApura", AccessKind::ManagerOnly},
                          Case{"TFormCancel", AccessKind::AlwaysReauthManager}, Case{"TFormContChe", AccessKind::Open},
                          Case{"TFormRelPag", AccessKind::Open}}) {
        EXPECT_TRUE(IsWindowRegistered(c.windowClass)) << c.windowClass;
        bool found = false;
        // The loop does not stop at the first match, so every launcher for the window class must
        // carry the expected access kind.
        for (const LauncherDef& l : Launchers())
            if (l.windowClass == c.windowClass) {
                found = true;
                EXPECT_EQ(l.access.kind, c.access) << c.windowClass;
            }
        EXPECT_TRUE(found) << c.windowClass;
    }
}

TEST_F(ResultsWindowsTest, CancellationListsAsksAndCancels)
{
    // Queued answers are used in order: the first question gets "N" and the second gets "S".
    // texts() records every message shown.
    ScopedMessageAnswerer answers({"N", "S"});
    TFormCancel w;
    showActive(&w);
    auto* number = child<QLineEdit>(&w, "Edit1");
    auto* memo = child<QPlainTextEdit>(&w, "Memo1");
    auto* date = child<QLabel>(&w, "Label5");
    // No sale is loaded yet, so the date label shows its placeholder.
    EXPECT_EQ(date->text(), "**/**/**");

    // 124 is the first SetUp sale. Return loads its stock exits into the memo as date, code, name
    // and a right-aligned quantity, and puts the sale's date in the label.
    typeNumber(number, "124");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "02/03/26  -  P1  -  SHAMPOO  -           2");
    EXPECT_EQ(date->text(), "02/03/26");
    // Loading a sale asks nothing.
    EXPECT_TRUE(answers.texts().isEmpty());

    // "Não" keeps the sale; the field is cleared either way.
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({salecancel::kMsgAskCancel}));
    EXPECT_EQ(number->text(), "");
    // The "N" answer keeps the sale, so its invoice row is still there.
    EXPECT_EQ(salecancel::CountSaleRows(124).invoices, 1);

    answers.clear();
    typeNumber(number, "124");
    click(&w, "SpeedButtonColor14");
    // This time the "S" answer cancels. Both messages appear, every row of 124 is gone, 125 keeps
    // its invoice, and the memo is emptied.
    EXPECT_EQ(answers.texts(), QStringList({salecancel::kMsgAskCancel, salecancel::kMsgCancelled}));
    EXPECT_EQ(salecancel::CountSaleRows(124).total(), 0);
    EXPECT_EQ(salecancel::CountSaleRows(125).invoices, 1);
    EXPECT_EQ(memo->toPlainText(), "");

    // A number no sale has is not asked about; an empty or non-numeric field does nothing.
    answers.clear();
    // Sale 124 no longer exists, so only the not-found message appears. The "abc" click and the
    // repeated click add nothing further, which leaves exactly one message.
    typeNumber(number, "124");
    click(&w, "SpeedButtonColor14");
    typeNumber(number, "abc");
    click(&w, "SpeedButtonColor14");
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({salecancel::kMsgNotFound}));

    // The sales list: the newest sale first; its "Confirme" fills the number.
    click(&w, "SpeedButtonColor11");
    EXPECT_TRUE(w.salesPanel()->isVisible());
    auto* grid = child<QTableView>(&w, "DBGrid1");
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "SERVICO");
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), "125");
    click(&w, "SpeedButtonColor13");
    EXPECT_FALSE(w.salesPanel()->isVisible());
    EXPECT_EQ(number->text(), "125");
    EXPECT_TRUE(number->hasFocus());
}

TEST_F(ResultsWindowsTest, BillingWindowTakesDigitsOnlyAndRefusesAReversedRange)
{
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    TFormFecMes w;
    showActive(&w);
    auto* first = child<QLineEdit>(&w, "Edit1");
    auto* last = child<QLineEdit>(&w, "Edit2");
    // Both range fields start at "0".
    EXPECT_EQ(first->text(), "0");
    first->setFocus();
    first->selectAll();
    // Going by the expectation, neither the letter nor the Backspace changes the text: only the
    // digits 1 and 2 remain.
    QTest::keyClicks(first, "1x2");
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(first->text(), "12");
    // Return in the first field moves the focus to the second field.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(last->hasFocus());

    last->selectAll();
    QTest::keyClicks(last, "11");
    // A range from 12 down to 11 is refused with a message, and no report is shown.
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(answers.texts(), QStringList({cashresults::kMsgRangeReversed}));
    EXPECT_TRUE(capture.shown.empty());

    last->selectAll();
    // The range 12 to 13 covers both SetUp cash registers. The default output is a preview
    // totalling 62,00, and the progress bar ends at 100.
    QTest::keyClicks(last, "13");
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].choice, report::OutputChoice::Preview);
    EXPECT_TRUE(capture.shown[0].text.contains("Caixa do periodo de:12 a 13"));
    EXPECT_TRUE(capture.shown[0].text.contains("62,00"));  // 50,00 + 12,00
    EXPECT_EQ(w.progressBar()->value(), 100);
}

TEST_F(ResultsWindowsTest, ChequeWindowBulkDeleteAnsweredNoKeepsEverythingUnfiltered)
{
    const QString sql = "INSERT INTO CHEQUES (ID, BANCO, CHEQUE, CODCLI, VALOR, BAIXA) VALUES (?, 341, ?, 7, 10, ?)";
    ExecSql(sql, {1, 100, QDate(2026, 3, 2)});
    // A null date in BAIXA makes cheque 2 the only unsettled one. Cheques 1 and 3 count as
    // settled.
    ExecSql(sql, {2, 101, QVariant(QMetaType::fromType<QDate>())});
    ExecSql(sql, {3, 102, QDate(2026, 3, 3)});
    // The shared table is closed so the window reopens it and sees the rows just inserted with
    // SQL.
    Tabela->TabCheques.close();

    ScopedMessageAnswerer answers({"N", "S"});
    TFormContChe w;
    showActive(&w);
    auto* grid = child<QTableView>(&w, "DBGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // DBEdit3 shows the current row's cheque number; the first row is 100.
    EXPECT_EQ(child<QLineEdit>(&w, "DBEdit3")->text(), "100");

    // The "N" answer deletes nothing and leaves the table unfiltered. The "S" answer removes the
    // settled cheques 1 and 3, and the grid moves to cheque 2.
    click(&w, "BitBtnExcluirBaixados");
    EXPECT_EQ(answers.texts(), QStringList({cheques::kMsgAskDeleteSettled}));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_FALSE(Tabela->TabCheques.filtered());

    click(&w, "BitBtnExcluirBaixados");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(Rows("SELECT ID FROM CHEQUES"), RowList({"2"}));
    EXPECT_EQ(child<QLineEdit>(&w, "DBEdit3")->text(), "101");

    // The cheque's sale, found by its cash register and its TERMINAL, printed again.
    ExecSql("UPDATE CHEQUES SET CAIXA = 12, TERMINAL = 124 WHERE ID = 2");
    // Tying cheque 2 to register 12 and terminal 124 links it to the first sale. The "Sem Filtro"
    // refresh reloads it, and VerCupom prints that sale again with SHAMPOO and 50,00.
    click(&w, "RadioGroup1Item5");  // "Sem Filtro"
    click(&w, "BitBtnFiltrar");
    report::ShowCapture capture;
    click(&w, "BitBtnVerCupom");
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_TRUE(capture.shown[0].text.contains("SHAMPOO"));
    EXPECT_TRUE(capture.shown[0].text.contains("50,00"));
}

TEST_F(ResultsWindowsTest, ReceivablesWindowRefusesEmptyDatesAndPreviewsByDefault)
{
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    TFormRelPag w;
    showActive(&w);
    // With empty dates, only the dates message appears. The window stays open and the button stays
    // enabled for another try.
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({receivables::kMsgDates}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(child<TSpeedButtonColor1>(&w, "SpeedButtonColor14")->isEnabled());
    EXPECT_TRUE(capture.shown.empty());

    auto* first = child<QLineEdit>(&w, "MaskEdit1");
    first->setFocus();
    // Typing from position 0 fills the mask's day, month and year slots, which gives 01/03/26 to
    // 03/03/26, a range holding both sales.
    first->setCursorPosition(0);
    QTest::keyClicks(first, "010326");
    QTest::keyClick(first, Qt::Key_Return);
    auto* last = child<QLineEdit>(&w, "MaskEdit2");
    EXPECT_TRUE(last->hasFocus());
    last->setCursorPosition(0);
    QTest::keyClicks(last, "030326");
    QTest::keyClick(last, Qt::Key_Return);
    auto* professional = child<QLineEdit>(&w, "Edit1");
    EXPECT_TRUE(professional->hasFocus());
    professional->selectAll();
    // A non-numeric professional ends up as "0". Return in that field runs the report as a preview
    // totalling 62,00, then closes the dialog as Accepted.
    QTest::keyClicks(professional, "x");
    QTest::keyClick(professional, Qt::Key_Return);

    EXPECT_EQ(professional->text(), "0");
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].choice, report::OutputChoice::Preview);
    EXPECT_TRUE(capture.shown[0].text.contains("TOTAL GERAL"));
    EXPECT_TRUE(capture.shown[0].text.contains("62,00"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The sales list gives the client's name the room the grid has: a long name is read whole,
// not wrapped into a narrow column.
TEST_F(ResultsWindowsTest, CancellationListShowsWholeClientNames)
{
    const QString name = "MARIA APARECIDA DOS SANTOS OLIVEIRA";
    // Every invoice gets the long name, so whichever sale the grid shows carries it.
    ExecSql("UPDATE FATURA SET CLIENTE = ?", {name});
    ScopedMessageAnswerer answers;
    TFormCancel w;
    showActive(&w);
    click(&w, "SpeedButtonColor11");
    auto* grid = child<QTableView>(&w, "DBGrid1");
    ASSERT_GT(grid->model()->rowCount(), 0);
    const QFontMetrics fm(grid->font());
    // Each column must fit its text's pixel width plus a 6-pixel margin: column 4 for the client
    // name and column 2 for the date.
    EXPECT_GE(grid->columnWidth(4), fm.horizontalAdvance(name) + 6);
    EXPECT_GE(grid->columnWidth(2), fm.horizontalAdvance("02/03/26") + 6);
}
