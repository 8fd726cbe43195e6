// The cash register, expenses and payment-method windows, driven offscreen.
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/text/Dates.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitDesp.h"
#include "sales/UnitFPaga.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace wintest;

namespace {

// Sets every control row: CAIXA, the open register with 0 meaning closed, and NUMEDADOR, the last
// number.
void setControl(int caixa, int numedador)
{
    ExecSql("UPDATE CONTCAIXA SET CAIXA = ?, NUMEDADOR = ?", {caixa, numedador});
}

// Closes the modal window that opens next (the launchers show theirs with exec()).
void closeNextModal(bool* seen)
{
    // The launchers block in exec(), and this 50 ms timer fires inside that nested loop, closes
    // whichever modal is active, and lets exec() return; if no modal is up at that moment, seen
    // stays false.
    QTimer::singleShot(50, [seen] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            *seen = true;
            m->close();
        }
    });
}

class CashWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"CONTDATA", "DESPLOJA"});
        // Each window test starts with the register closed and 41 as the last number, so a new
        // opening takes 42.
        setControl(0, 41);
    }
    void TearDown() override
    {
        Tabela->closeAll();
        // Leaves the control row at (0, 0) after the test.
        setControl(0, 0);
    }
};

}

TEST_F(CashWindowsTest, OpeningANewRegisterFromTheWindow)
{
    // Collects the texts of the messages shown; answers given to its constructor are used in order
    // for the questions asked.
    ScopedMessageAnswerer answers;
    TFormAbrFec w;
    showActive(&w);
    EXPECT_EQ(w.stateText(), "Caixa Fechado");
    EXPECT_EQ(w.numberText(), "");
    auto* date = child<QLineEdit>(&w, "MaskEdit1");
    auto* opening = child<QLineEdit>(&w, "Edit3");
    // The date field and SpeedButtonColor14 stay disabled until SpeedButtonColor11 is pressed,
    // which enables the date, gives it focus and fills in today.
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(child<TSpeedButtonColor1>(&w, "SpeedButtonColor14")->isEnabled());

    click(&w, "SpeedButtonColor11");
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), FormatDate(QDate::currentDate()));

    // The field is emptied and its cursor put at the start so that the typed digits 050325 are
    // stored as 5 March 2025, as checked below.
    date->setText("");
    date->setCursorPosition(0);
    QTest::keyClicks(date, "050325");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(opening->hasFocus());
    // The '.' key becomes ',', as FilterFloatKey does for "12" plus '.'.
    QTest::keyClicks(opening, "12.5");
    EXPECT_EQ(opening->text(), "12,5");
    // Enter in the float confirms the opening: one message, the dialog accepted and hidden, and a
    // CONTDATA row for 41 + 1 = 42.
    QTest::keyClick(opening, Qt::Key_Return);

    EXPECT_EQ(answers.texts(), QStringList({"|             Foi Aberto Novo Caixa             |"}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    QSqlQuery q = ExecSql("SELECT CAIXA, DATA, ABERTURA FROM CONTDATA");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
    EXPECT_EQ(q.value(1).toDate(), QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.5);
}

TEST_F(CashWindowsTest, EveryActionSeesWhatOtherWorkstationsDidMeanwhile)
{
    ScopedMessageAnswerer answers;
    TFormAbrFec w;
    showActive(&w);
    ASSERT_EQ(w.stateText(), "Caixa Fechado");
    // Another workstation opens register 5 after this window showed the register closed.
    setControl(5, 5);

    click(&w, "SpeedButtonColor11");
    child<QLineEdit>(&w, "Edit3")->setText("10");
    // Confirming rereads the control row and refuses, updating the captions to open register
    // 0000005 while the window stays visible and writes nothing.
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({"|         Caixa ja aberto...          |"}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.stateText(), "Caixa Aberto");
    EXPECT_EQ(w.numberText(), "0000005");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CONTDATA").toInt(), 0);

    answers.clear();
    click(&w, "SpeedButtonColor12");
    // The first close ends register 5 and the second finds it already closed; NUMEDADOR stays at
    // 5.
    click(&w, "SpeedButtonColor12");
    EXPECT_EQ(answers.texts(), QStringList({"|             O Caixa foi Fechado             |",
                                            "|         Caixa ja Fechado...          |"}));
    EXPECT_EQ(w.stateText(), "Caixa Fechado");
    EXPECT_EQ(w.numberText(), "");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ScalarSql("SELECT NUMEDADOR FROM CONTCAIXA").toInt(), 5);

    // Bad float or date: nothing written, the focus back on the date.
    answers.clear();
    auto* date = child<QLineEdit>(&w, "MaskEdit1");
    click(&w, "SpeedButtonColor11");
    date->setText("");
    // An empty date is refused with the fill-in message, the focus goes back to the date, and
    // CAIXA stays 0.
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({"|        Preencha os Campos Data e Valor       |"}));
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(ScalarSql("SELECT CAIXA FROM CONTCAIXA").toInt(), 0);
}

