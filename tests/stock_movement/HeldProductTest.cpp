// A product whose row another workstation keeps (it stopped in the middle of a write): the
// movements and corrections of its stock give up within their bound, say which product, write
// nothing, and go through once the row is free.
#include "StockFixture.h"

#include "core/data/BoundedWrite.h"
#include "core/ui/uMensagem.h"
#include "stock/StockMovement.h"
#include "stock/UnitAltLan2.h"
#include "stock/UnitMovEst.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>

using namespace wintest;

namespace {

// Setting a column to itself writes nothing, but inside testdb::HeldRow it takes the product row's
// write lock, as an unfinished write from another workstation would.
const QString kHoldA1 = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL WHERE CODIGO = 'A1'");
// Locks the movement rows of A1 instead of the product row, for the corrections and deletion that
// touch ESTFIC.
const QString kHoldRows = QStringLiteral("UPDATE ESTFIC SET HISTORICO = HISTORICO WHERE CODIGO = 'A1'");

int rows()
{
    return ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt();
}

class HeldProductTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stockfx::Reset();
        // Stock 5, minimum 0, cost 2, price 9.5.
        stockfx::AddProduct("A1", "ESMALTE", 5, 0, 2, 9.5);
        // The entry of 10 is written directly and does not move the stock, so the stock stays 5.
        stockfx::AddRow("A1", QDate(2026, 3, 1), 10, QVariant(), "COMPRA");
        movementId = ScalarSql("SELECT FIRST 1 ID FROM ESTFIC").toInt();
    }
    int movementId = 0;
};

} // namespace

