#include "core/data/Sql.h"
#include "core/ui/ProductGroupBox.h"
#include "core/ui/uMensagem.h"
#include "stock/PriceUpdate.h"
#include "stock/UnitAtuPreco.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace priceupdate;
using testdb::RowList;
using testdb::RowStrings;

namespace {

void addProduct(int id, const QString& code, int group, const QVariant& price, const QVariant& cost)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR, CUSTO, ESTGERAL) VALUES (?, ?, 'P', ?, ?, ?, 5)",
            {id, code, group, price, cost});
}

class PriceUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::ClearTables({"PRODUTOS", "TIPOS"});
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 2, 'CABELO')");
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 10002, 'UNHAS')");
        addProduct(1, "A", 2, 10.0, 2.0);
        addProduct(2, "B", 10002, 7.128, 7.128);
        addProduct(3, "C", 3, 20.0, 4.0);
    }
};

}

TEST(PriceUpdateValue, RoundsToCentsTheWayEachColumnIsTaken)
{
    const struct { Column col; double stored, pct, expected; } cases[] = {
        {Column::Price, 10.00, 10, 11.00},  {Column::Price, 10.00, -10, 9.00},
        {Column::Price, 7.128, 0, 7.13},    {Column::Price, 7.125, 10, 7.84}, // 7,13 x 1,1
        {Column::Cost, 2.00, 25, 2.50},     {Column::Cost, 7.128, 0, 7.13},
        {Column::Cost, 7.125, 10, 7.84},    {Column::Price, 10.00, 12.5, 11.25},
        // 2,15 x 4,5 = 9,675 and 0,09 x 2,5 = 0,225: binary products just below the half cent
        {Column::Price, 2.15, 350, 9.68},   {Column::Cost, 0.09, 150, 0.23},
        // 100 - 35,99 and 100 - 99,9 are 64,00999... and 0,0999... in binary: 50,00 x 64,01 %
        // = 32,005 and 5,00 x 0,1 % = 0,005 sit on the half cent only on their decimal values
        {Column::Price, 50.00, -35.99, 32.01}, {Column::Cost, 50.00, -35.99, 32.01},
        {Column::Price, 5.00, -99.9, 0.01},
    };
    for (const auto& c : cases) {
        const auto v = NewValue(c.col, c.stored, c.pct);
        ASSERT_TRUE(v.has_value()) << c.stored;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.stored << " " << c.pct;
    }
    EXPECT_FALSE(NewValue(Column::Price, 99999999999.0, 10).has_value());
    EXPECT_FALSE(NewValue(Column::Cost, 1e308, 1e10).has_value());
}

TEST_F(PriceUpdateTest, EveryProductOrOnlyTheChosenGroupAndOnlyTheChosenColumn)
{
    Result r = Apply(Column::Price, " 0 ", std::nullopt);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.updated, 3);
    EXPECT_EQ(r.message, kMsgPricesDone);
    EXPECT_EQ(RowStrings("SELECT ID, VALOR, CUSTO, ESTGERAL FROM PRODUTOS ORDER BY ID"),
              RowList({"1|10.000|2.000|5.000", "2|7.130|7.128|5.000", "3|20.000|4.000|5.000"}));

    // A five-digit group code selects that group only.
    r = Apply(Column::Cost, "25", 10002);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.message, kMsgCostsDone);
    r = Apply(Column::Cost, "-50", 2);
    EXPECT_EQ(RowStrings("SELECT ID, VALOR, CUSTO FROM PRODUTOS ORDER BY ID"),
              RowList({"1|10.000|1.000", "2|7.130|8.910", "3|20.000|4.000"}));

    // A percentage that is not a number does nothing and says nothing.
    r = Apply(Column::Price, "dez", std::nullopt);
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.message.isEmpty());
}

TEST_F(PriceUpdateTest, AValueThatCannotBeComputedStaysAndIsReported)
{
    addProduct(4, "CARO", 2, 90000000000.0, 1.0);
    const Result r = Apply(Column::Price, "20", 2);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.skipped, QStringList({"CARO"}));
    EXPECT_NE(r.message, kMsgPricesDone);
    EXPECT_TRUE(r.message.contains("CARO"));
    EXPECT_EQ(RowStrings("SELECT ID, VALOR FROM PRODUTOS WHERE CLASSE = 2 ORDER BY ID"),
              RowList({"1|12.000", "4|90000000000.000"}));
}

TEST_F(PriceUpdateTest, ARefusedRowUndoesTheWholeUpdate)
{
    ExecSql("CREATE EXCEPTION E_PRECO_PRESO 'preco preso'");
    ExecSql("CREATE TRIGGER T_PRECO_PRESO FOR PRODUTOS BEFORE UPDATE AS BEGIN "
            "IF (OLD.CODIGO = 'C') THEN EXCEPTION E_PRECO_PRESO; END");
    EXPECT_THROW(Apply(Column::Price, "10", std::nullopt), DatabaseError);
    ExecSql("DROP TRIGGER T_PRECO_PRESO");
    ExecSql("DROP EXCEPTION E_PRECO_PRESO");
    EXPECT_EQ(RowStrings("SELECT VALOR FROM PRODUTOS ORDER BY ID"), RowList({"10.000", "7.128", "20.000"}));
}

TEST_F(PriceUpdateTest, WindowTakesAPointAsCommaAndTheChosenGroup)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TFormAtuPreco w;
    wintest::showActive(&w);
    auto* groups = wintest::child<ProductGroupBox>(&w, "ComboBox1");
    ASSERT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->currentText(), "0000 - Todos");
    groups->setCurrentIndex(1); // 0002 - CABELO
    auto* pct = wintest::child<QLineEdit>(&w, "Edit1");
    EXPECT_EQ(pct->text(), "0");
    pct->setFocus();
    pct->selectAll();
    QTest::keyClicks(pct, "12.5");
    EXPECT_EQ(pct->text(), "12,5");
    QTest::keyClick(pct, Qt::Key_Return);
    auto* go = wintest::child<QWidget>(&w, "Button1");
    EXPECT_TRUE(go->hasFocus());
    QTest::keyClick(go, Qt::Key_Return);
    EXPECT_EQ(answers.texts(), QStringList({kMsgPricesDone}));
    EXPECT_EQ(RowStrings("SELECT VALOR FROM PRODUTOS ORDER BY ID"), RowList({"11.250", "7.128", "20.000"}));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}