TEST_F(CashWindowsTest, ReopeningByTheButtonOrByLeavingTheField)
{
    // Register 17 now has an opening row, so it can be reopened; the last number is still 41 from
    // SetUp.
    ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (NEXT VALUE FOR CONTDATA, 17, ?, 0)",
            {QDate(2025, 2, 1)});
    ScopedMessageAnswerer answers;
    TFormAbrFec w;
    showActive(&w);
    auto* number = child<QLineEdit>(&w, "Edit4");
    auto* confirm = child<TSpeedButtonColor1>(&w, "SpeedButtonColor13");
    EXPECT_FALSE(number->isEnabled());
    EXPECT_EQ(number->text(), "0");

    // A number never opened is refused; Enter in the field presses the second "Confirme".
    click(&w, "BitBtn5");
    EXPECT_TRUE(number->hasFocus());
    EXPECT_TRUE(confirm->isEnabled());
    number->setText("99");
    // Enter in the field acts as SpeedButtonColor13; 99 has no CONTDATA row, so it is refused and
    // the field and its confirm button are disabled again.
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(answers.texts(), QStringList({"|         Caixa nunca foi aberto...          |"}));
    EXPECT_FALSE(number->isEnabled());
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(w.stateText(), "Caixa Fechado");

    // Leaving the field reopens as well.
    answers.clear();
    click(&w, "BitBtn5");
    number->setText("17");
    // A tab-reason focus change takes the focus out of the number field, and leaving it reopens 17
    // silently: CAIXA becomes 17 and NUMEDADOR stays 41.
    child<QPushButton>(&w, "BitBtn5")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(w.stateText(), "Caixa Aberto");
    EXPECT_EQ(w.numberText(), "0000017");
    EXPECT_FALSE(number->isEnabled());
    EXPECT_EQ(ScalarSql("SELECT CAIXA FROM CONTCAIXA").toInt(), 17);
    EXPECT_EQ(ScalarSql("SELECT NUMEDADOR FROM CONTCAIXA").toInt(), 41);

    // While open: "Caixa ja aberto...".
    click(&w, "BitBtn5");
    number->setText("17");
    // Register 17 is still open, so the same number is now refused as already open.
    click(&w, "SpeedButtonColor13");
    EXPECT_EQ(answers.texts(), QStringList({"|         Caixa ja aberto...          |"}));
}

TEST_F(CashWindowsTest, TheFloatRefusesATextThatIsNotANumber)
{
    ScopedMessageAnswerer answers;
    TFormAbrFec w;
    showActive(&w);
    click(&w, "SpeedButtonColor11");
    auto* opening = child<QLineEdit>(&w, "Edit3");
    opening->setFocus();
    opening->setText("1a");
    // "1a" with 5 typed is refused: the message quotes "1a", the text is cut back to "1", and the
    // 5 is not inserted.
    QTest::keyClick(opening, Qt::Key_5);
    EXPECT_EQ(answers.texts(), QStringList({"|    erro no preencimento    -> 1a  |"}));
    EXPECT_EQ(opening->text(), "1");
    opening->setText("");
    // A blank field becomes "0" before the key, so typing 7 gives "07".
    QTest::keyClick(opening, Qt::Key_7);
    EXPECT_EQ(opening->text(), "07");

    bool opened = false;
    closeNextModal(&opened);
    // OpenFormAbrFec shows its window modally; closeNextModal closes it so that the call returns,
    // and opened proves a modal actually appeared.
    OpenFormAbrFec(nullptr);
    EXPECT_TRUE(opened);
}