TEST_F(HeldProductTest, MovementsAndCorrectionsGiveUpNamingTheProductAndWriteNothing)
{
    const stockmove::ManualMovement exit{"A1", "", "VENDA", "0", "2", ""};
    struct Case {
        const char* what;
        QString hold;
        std::function<void()> action;
        std::function<void()> writtenOnceFree;
    };
    // Cases run in order on shared state. The exit of 2 takes 5 to 3. The entry 10 → 8 takes 3 to
    // 1. The entry 8 → 7 takes 1 to 0. The deletion only removes the row.
    const std::vector<Case> cases = {
        {"manual exit", kHoldA1, [&] { stockmove::BookManualMovement(exit); },
         [&] {
             EXPECT_EQ(stockfx::Stock("A1"), 3);
             EXPECT_EQ(rows(), 2);
         }},
        {"correction of an entry", kHoldA1, [&] { stockmove::SaveMovementEdit(movementId, "", "COMPRA", "8", ""); },
         [&] {
             EXPECT_EQ(stockfx::Stock("A1"), 1);
             EXPECT_EQ(ScalarSql("SELECT ENTRADA FROM ESTFIC WHERE ID = ?", {movementId}).toDouble(), 8);
         }},
        {"correction of a row held", kHoldRows,
         [&] { stockmove::SaveMovementEdit(movementId, "", "COMPRA", "7", ""); },
         [&] { EXPECT_EQ(stockfx::Stock("A1"), 0); }},
        {"deletion of a row held", kHoldRows, [&] { stockmove::DeleteMovement(movementId); },
         [&] { EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC WHERE ID = ?", {movementId}).toInt(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double stock = stockfx::Stock("A1");
        const int before = rows();
        {
            // The lock lasts for this block; the 20000 bounds how long the holder keeps it.
            testdb::HeldRow held(testdb::DatabasePath(), c.hold, 20000);
            ASSERT_TRUE(held.held());
            // The action must fail with this message within its wait bound. The following checks
            // confirm that the refusal wrote neither stock nor rows.
            testdb::ExpectGivenUpInTime(c.action, stockmove::ProductHeldMessage("A1", "ESMALTE"));
            EXPECT_EQ(stockfx::Stock("A1"), stock);
            EXPECT_EQ(rows(), before);
        }
        // With the holder gone out of scope the row is free, so the same action must now succeed.
        c.action();
        c.writtenOnceFree();
    }
    EXPECT_EQ(stockmove::ProductHeldMessage("A1", "ESMALTE"),
              "Outra estação está gravando o produto A1 - ESMALTE; nada foi gravado. Tente de novo em instantes.");
}

// "Movimenta Estoque" says it in its message window, keeps its fields, and books the same
// movement once the other workstation lets the row go.
TEST_F(HeldProductTest, TheMovementWindowSaysWhichProductAndStaysUsable)
{
    // Message windows are recorded here instead of waiting for a user.
    ScopedMessageAnswerer answers;
    TFormMovEst f;
    showActive(&f);
    // Select-all makes the typed text replace the field; Return is the key the window reacts to.
    auto type = [&](const char* name, const QString& text) {
        auto* e = child<QLineEdit>(&f, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    };
    {
        testdb::HeldRow held(testdb::DatabasePath(), kHoldA1, 20000);
        ASSERT_TRUE(held.held());
        type("Edit1", "A1");
        // Movement code "0" is an exit.
        type("Edit3", "0");
        QElapsedTimer elapsed;
        elapsed.start();
        type("Edit4", "2"); // Enter books an exit
        // Giving up must come within the write wait plus the margin HeldRow allows.
        EXPECT_LT(elapsed.elapsed(), kWriteWaitMs + testdb::kHeldRowMarginMs);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text,
                  "Movimento não gravado.\r\n" + stockmove::ProductHeldMessage("A1", "ESMALTE"));
        EXPECT_EQ(stockfx::Stock("A1"), 5);
        EXPECT_EQ(rows(), 1);
        // The typed product and quantity are kept, so the user can retry without retyping.
        EXPECT_EQ(child<QLineEdit>(&f, "Edit1")->text(), "A1");
        EXPECT_EQ(child<QLineEdit>(&f, "Edit4")->text(), "2");
    }
    // The same movement is booked once the row is free, with no second message.
    click(&f, "SpeedButtonColor14");
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(stockfx::Stock("A1"), 3);
    EXPECT_EQ(child<QLabel>(&f, "LabelGravado")->text(), "Saida de 2 gravada: ESMALTE");
}

// "Alterar Lançamento": a correction whose save gave up on the held product keeps what was
// typed, its fields stay open, and the same "Confirme" saves it once the row is free.
TEST_F(HeldProductTest, TheCorrectionWindowKeepsWhatWasTypedAndSavesItOnceFree)
{
    // A second row, an exit of 1, which shows as grid row 1 after the entry of 10.
    stockfx::AddRow("A1", QDate(2026, 3, 2), QVariant(), 1, "VENDA");
    ScopedMessageAnswerer answers;
    TFormAltLan2 f("A1");
    showActive(&f);
    child<QTableView>(&f, "DBGrid1")->setFocus();
    f.selectRow(1);
    auto* exit = child<QLineEdit>(&f, "DBEdit5");
    ASSERT_EQ(exit->text(), "1");
    const double stock = stockfx::Stock("A1");
    {
        testdb::HeldRow held(testdb::DatabasePath(), kHoldA1, 20000);
        ASSERT_TRUE(held.held());
        click(&f, "SpeedButtonColor13"); // "Alterar"
        exit->setFocus();
        exit->selectAll();
        QTest::keyClicks(exit, "2");
        click(&f, "SpeedButtonColor14"); // "Confirme "
        ASSERT_EQ(answers.calls().size(), 1u);
        // The correction window prefixes the shared held-product message with its own line.
        EXPECT_EQ(answers.calls()[0].text, "Lançamento não gravado.\r\n" + stockmove::ProductHeldMessage("A1", "ESMALTE"));
        EXPECT_EQ(exit->text(), "2");
        EXPECT_TRUE(exit->isEnabled());
        EXPECT_EQ(stockfx::Stock("A1"), stock);
        EXPECT_EQ(f.currentRow(), 1);
    }
    // The retry changes the exit from 1 to 2, so the stock drops by 1. After the save the field
    // closes again.
    click(&f, "SpeedButtonColor14");
    EXPECT_EQ(answers.calls().size(), 1u) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(stockfx::Stock("A1"), stock - 1);
    EXPECT_EQ(ScalarSql("SELECT SAIDA FROM ESTFIC WHERE HISTORICO = 'VENDA'").toDouble(), 2);
    EXPECT_EQ(exit->text(), "2");
    EXPECT_FALSE(exit->isEnabled());
}
