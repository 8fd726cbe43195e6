// The payables windows and report dialogs, driven offscreen.
#include "app/WindowRegistry.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/uMensagem.h"
#include "stock/UnitBusDupX.h"
#include "stock/UnitCadDupX.h"
#include "stock/UnitFicMovX.h"
#include "stock/UnitRelBaixaX.h"
#include "stock/UnitRelPeriodoX.h"
#include "support/ModalDriver.h"
#include "support/WindowTestSupport.h"
#include "tests/stock_payables/PayablesFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRadioButton>
#include <QTableView>

using namespace paytest;
using namespace wintest;

namespace {

class PayablesWindowsTest : public PayablesFixture {
protected:
    void SetUp() override
    {
        PayablesFixture::SetUp();
        addTitle({"20002-B", 7, "COSMETICOS SOL", d(2, 3), d(2, 4), {}, 80.0, 0, 2});
    }
};

void enter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

}  // namespace

TEST_F(PayablesWindowsTest, ANewTitleIsTypedSavedAndDeletedByAManager)
{
    ScopedMessageAnswerer answers({"S"});
    TFormCadDupX w;
    showActive(&w);
    auto* title = child<QLineEdit>(&w, "Edit1");
    auto* code = child<QLineEdit>(&w, "Edit2");
    ASSERT_TRUE(title->hasFocus());

    // An empty title field keeps the focus.
    enter(title);
    EXPECT_TRUE(title->hasFocus());
    EXPECT_TRUE(answers.calls().isEmpty());

    QTest::keyClicks(title, "10002-a");
    enter(title);
    ASSERT_EQ(answers.texts(), QStringList({payables::kMsgAskCreate}));
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClicks(code, "5");
    enter(code);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit3")->text(), "DISTRIBUIDORA BELA");
    enter(child<QLineEdit>(&w, "Edit3"));
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit1"), "010325");
    enter(child<QLineEdit>(&w, "MaskEdit1"));
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit2"), "310325");
    enter(child<QLineEdit>(&w, "MaskEdit2"));
    enter(child<QLineEdit>(&w, "MaskEdit3"));
    QTest::keyClicks(child<QLineEdit>(&w, "Edit7"), "1");
    enter(child<QLineEdit>(&w, "Edit7"));
    enter(child<QLineEdit>(&w, "Edit8"));
    QTest::keyClicks(child<QLineEdit>(&w, "Edit4"), "150.5");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit4")->text(), "150,5");
    enter(child<QLineEdit>(&w, "Edit4"));
    enter(child<QLineEdit>(&w, "Edit5"));  // the last field confirms

    EXPECT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(titles().back(), "10002-A|5|DISTRIBUIDORA BELA|2025-03-01|2025-03-31|null|150.500|null|1|");
    EXPECT_EQ(moves(), testdb::RowList({"10002-A|5|2025-03-01|2025-03-31|150.500|null|D"}));
    EXPECT_EQ(title->text(), "");
    EXPECT_TRUE(title->hasFocus());

    // "Excluir" on the empty form does nothing.
    click(&w, "SpeedButtonColor12");
    EXPECT_EQ(answers.calls().size(), 1);

    // Shown again; a refused sign-in deletes nothing, a manager's does after the question.
    QTest::keyClicks(title, "10002-A");
    enter(title);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit4")->text(), "150,50");
    RestrictedAccessAnswerer previous = SetRestrictedAccessAnswerer([] { return Reauthentication{true, "N", 16}; });
    click(&w, "SpeedButtonColor12");
    EXPECT_EQ(answers.texts().last(), kAccessRefusedText);
    EXPECT_EQ(titles().size(), 2u);
    EXPECT_EQ(title->text(), "");

    QTest::keyClicks(title, "10002-A");
    enter(title);
    SetRestrictedAccessAnswerer([] { return Reauthentication{true, "S", 0}; });
    answers.clear();
    ScopedMessageAnswerer yes({"S"});
    click(&w, "SpeedButtonColor12");
    SetRestrictedAccessAnswerer(previous);
    EXPECT_EQ(yes.texts(), QStringList({payables::kMsgAskDelete}));
    EXPECT_EQ(titles().size(), 1u);
    EXPECT_TRUE(moves().empty());
}

