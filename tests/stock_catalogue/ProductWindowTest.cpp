#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/UnitProd.h"
#include "support/ModalDriver.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using testdb::RowList;
using testdb::RowStrings;
using wintest::child;
using wintest::click;

namespace {

class ProductWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"PRODUTOS", "ESTFIC", "TIPOS"});
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 12345, 'ESTETICA')");
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, PESO, ESTGERAL, CLASSE, TIPOPROD) "
                "VALUES (5, '5', 'ESMALTE', 9, 0, 3, 12345, 'Prod Interno')");
        ExecSql("ALTER SEQUENCE PRODUTOS RESTART WITH 41");
    }
};

void typeInto(QLineEdit* e, const QString& keys)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, keys);
}

}

TEST_F(ProductWindowTest, ShowsTheCurrentProductAndItsGroupAndStock)
{
    TFormProd w;
    wintest::showActive(&w);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Produto");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "5");
    EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->currentText(), "ESTETICA");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit5")->text(), "9,00");
    EXPECT_EQ(child<QLabel>(&w, "LabelEstoque")->text(), "3,00");
    EXPECT_TRUE(child<QAbstractButton>(&w, "RadioButtonInterno")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(&w, "RadioButtonVendas")->isChecked());
}

// The cost takes the key as typed; its "12.5" still reads as 12,5, as the price and the
// commission do. A refused card stays as typed when "Novo" is pressed.
TEST_F(ProductWindowTest, PointTypedInTheCommissionIsADecimalCommaAndInTheCostADecimalPoint)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TFormProd w;
    wintest::showActive(&w);
    click(&w, "SpeedButtonColor11");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "42");
    typeInto(child<QLineEdit>(&w, "Edit2"), "hidratacao");
    typeInto(child<QLineEdit>(&w, "Edit4"), "22.90");
    typeInto(child<QLineEdit>(&w, "Edit6"), "1e20");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit4")->text(), "22.90");
    QTest::keyClick(child<QLineEdit>(&w, "Edit6"), Qt::Key_Return); // confirms
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts()[0].startsWith("Comissão inválida")) << answers.texts()[0].toStdString();
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);

    // "Novo" tries the card first: refused again, the typing stays.
    click(&w, "SpeedButtonColor11");
    EXPECT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "HIDRATACAO");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit4")->text(), "22.90");

    typeInto(child<QLineEdit>(&w, "Edit6"), "12.5");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit6")->text(), "12,5");
    QTest::keyClick(child<QLineEdit>(&w, "Edit6"), Qt::Key_Return);
    EXPECT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(RowStrings("SELECT ID, CODIGO, NOME, CUSTO, PESO FROM PRODUTOS WHERE ID = 42"),
              RowList({"42|42|HIDRATACAO|22.900|12.500"}));
    EXPECT_EQ(child<QTableView>(&w, "DBGrid1")->model()->rowCount(), 2);
}

TEST_F(ProductWindowTest, DeleteAsksAndClosingLeavesUnnamedRowsAlone)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (6, '6', '')");
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, SAIDA) VALUES (1, '5', 1)");
    QString answer = "N";
    ScopedMessageAnswerer answers([&](const MessageCall&) { return answer; });
    {
        TFormProd w;
        wintest::showActive(&w);
        click(&w, "SpeedButtonColor12");
        EXPECT_EQ(answers.texts(), QStringList({"Deseja Excluir Este Registro ?"}));
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2);
        answer = "S";
        click(&w, "SpeedButtonColor12");
        EXPECT_EQ(RowStrings("SELECT CODIGO FROM PRODUTOS"), RowList({"6"}));
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
        click(&w, "SpeedButtonClose");
    }
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM PRODUTOS"), RowList({"6"}));
}

// A product found through "Localizar" is also the row marked in the grid, so the grid and the
// fields never name two different products.
TEST_F(ProductWindowTest, LocalizarMarksTheFoundProductInTheGrid)
{
    ExecSql("UPDATE PRODUTOS SET TIPOPROD = 'Vendas'");
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, TIPOPROD) VALUES (6, '6', 'XAMPU', 12, 'Vendas')");
    TFormProd w;
    wintest::showActive(&w);
    auto* grid = child<QTableView>(&w, "DBGrid1");
    ASSERT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    testmodal::WhenModal<TFormLcPro>([](TFormLcPro* search) {
        wintest::showActive(search);
        QTest::keyClicks(search->searchField(), "xampu");
        search->accept();
    });
    // The grid is drawn again once the search has closed, or the screen keeps the old mark.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    click(&w, "SpeedButtonColor13");
    grid->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    ASSERT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "XAMPU");
    EXPECT_GT(counter.paints, 0);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(0, {}));
}

