// Counter staff work from the keyboard: each window here is driven with keys only (after at
// most one click where the mouse is the natural start), and every step of the way lands
// where the user expects without losing what was typed.
#include "clients/uEditAgendamento.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/PayableTitles.h"
#include "stock/UnitCadDupX.h"
#include "stock/UnitMovEst.h"
#include "support/ModalDriver.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <functional>

using testdb::RowList;
using testdb::RowStrings;
using wintest::child;
using wintest::showActive;

namespace {

// A key sent where the keyboard's input goes: the window's focused control.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, mods);
}

void typeKeys(QWidget* window, const QString& text)
{
    QTest::keyClicks(window->focusWidget() ? window->focusWidget() : window, text);
}

class Keyboard : public ::testing::Test {
protected:
    void TearDown() override { Tabela->closeAll(); }
};

// ---- Message window ---------------------------------------------------------------------

TEST_F(Keyboard, MessageWindowIsAnsweredFromTheKeyboard)
{
    struct Case {
        const char* name;
        const char* mode;
        std::vector<Qt::Key> keys;
        QString answer;
    };
    const Case cases[] = {
        {"Enter answers Sim at once", "2", {Qt::Key_Return}, "S"},
        {"keypad Enter", "2", {Qt::Key_Enter}, "S"},
        {"Tab to Não, Enter", "2", {Qt::Key_Tab, Qt::Key_Return}, "N"},
        {"left arrow to Não, Enter", "2", {Qt::Key_Left, Qt::Key_Return}, "N"},
        {"left and back right, Enter", "2", {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return}, "S"},
        {"Tab to Não, Space", "2", {Qt::Key_Tab, Qt::Key_Space}, "N"},
        {"Space on Sim", "2", {Qt::Key_Space}, "S"},
        {"Ok alone keeps the focus", "1", {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Return}, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testmodal::WhenModal<TFormMensagem>([&c](TFormMensagem* f) {
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            EXPECT_TRUE(f->rightButton()->hasFocus());
            for (Qt::Key k : c.keys) {
                if (!f->isVisible())
                    break;
                press(f, k);
            }
            if (f->isVisible()) {
                ADD_FAILURE() << "still open";
                f->close();
            }
        });
        EXPECT_EQ(ShowMessageForm("ATENÇÃO", "Deseja Excluir Este Registro ?", c.mode, "1"), c.answer);
    }
}

// ---- Manual stock movement --------------------------------------------------------------

class StockKeyboard : public Keyboard {
protected:
    void SetUp() override
    {
        testdb::ClearTables({"ESTFIC", "PRODUTOS", "FORNECEDOR"});
        ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 3, 'DISTRIBUIDORA')");
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, ESTGERAL, FORNECEDOR) "
                "VALUES (GEN_ID(PRODUTOS,1), 'A1', 'ESMALTE', 9.5, 5, 3)");
    }
    static QString focusName(QWidget* w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
};

TEST_F(StockKeyboard, AStockEntryGoesFromTheQuantityToItsPriceAndIsBookedWithEnter)
{
    ScopedMessageAnswerer answers;
    TFormMovEst f;
    showActive(&f);
    ASSERT_EQ(focusName(&f), "Edit1");
    typeKeys(&f, "a1");
    press(&f, Qt::Key_Return);
    typeKeys(&f, "100326");
    press(&f, Qt::Key_Return);
    typeKeys(&f, "compra");
    press(&f, Qt::Key_Return);
    typeKeys(&f, "1");
    press(&f, Qt::Key_Return);
    ASSERT_EQ(focusName(&f), "Edit4");
    typeKeys(&f, "10");
    press(&f, Qt::Key_Return);
    // On to the sale price, proposed whole so that typing replaces it.
    ASSERT_EQ(focusName(&f), "Edit5");
    typeKeys(&f, "12.90");
    press(&f, Qt::Key_Return);
    ASSERT_EQ(focusName(&f), "Edit6");
    press(&f, Qt::Key_Return);  // the supplier's Enter books the entry
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(";").toStdString();
    EXPECT_EQ(RowStrings("SELECT CODIGO, ENTRADA, SAIDA, HISTORICO FROM ESTFIC"), RowList({"A1|10.000|null|COMPRA"}));
    EXPECT_EQ(RowStrings("SELECT VALOR, ESTGERAL FROM PRODUTOS"), RowList({"12.900|15.000"}));
    EXPECT_EQ(child<QLabel>(&f, "LabelGravado")->text(), "Entrada de 10 gravada: ESMALTE");
    EXPECT_EQ(focusName(&f), "Edit1");

    // An exit is booked from its quantity, as before; the line follows the last movement.
    typeKeys(&f, "A1");
    press(&f, Qt::Key_Return);
    EXPECT_TRUE(child<QLabel>(&f, "LabelGravado")->text().isEmpty());
    typeKeys(&f, "110326");
    press(&f, Qt::Key_Return);
    press(&f, Qt::Key_Return);
    typeKeys(&f, "0");
    press(&f, Qt::Key_Return);
    typeKeys(&f, "2");
    press(&f, Qt::Key_Return);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(";").toStdString();
    EXPECT_EQ(RowStrings("SELECT VALOR, ESTGERAL FROM PRODUTOS"), RowList({"12.900|13.000"}));
    EXPECT_EQ(child<QLabel>(&f, "LabelGravado")->text(), "Saida de 2 gravada: ESMALTE");
}