TEST_F(PayablesWindowsTest, ConfirmeRefusesWhatDoesNotConvertAndAnsweringNaoCreatesNothing)
{
    ScopedMessageAnswerer answers({"N"});
    TFormCadDupX w;
    showActive(&w);
    auto* title = child<QLineEdit>(&w, "Edit1");
    QTest::keyClicks(title, "30003");
    enter(title);
    EXPECT_EQ(title->text(), "");
    EXPECT_TRUE(title->hasFocus());

    QTest::keyClicks(title, "20002-B");
    enter(title);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit3")->text(), "COSMETICOS SOL");
    auto* value = child<QLineEdit>(&w, "Edit4");
    value->setText("8O,00");
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts().last(), "Valor inválido: 8O,00");
    EXPECT_EQ(value->text(), "8O,00");
    EXPECT_TRUE(value->hasFocus());
    EXPECT_EQ(titles().back(), "20002-B|7|COSMETICOS SOL|2025-03-02|2025-04-02|null|80.000|0.000|2|null");

    // "Alterar" with a payment date writes the change and its credit row.
    value->setText("80,00");
    click(&w, "SpeedButtonColor13");
    auto* paid = child<QLineEdit>(&w, "MaskEdit3");
    EXPECT_TRUE(paid->hasFocus());
    QTest::keyClicks(paid, "050425");
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(titles().back(), "20002-B|7|COSMETICOS SOL|2025-03-02|2025-04-02|2025-04-05|80.000|0.000|2|");
    EXPECT_EQ(moves(), testdb::RowList({"20002-B|7|2025-04-05|2025-04-02|80.000|0.000|C"}));
}

// "Alterar" pressed before the title is typed, and the type list left at its prompt on the
// way: the change is saved with its credit row and the prompt is not stored as a type.
TEST_F(PayablesWindowsTest, AlterarBeforeTheTitleKeepsTheCreditRow)
{
    ScopedMessageAnswerer answers;
    TFormCadDupX w;
    showActive(&w);
    click(&w, "SpeedButtonColor13");
    auto* title = child<QLineEdit>(&w, "Edit1");
    title->setFocus();
    QTest::keyClicks(title, "20002-B");
    enter(title);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit3")->text(), "COSMETICOS SOL");
    auto* types = child<QComboBox>(&w, "ComboBox1");
    types->setFocus();
    auto* paid = child<QLineEdit>(&w, "MaskEdit3");
    paid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit7")->text(), "Ban");
    paid->setCursorPosition(0);
    QTest::keyClicks(paid, "050425");
    click(&w, "SpeedButtonColor14");
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(titles().back(), "20002-B|7|COSMETICOS SOL|2025-03-02|2025-04-02|2025-04-05|80.000|0.000|2|");
    EXPECT_EQ(moves(), testdb::RowList({"20002-B|7|2025-04-05|2025-04-02|80.000|0.000|C"}));
}

TEST_F(PayablesWindowsTest, TheTitleLookupHandsBackTheRowUnderItsCursor)
{
    addTitle({"10001-A", 5, "DISTRIBUIDORA BELA", d(1, 3), d(31, 3), {}, 200.0, 0, 1});
    ScopedMessageAnswerer answers;
    TFormCadDupX w;
    showActive(&w);
    testmodal::WhenModal<TFormBusDupX>([](TFormBusDupX* lookup) {
        auto* grid = lookup->findChild<QTableView*>("DBGrid1");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        QTest::keyClicks(lookup->findChild<QLineEdit*>("Edit1"), "20002-B");
        QApplication::processEvents();
        // The grid draws the mark of both rows again at once, not only the code cells (the
        // rest of the old row would stay marked on the screen).
        struct PaintedArea : QObject {
            QRegion region;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } painted;
        grid->viewport()->installEventFilter(&painted);
        QTest::keyClick(lookup->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
        QApplication::processEvents();
        grid->viewport()->removeEventFilter(&painted);
        for (int row : {0, 1})
            EXPECT_TRUE(painted.region.contains(grid->visualRect(grid->model()->index(row, 4)))) << row;
        EXPECT_EQ(grid->currentIndex().row(), 1);
        lookup->closeButton()->click();
    });
    click(&w, "SpeedButtonColor15");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "20002-B");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "7");
    EXPECT_EQ(child<QLineEdit>(&w, "MaskEdit2")->text(), "02/04/25");
    EXPECT_TRUE(answers.calls().isEmpty());
}

