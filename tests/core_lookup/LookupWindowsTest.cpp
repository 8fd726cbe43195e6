#include "LookupSeed.h"

#include "core/data/Session.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/UnitVerVend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
class LookupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed::clearAll();
        Session().SelectedCode = "stale";
        Session().SelectedProductCode = "stale";
    }
    void TearDown() override { Tabela->closeAll(); }

    template <class W>
    static void showAndWait(W& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    static QTableView* grid(QWidget& w) { return w.findChild<QTableView*>("DBGrid1"); }
    static QLineEdit* edit(QWidget& w) { return w.findChild<QLineEdit*>("Edit1"); }
    static QAbstractButton* closeButton(QWidget& w) { return w.findChild<QAbstractButton*>("SpeedButton2"); }
    static QString gridText(QWidget& w, int row, int col)
    {
        auto* g = grid(w);
        return g->model()->index(row, col).data().toString();
    }
    static int currentRow(QWidget& w) { return grid(w)->currentIndex().row(); }
    // Types text key by key, accented letters included.
    static void type(QWidget* target, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(target, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
};

// Runs action on the modal window once it is on screen; whatever happens, the window is
// closed afterwards so that a failing test cannot hang.
void driveModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        (void)QTest::qWaitForWindowExposed(w);
        action(w);
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    poll->start();
}
}

TEST_F(LookupWindowsTest, ClientSearchHandsBackTheRowUnderTheCursorHoweverItCloses)
{
    seed::client(2, "MARIA JOANA");
    seed::client(1, "João da Silva");
    seed::client(3, "ana paula");
    seed::client(4, "100% LIMPEZA");
    {
        // Opening and closing at once with the close button: client 1.
        TFormBusca w;
        showAndWait(w);
        EXPECT_EQ(Session().SelectedCode, "");
        EXPECT_EQ(w.windowTitle(), "Busca");
        EXPECT_EQ(edit(w)->text(), ""); // the design blank went when the field got the focus
        EXPECT_EQ(grid(w)->model()->rowCount(), 4);
        EXPECT_EQ(gridText(w, currentRow(w), 1), "João da Silva");
        closeButton(w)->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.chosenCode(), "1");
        EXPECT_EQ(Session().SelectedCode, "1");
    }
    {
        // Typing narrows in any case; Enter in the grid closes on the row moved to.
        TFormBusca w;
        showAndWait(w);
        QTest::keyClicks(edit(w), "an");
        EXPECT_EQ(edit(w)->text(), "AN");
        EXPECT_EQ(grid(w)->model()->rowCount(), 2);
        QTest::keyClicks(edit(w), "a p");
        EXPECT_EQ(grid(w)->model()->rowCount(), 1);
        // Erasing the text leaves the last list.
        edit(w)->clear();
        EXPECT_EQ(grid(w)->model()->rowCount(), 1);
        QTest::keyClicks(edit(w), "jo");
        ASSERT_EQ(grid(w)->model()->rowCount(), 2);
        grid(w)->setFocus();
        QTest::keyClick(grid(w), Qt::Key_Down);
        QTest::keyClick(grid(w), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Session().SelectedCode, "2");
    }
    {
        // Enter in the field closes at once on the first match; "%" and "_" are wildcards.
        TFormBusca w;
        showAndWait(w);
        QTest::keyClicks(edit(w), "1_0%z");
        EXPECT_EQ(grid(w)->model()->rowCount(), 1);
        QTest::keyClick(edit(w), Qt::Key_Return);
        EXPECT_EQ(w.chosenCode(), "4");
    }
    {
        // No match: the empty text.
        TFormBusca w;
        showAndWait(w);
        QTest::keyClicks(edit(w), "zzz");
        EXPECT_EQ(grid(w)->model()->rowCount(), 0);
        closeButton(w)->click();
        EXPECT_EQ(Session().SelectedCode, "");
    }
}