// ---- Payable titles ---------------------------------------------------------------------

// Enter from the supplier code passes over a name read from the file: the date typed at once
// lands in the date field, every character of it, and the name stays as read. The name field
// is still the user's to change.
TEST_F(Keyboard, PayablesDateTypedAfterEnterFromTheSupplierCodeLandsInTheDate)
{
    testdb::ClearTables({"PAGARQ", "PAGFIC", "FORNECEDOR"});
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 5, 'DISTRIBUIDORA BELA')");
    ScopedMessageAnswerer answers({"S"});  // "Cadastra?"
    TFormCadDupX w;
    showActive(&w);
    auto* name = child<QLineEdit>(&w, "Edit3");
    auto* issue = child<QLineEdit>(&w, "MaskEdit1");
    typeKeys(&w, "10002-a");
    press(&w, Qt::Key_Return);
    typeKeys(&w, "5");
    press(&w, Qt::Key_Return);
    typeKeys(&w, "010325");
    EXPECT_EQ(name->text(), "DISTRIBUIDORA BELA");
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(issue->text(), "01/03/25");
    for (int i = 0; i < 3; ++i)
        press(&w, Qt::Key_Return);  // due and payment dates, type
    typeKeys(&w, "1");
    press(&w, Qt::Key_Return);
    press(&w, Qt::Key_Return);      // bank
    typeKeys(&w, "150");
    press(&w, Qt::Key_Return);
    press(&w, Qt::Key_Return);      // interest: confirms
    EXPECT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(RowStrings("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VALOR FROM PAGARQ"),
              RowList({"10002-A|5|DISTRIBUIDORA BELA|2025-03-01|150.000"}));

    // The name read from the file is changed by going back to it.
    typeKeys(&w, "10003-a");
    {
        ScopedMessageAnswerer create({"S"});
        press(&w, Qt::Key_Return);
    }
    typeKeys(&w, "5");
    press(&w, Qt::Key_Return);
    ASSERT_TRUE(issue->hasFocus());
    press(&w, Qt::Key_Backtab);
    ASSERT_TRUE(name->hasFocus());
    name->selectAll();
    typeKeys(&w, "bela filial");
    press(&w, Qt::Key_Return);
    EXPECT_TRUE(issue->hasFocus());
    typeKeys(&w, "020325");
    wintest::click(&w, "SpeedButtonColor14");  // "Confirme "
    EXPECT_EQ(RowStrings("SELECT NOME, EMISSAO FROM PAGARQ WHERE DUPLICATA = '10003-A'"),
              RowList({"BELA FILIAL|2025-03-02"}));

    // A code not on file: told, the focus back on the code; nothing typed is taken from it.
    typeKeys(&w, "10004-a");
    {
        ScopedMessageAnswerer create({"S"});
        press(&w, Qt::Key_Return);
    }
    auto* code = child<QLineEdit>(&w, "Edit2");
    typeKeys(&w, "9");
    {
        ScopedMessageAnswerer notOnFile;
        press(&w, Qt::Key_Return);
        EXPECT_EQ(notOnFile.texts(), QStringList({payables::kMsgNoSupplier}));
    }
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(code->text(), "9");

    // A title found: leaving the code reads nothing, and Enter reaches the name as it stands.
    wintest::click(&w, "SpeedButtonColor11");  // "Novo"
    typeKeys(&w, "10002-a");
    press(&w, Qt::Key_Return);
    ASSERT_TRUE(code->hasFocus());
    press(&w, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(name->hasSelectedText());
    EXPECT_EQ(name->cursorPosition(), name->text().size());
}

// ---- Appointment editor -----------------------------------------------------------------

TEST_F(Keyboard, AppointmentHourIsTypedAfterAClick)
{
    TfrmEditAgendamento f(AppDatabase(), 0);
    f.showForm(appointments::NewForm(0, QDate(2026, 3, 10), QTime(9, 0)));
    showActive(&f);
    QTimeEdit* start = f.dtpHoraIni;
    struct Case {
        const char* name;
        int section; // 0 hours, 1 minutes, 2 seconds
        QString typed;
        QTime want;
    };
    const Case cases[] = {
        {"hours clicked", 0, "10", QTime(10, 0)},
        {"hours clicked, hours and minutes typed", 0, "1130", QTime(11, 30)},
        {"minutes clicked", 1, "45", QTime(11, 45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click lands on the section's last digit, where a cursor stops typing.
        // (a real click goes to the field's text line, where the mouse is).
        auto* line = start->findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        const int y = line->height() / 2;
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, y)) < c.section * 3 + 2)
            ++x;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, y));
        typeKeys(&f, c.typed);
        EXPECT_EQ(start->time().toString("HH:mm:ss").toStdString(), c.want.toString("HH:mm:ss").toStdString());
    }
}

}  // namespace