TEST_F(PayablesWindowsTest, ReportDialogsCheckTheirDatesAndStayUsable)
{
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    TFormRelPeriodoX w;
    showActive(&w);
    auto* confirm = child<TSpeedButtonColor1>(&w, "SpeedButtonColor14");
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit1"), "010325");
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit2"), "3004");
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({payreports::kMsgBadDates}));
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(capture.shown.empty());

    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit2"), "25");
    child<QRadioButton>(&w, "RadioGroup2Item2")->setChecked(true);
    enter(child<QLineEdit>(&w, "MaskEdit2"));
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].choice, report::OutputChoice::Preview);
    EXPECT_TRUE(capture.shown[0].text.contains("Contas a Pagar - Relatório de Titulos por Periodo"));
    EXPECT_TRUE(capture.shown[0].text.contains("20002-B"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(PayablesWindowsTest, TheSettlementDialogRunsAgainWithTotalsFromZero)
{
    ExecSql("UPDATE PAGARQ SET BAIXA = ?", {d(4, 3)});
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    TFormRelBaixaX w;
    showActive(&w);
    auto* types = child<QComboBox>(&w, "ComboBox1");
    EXPECT_EQ(types->currentText(), "000 Todos");
    EXPECT_EQ(types->count(), 3);
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit1"), "010325");
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit2"), "310325");
    child<QRadioButton>(&w, "RadioImpressora")->setChecked(true);
    click(&w, "SpeedButtonColor14");
    click(&w, "SpeedButtonColor14");
    ASSERT_EQ(capture.shown.size(), 2u);
    EXPECT_EQ(capture.shown[0].choice, report::OutputChoice::Printer);
    EXPECT_EQ(capture.shown[0].text, capture.shown[1].text);
    EXPECT_TRUE(capture.shown[0].text.contains("80,00"));
    EXPECT_TRUE(w.isVisible());

    types->setEditText(payreports::kTypePrompt);
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({payreports::kMsgNoType}));
    EXPECT_EQ(capture.shown.size(), 2u);
}

TEST_F(PayablesWindowsTest, TheSupplierCardPrintsTheSuppliersMovementRows)
{
    addMove("20002-B", 7, d(2, 3), 80, "D");
    addMove("20002-B", 7, d(9, 3), 80, "C");
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    TFormFicMovX w;
    showActive(&w);
    auto* code = child<QLineEdit>(&w, "Edit1");
    EXPECT_EQ(code->text(), "0");
    code->setText("7X");
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({payreports::kMsgBadSupplier}));
    code->setText("7");
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit1"), "010325");
    QTest::keyClicks(child<QLineEdit>(&w, "MaskEdit2"), "310325");
    click(&w, "SpeedButtonColor14");
    ASSERT_EQ(capture.shown.size(), 1u);
    const QString text = capture.shown[0].text;
    EXPECT_TRUE(text.contains("7  -  COSMETICOS SOL"));
    EXPECT_TRUE(QRegularExpression("02/03/25\\s+20002-B\\s+80,00\\s+0,00").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression("09/03/25\\s+20002-B\\s+0,00\\s+80,00").match(text).hasMatch());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(PayablesLaunchers, EveryPayablesWindowIsRegistered)
{
    RegisterAllWindows();
    for (const char* name :
         {"TFormCadDupX", "TFormFicMovX", "TFormRelBaixaX", "TFormRelEmiX", "TFormRelPeriodoX", "TFormRelPorCliX"})
        EXPECT_TRUE(IsWindowRegistered(name)) << name;
}