TEST_F(CashWindowsTest, ExpensesAreOnlyForAnOpenRegister)
{
    ScopedMessageAnswerer answers;
    // CAIXA is 0 from SetUp, so the launcher only shows the message and opens no window.
    OpenFormDesp(nullptr);
    EXPECT_EQ(answers.texts(), QStringList({"|         Caixa Fechado, Abrir primeiro o caixa      |"}));

    setControl(15, 15);
    bool opened = false;
    closeNextModal(&opened);
    OpenFormDesp(nullptr);
    EXPECT_TRUE(opened);
}

TEST_F(CashWindowsTest, ExpensesWindowRecordsUnderTheOpenRegisterAndCleansUpOnClose)
{
    setControl(15, 15);
    // LUZ belongs to register 14 and TROCO to 15; the grid lists only the open register's rows,
    // which is why it starts with one.
    ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (NEXT VALUE FOR DESPLOJA, ?, 'LUZ', 80, 14)",
            {QDate(2025, 3, 5)});
    ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (NEXT VALUE FOR DESPLOJA, ?, 'TROCO', -5, 15)",
            {QDate(2025, 3, 5)});
    // "N" answers the first delete question and "S" the second.
    ScopedMessageAnswerer answers({"N", "S"});
    auto w = std::make_unique<TFormDesp>();
    showActive(w.get());
    auto* grid = child<QTableView>(w.get(), "DBGrid1");
    auto* history = child<QLineEdit>(w.get(), "DBEdit1");
    auto* amount = child<QLineEdit>(w.get(), "DBEdit2");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_FALSE(history->isEnabled());

    click(w.get(), "SpeedButtonColor11");
    EXPECT_TRUE(history->hasFocus());
    QTest::keyClicks(history, "CAFE");
    QTest::keyClick(history, Qt::Key_Return);
    EXPECT_TRUE(amount->hasFocus());
    QTest::keyClicks(amount, "3,5");
    // Enter in the amount saves the expense with today's date under register 15, disables the
    // fields, and adds it to the grid.
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_FALSE(history->isEnabled());
    QSqlQuery q = ExecSql("SELECT DATA, VALOR, CAIXA FROM DESPLOJA WHERE HISTORICO = 'CAFE'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3.5);
    EXPECT_EQ(q.value(2).toInt(), 15);
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // "Excluir" answered "Não" keeps the row, "Sim" deletes it.
    click(w.get(), "SpeedButtonColor12");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM DESPLOJA WHERE HISTORICO = 'CAFE'").toInt(), 1);
    click(w.get(), "SpeedButtonColor12");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM DESPLOJA WHERE HISTORICO = 'CAFE'").toInt(), 0);
    EXPECT_EQ(answers.texts(), QStringList({"Deseja Excluir Este Registro ?", "Deseja Excluir Este Registro ?"}));

    // A bad amount is reported and keeps the fields open.
    answers.clear();
    click(w.get(), "SpeedButtonColor11");
    history->setText("GAS");
    amount->setText("abc");
    // "abc" is refused with a message quoting it, and the amount stays enabled for correction.
    click(w.get(), "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({"|    Valor invalido -> abc  |"}));
    EXPECT_TRUE(amount->isEnabled());
    // Saved without an amount, then a new one never saved: the close button removes both.
    amount->setText("");
    click(w.get(), "SpeedButtonColor14");
    click(w.get(), "SpeedButtonColor11");
    history->setText("NADA");
    // Of LUZ, TROCO, the empty-amount CAFE-less "GAS" row and the unsaved "NADA", closing the
    // window leaves only the first two, ordered by CAIXA as LUZ (14) then TROCO (15).
    click(w.get(), "SpeedButtonClose");
    EXPECT_FALSE(w->isVisible());
    w.reset();
    q = ExecSql("SELECT HISTORICO FROM DESPLOJA ORDER BY CAIXA, HISTORICO");
    QStringList left;
    while (q.next())
        left << q.value(0).toString();
    EXPECT_EQ(left, QStringList({"LUZ", "TROCO"}));
    // The shared dataset outlives the window's grid.
    Tabela->TabDespesas.open();
    Tabela->TabDespesas.refresh();
}

TEST_F(CashWindowsTest, PaymentMethodsWindow)
{
    testdb::ClearTables({"FORMAPAGA"});
    // Four methods with codes 1 to 4, all with BX 'S'.
    for (int cd = 1; cd <= 4; ++cd)
        ExecSql("INSERT INTO FORMAPAGA (ID, CD, NOME, BX, VALOR, VALOR1, VALOR2) "
                "VALUES (NEXT VALUE FOR FORMAPAGA, ?, ?, 'S', 0, 0, 0)",
                {cd, QString("METODO %1").arg(cd)});
    ScopedMessageAnswerer answers({"S"});
    auto w = std::make_unique<TFormFPaga>();
    showActive(w.get());
    auto* code = child<QLineEdit>(w.get(), "Edit1");
    auto* name = child<QLineEdit>(w.get(), "Edit2");
    auto* flag = child<QLineEdit>(w.get(), "Edit3");
    auto* grid = child<QTableView>(w.get(), "DBGrid1");
    // The first method is shown with its code padded to two digits.
    EXPECT_EQ(code->text(), "01");
    EXPECT_EQ(name->text(), "METODO 1");
    EXPECT_TRUE(child<QPlainTextEdit>(w.get(), "Memo1")->toPlainText().endsWith("pode ultrapassar 2 digitos"));

    // A row clicked in the list: its code as a plain number.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    EXPECT_EQ(code->text(), "3");
    EXPECT_EQ(name->text(), "METODO 3");

    // "Novo", then Enter through the fields (Enter moves on; the flag is kept upper case).
    click(w.get(), "SpeedButtonColor11");
    // The proposed code is 05, one past the highest code 4, padded; the name is emptied and the
    // code gets focus.
    EXPECT_EQ(code->text(), "05");
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "vale");
    QTest::keyClick(name, Qt::Key_Return);
    flag->setText("");
    QTest::keyClicks(flag, "n");
    click(w.get(), "SpeedButtonColor14");
    QSqlQuery q = ExecSql("SELECT NOME, BX FROM FORMAPAGA WHERE CD = 5");
    ASSERT_TRUE(q.next());
    // The name typed as "vale" is saved upper case, and the flag, emptied and typed as "n", is
    // saved as "N".
    EXPECT_EQ(q.value(0).toString(), "VALE");
    EXPECT_EQ(q.value(1).toString(), "N");
    EXPECT_EQ(grid->model()->rowCount(), 5);

    // Typing a code and leaving the field shows that method, or empties the fields.
    code->setFocus();
    code->setText("7");
    // The tab-reason focus change takes the focus out of the code field: 7 is padded to "07" and,
    // with no method 7, the name is emptied.
    name->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(code->text(), "07");
    EXPECT_EQ(name->text(), "");
    code->setFocus();
    code->setText("2");
    name->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(name->text(), "METODO 2");

    click(w.get(), "SpeedButtonColor12");
    EXPECT_EQ(answers.texts(), QStringList({"Deseja Excluir Este Registro ?"}));
    EXPECT_FALSE(ScalarSql("SELECT ID FROM FORMAPAGA WHERE CD = 2").isValid());
    // With "S" answered, method 2 is deleted and the fields move to the next code, 03.
    EXPECT_EQ(code->text(), "03");
    w.reset();
    Tabela->TabForma.open();
    Tabela->TabForma.refresh();

    bool opened = false;
    closeNextModal(&opened);
    // The payment-method launcher also shows its window modally, and closeNextModal closes it so
    // that the call returns.
    OpenFormFPaga(nullptr);
    EXPECT_TRUE(opened);
}