TEST_F(LookupWindowsTest, ClientSearchExecuteReturnsTheCodeOfADoubleClickedRow)
{
    seed::client(1, "ANA");
    seed::client(5, "BIA");
    driveModal([](QWidget* w) {
        auto* g = w->findChild<QTableView*>("DBGrid1");
        const QRect r = g->visualRect(g->model()->index(1, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    });
    EXPECT_EQ(TFormBusca::Execute(), "5");
    EXPECT_EQ(Session().SelectedCode, "5");
}

TEST_F(LookupWindowsTest, ProductSearchHandsBackProductsAndCompositions)
{
    seed::product("P1", "ESCOVA", "Vendas", 30);
    seed::product("P2", "CORTE", "Vendas", 40);
    seed::product("P3", "SHAMPOO INTERNO", "Prod Interno");
    seed::kit("12", "KIT NOIVA", 250);
    seed::kit("13", "KIT DIA", 90);
    {
        TFormLcPro w;
        showAndWait(w);
        EXPECT_EQ(w.windowTitle(), "Localiza Produto");
        EXPECT_EQ(grid(w)->model()->rowCount(), 2);
        EXPECT_EQ(gridText(w, 0, 2), "40,00");
        closeButton(w)->click();
        EXPECT_EQ(w.choice().code, "P2");
        EXPECT_EQ(Session().SelectedCode, "P2");
        EXPECT_EQ(Session().SelectedProductCode, "P2");
    }
    {
        TFormLcPro w;
        showAndWait(w);
        w.findChild<QRadioButton*>("RadioGroup1Item1")->click();
        EXPECT_EQ(grid(w)->model()->rowCount(), 2);
        QTest::keyClicks(edit(w), "noiva");
        EXPECT_EQ(grid(w)->model()->rowCount(), 1);
        // Enter in the field goes to the grid; Enter there closes.
        QTest::keyClick(edit(w), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(grid(w)->hasFocus());
        QTest::keyClick(grid(w), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Session().SelectedCode, "12");
        EXPECT_EQ(Session().SelectedProductCode, "*12");
    }
    {
        // Products never include the internal ones, even by name.
        TFormLcPro w;
        showAndWait(w);
        QTest::keyClicks(edit(w), "shampoo");
        EXPECT_EQ(grid(w)->model()->rowCount(), 0);
        w.findChild<QRadioButton*>("RadioGroup1Item1")->click();
        closeButton(w)->click();
        EXPECT_EQ(Session().SelectedProductCode, "*");
    }
}

// The counter sale's "Pesquisa Produto" and the stock movement's search open this window: a
// product a workstation still running the older program added has no type (that program does
// not know the column), and is for sale.
TEST_F(LookupWindowsTest, ProductSearchListsProductsWrittenWithoutAType)
{
    seed::product("P1", "PRANCHA ALISADORA", QVariant(), 99);
    seed::product("P2", "PRANCHA DE USO INTERNO", "Prod Interno");
    seed::product("P3", "ESCOVA TERMICA", "", 45);
    TFormLcPro w;
    showAndWait(w);
    EXPECT_EQ(grid(w)->model()->rowCount(), 2);
    QTest::keyClicks(edit(w), "prancha");
    ASSERT_EQ(grid(w)->model()->rowCount(), 1);
    EXPECT_EQ(gridText(w, 0, 2), "99,00");
    closeButton(w)->click();
    EXPECT_EQ(Session().SelectedProductCode, "P1");
}

TEST_F(LookupWindowsTest, SupplierSearchMovesTheCursorAndHandsBackItsCode)
{
    seed::supplier(5, "MAXIMO COSMETICOS");
    seed::supplier(3, "MAGNA");
    seed::supplier(4, "Maria Produtos");
    seed::supplier(1, "ALFA");
    TFormBuscaFor w;
    showAndWait(w);
    EXPECT_EQ(edit(w)->text(), " ");
    EXPECT_EQ(gridText(w, 0, 1), "ALFA");
    EXPECT_EQ(grid(w)->columnWidth(1), 300);
    // The design blank is selected when the window opens, so typing replaces it.
    QTest::keyClicks(edit(w), "max");
    EXPECT_EQ(edit(w)->text(), "MAX");
    EXPECT_EQ(grid(w)->model()->rowCount(), 4);
    EXPECT_EQ(gridText(w, currentRow(w), 0), "5");
    QTest::keyClick(edit(w), Qt::Key_Backspace);
    EXPECT_EQ(gridText(w, currentRow(w), 0), "3"); // MAGNA; Maria is not a match
    // A text that still begins with the blank matches nothing: the cursor stays.
    edit(w)->setText(" M");
    EXPECT_EQ(gridText(w, currentRow(w), 0), "3");
    QTest::keyClick(edit(w), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.chosenCode(), "3");
    EXPECT_EQ(Session().SelectedCode, "3");
}

TEST_F(LookupWindowsTest, ProfessionalSearchMovesWithEnterAndHandsBackZeroForAnEmptyList)
{
    seed::professional(7, "PAULA");
    seed::professional(2, "BRUNA");
    seed::professional(9, "JOÃO");
    {
        TFormBuscaVend w;
        showAndWait(w);
        EXPECT_EQ(gridText(w, currentRow(w), 1), "BRUNA");
        ASSERT_TRUE(edit(w)->hasFocus());
        QTest::keyClick(edit(w), Qt::Key_Return);
        EXPECT_TRUE(grid(w)->hasFocus());
        QTest::keyClick(grid(w), Qt::Key_Down);
        QTest::keyClick(grid(w), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()); // Enter in the grid goes back to the field
        EXPECT_TRUE(edit(w)->hasFocus());
        closeButton(w)->click();
        EXPECT_EQ(w.chosenCode(), "9");
        EXPECT_EQ(Session().SelectedCode, "9");
    }
    {
        TFormBuscaVend w;
        showAndWait(w);
        type(edit(w), "joão");
        EXPECT_EQ(grid(w)->model()->rowCount(), 1);
        QTest::keyClicks(edit(w), "x");
        EXPECT_EQ(grid(w)->model()->rowCount(), 0);
        closeButton(w)->click();
        EXPECT_EQ(Session().SelectedCode, "0");
    }
}

TEST_F(LookupWindowsTest, CashRegisterPickerWritesOnlyWhenARowIsPicked)
{
    const QDate d(2026, 5, 4);
    seed::movement(7, d);
    seed::movement(8, d.addDays(1));
    seed::movement(9, d.addDays(2));
    seed::movement(0, d.addDays(3));
    {
        // The close button writes nothing; Label9 holds the number under the cursor.
        TFormVerCaixa w;
        showAndWait(w);
        EXPECT_EQ(w.windowTitle(), ".: Ver Caixas :.");
        EXPECT_EQ(grid(w)->model()->rowCount(), 3);
        EXPECT_EQ(gridText(w, 0, 0), "06/05/26");
        closeButton(w)->click();
        EXPECT_EQ(Session().SelectedCode, "");
        EXPECT_EQ(w.pickedCash(), "");
        EXPECT_EQ(w.labelNumber(), "9");
        EXPECT_EQ(w.findChild<QLabel*>("Label9")->text(), "9");
    }
    {
        // A letter typed in the grid picks the row under the cursor, as Enter does.
        Session().SelectedCode = "stale";
        TFormVerCaixa w;
        showAndWait(w);
        EXPECT_EQ(Session().SelectedCode, "");
        QTest::keyClick(grid(w), Qt::Key_Down);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(grid(w), Qt::Key_A);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Session().SelectedCode, "8");
        EXPECT_EQ(w.pickedCash(), "8");
        EXPECT_EQ(w.labelNumber(), "8");
    }
    {
        // Escape in the grid picks too; a click only updates the label.
        TFormVerCaixa w;
        showAndWait(w);
        auto* g = grid(w);
        const QRect r = g->visualRect(g->model()->index(2, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(w.findChild<QLabel*>("Label9")->text(), "7");
        EXPECT_EQ(Session().SelectedCode, "");
        QTest::keyClick(g, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Session().SelectedCode, "7");
    }
}

TEST_F(LookupWindowsTest, ProfessionalPickerLeavesTheSharedDatasetOnTheChosenRow)
{
    seed::professional(3, "CARLA");
    seed::professional(1, "ANA");
    seed::professional(2, "BETE");
    TFormVerVend w;
    showAndWait(w);
    EXPECT_EQ(w.windowTitle(), "Atendentes ");
    EXPECT_EQ(gridText(w, 0, 0), "1");
    QTest::keyClick(grid(w), Qt::Key_Down);
    QTest::keyClick(grid(w), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Tabela->TabVendedor.isOpen());
    EXPECT_EQ(Tabela->TabVendedor.text("CODIGO"), "2");
    EXPECT_EQ(w.chosenCode(), "2");
    EXPECT_EQ(Session().SelectedCode, "stale");
}