// A product a workstation still running the older program added has no type (that program
// does not know the column): the card shows it for sale, as the product searches list it, and
// saving a new price leaves the type as it was written; a type clicked is written.
TEST_F(ProductWindowTest, AProductWithoutATypeShowsForSaleAndKeepsNoneUntilOneIsClicked)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (6, '6', 'XAMPU', 12)");
    ScopedMessageAnswerer answers;
    TFormProd w;
    wintest::showActive(&w);
    testmodal::WhenModal<TFormLcPro>([](TFormLcPro* search) {
        wintest::showActive(search);
        QTest::keyClicks(search->searchField(), "xampu");
        search->accept();
    });
    click(&w, "SpeedButtonColor13"); // "Localizar"
    ASSERT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "XAMPU");
    EXPECT_TRUE(child<QAbstractButton>(&w, "RadioButtonVendas")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(&w, "RadioButtonInterno")->isChecked());
    typeInto(child<QLineEdit>(&w, "Edit5"), "13,50");
    click(&w, "SpeedButtonColor14");
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_EQ(RowStrings("SELECT VALOR, TIPOPROD FROM PRODUTOS WHERE ID = 6"), RowList({"13.500|null"}));

    click(&w, "RadioButtonInterno");
    click(&w, "SpeedButtonColor14");
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_EQ(RowStrings("SELECT VALOR, TIPOPROD FROM PRODUTOS WHERE ID = 6"), RowList({"13.500|Prod Interno"}));

    // A new product shows the same type, and is saved with it.
    click(&w, "SpeedButtonColor11");
    EXPECT_TRUE(child<QAbstractButton>(&w, "RadioButtonVendas")->isChecked());
    typeInto(child<QLineEdit>(&w, "Edit2"), "condicionador");
    click(&w, "SpeedButtonColor14");
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_EQ(RowStrings("SELECT NOME, TIPOPROD FROM PRODUTOS WHERE ID = 42"), RowList({"CONDICIONADOR|Vendas"}));
}

// A product whose group was deleted shows no group, and keeps its group code when its price
// is changed and saved (the list offers nothing to choose for it).
TEST_F(ProductWindowTest, SavingAProductOfADeletedGroupKeepsItsGroupCode)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CLASSE) VALUES (6, '6', 'XAMPU', 12, 999)");
    ScopedMessageAnswerer answers;
    TFormProd w;
    wintest::showActive(&w);
    auto* grid = child<QTableView>(&w, "DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ASSERT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "XAMPU");
    EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->currentIndex(), -1);
    typeInto(child<QLineEdit>(&w, "Edit5"), "13,50");
    click(&w, "SpeedButtonColor14");
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_EQ(RowStrings("SELECT CLASSE, VALOR FROM PRODUTOS WHERE ID = 6"), RowList({"999|13.500"}));
    // Moving through the rows saves nothing new and loses nothing either.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(RowStrings("SELECT CLASSE FROM PRODUTOS ORDER BY ID"), RowList({"12345", "999"}));
}

// A new product saved by clicking another row of the grid: the rows are read again in code
// order (the new one comes first), and the product clicked is the one shown and marked.
TEST_F(ProductWindowTest, ClickingARowAfterANewProductShowsTheRowClicked)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (6, '7', 'XAMPU', 12)");
    ScopedMessageAnswerer answers;
    TFormProd w;
    wintest::showActive(&w);
    auto* grid = child<QTableView>(&w, "DBGrid1");
    click(&w, "SpeedButtonColor11");
    ASSERT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "42");
    typeInto(child<QLineEdit>(&w, "Edit2"), "hidratacao");
    const QModelIndex esmalte = grid->model()->index(0, 0);
    ASSERT_EQ(esmalte.data().toString(), "5");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(esmalte).center());
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME FROM PRODUTOS WHERE ID = 42"), RowList({"42|HIDRATACAO"}));
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "ESMALTE");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "ESMALTE");

    // And a row clicked after that is the one shown.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "XAMPU");
}

// The catalogue refuses a code another product has with its message, keeping what was typed;
// deleting one of two products with one code says the movements stayed.
TEST_F(ProductWindowTest, ACodeOnFileIsRefusedAndASharedCodesMovementsStay)
{
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, SAIDA) VALUES (1, '5', 1)");
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TFormProd w;
    wintest::showActive(&w);
    click(&w, "SpeedButtonColor11");
    typeInto(child<QLineEdit>(&w, "Edit1"), "5");
    typeInto(child<QLineEdit>(&w, "Edit2"), "outro esmalte");
    click(&w, "SpeedButtonColor14");
    EXPECT_EQ(answers.texts(), QStringList({catalogue::CodeTakenMessage("5")}));
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "OUTRO ESMALTE");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);

    answers.clear();
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (7, '5', 'ESMALTE ANTIGO')");
    w.catalogue().close();
    w.catalogue().open();
    ASSERT_TRUE(w.catalogue().locate("5"));
    click(&w, "SpeedButtonColor12");
    EXPECT_EQ(answers.texts(), QStringList({catalogue::kMsgAskDelete, catalogue::MovementsKeptMessage("5")}));
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);
}
