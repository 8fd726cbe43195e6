#include "StockFixture.h"

#include "stock/StockMovement.h"
#include "support/RowStrings.h"

#include <gtest/gtest.h>

using namespace stockmove;
using testdb::RowStrings;

namespace {

class ManualMovementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stockfx::Reset();
        stockfx::AddProduct("A1", "ESMALTE", 5, 0, 2, 9.5);
    }
    static ManualMovement movement(const QString& code, const QString& quantity, const QString& price = "")
    {
        return {"A1", "10/03/26", "ajuste", code, quantity, price};
    }
};

TEST_F(ManualMovementTest, EntriesAndExitsMoveTheStockAndOnlyAnEntrySetsThePrice)
{
    BookManualMovement(movement("0", "2", "99"));
    EXPECT_EQ(stockfx::Stock("A1"), 3);
    BookManualMovement(movement("1", "10", "12,90"));
    EXPECT_EQ(stockfx::Stock("A1"), 13);
    BookManualMovement(movement("0", "20"));
    EXPECT_EQ(stockfx::Stock("A1"), -7) << "stock may go below zero";
    BookManualMovement(movement("1", "1.5", "12.5"));
    EXPECT_EQ(stockfx::Stock("A1"), -5.5);
    EXPECT_EQ(RowStrings("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, CAIXA FROM ESTFIC ORDER BY ID"),
              (testdb::RowList{"A1|2026-03-10|AJUSTE|null|2.000|null|null",
                               "A1|2026-03-10|AJUSTE|10.000|null|null|null",
                               "A1|2026-03-10|AJUSTE|null|20.000|null|null",
                               "A1|2026-03-10|AJUSTE|1.500|null|null|null"}));
    EXPECT_EQ(RowStrings("SELECT VALOR FROM PRODUTOS"), testdb::RowList{"12.500"});
}

TEST_F(ManualMovementTest, ConfirmNeedsAProductAndRefusesWhatDoesNotRead)
{
    struct Case {
        ManualMovement m;
        QString message;
    };
    const Case cases[] = {
        {{"ZZ", "10/03/26", "", "0", "1", ""}, kProductNotFound},
        {{"", "10/03/26", "", "0", "1", ""}, kProductNotFound},
        {{"A1", "31/02/26", "", "0", "1", ""}, "Data inválida"},
        {{"A1", "10/03/26", "", "0", "dois", ""}, "Quantidade inválida"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckManualMovement(c.m), c.message) << c.m.productCode.toStdString();
        EXPECT_THROW(BookManualMovement(c.m), std::invalid_argument);
    }
    EXPECT_EQ(stockfx::Stock("A1"), 5);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
}

// As the movement is described: an empty date writes a row without DATA, an empty quantity a
// row that moves nothing, and a movement code other than "0" books an entry.
TEST_F(ManualMovementTest, EmptyFieldsAndOtherCodesAreBookedAsDescribed)
{
    const ManualMovement cases[] = {
        {"A1", "  /  /  ", "sem data", "0", "2", ""},
        {"A1", "10/03/26", "sem quantidade", "0", "", ""},
        {"A1", "10/03/26", "codigo sete", "7", "1", ""},
        {"A1", "10/03/26", "sem codigo", "", "1", ""},
    };
    for (const ManualMovement& m : cases) {
        EXPECT_EQ(CheckManualMovement(m), "") << m.history.toStdString();
        BookManualMovement(m);
    }
    EXPECT_EQ(RowStrings("SELECT DATA, HISTORICO, ENTRADA, SAIDA FROM ESTFIC ORDER BY ID"),
              (testdb::RowList{"null|SEM DATA|null|2.000", "2026-03-10|SEM QUANTIDADE|null|null",
                               "2026-03-10|CODIGO SETE|1.000|null", "2026-03-10|SEM CODIGO|1.000|null"}));
    EXPECT_EQ(stockfx::Stock("A1"), 5);
}

TEST_F(ManualMovementTest, TheEditorCountsAChangedRowOnce)
{
    BookManualMovement(movement("1", "10"));
    const int id = ProductMovements("A1").at(0).id;
    SaveMovementEdit(id, "11/03/26", "corrigido", "8", "");
    EXPECT_EQ(stockfx::Stock("A1"), 13);
    SaveMovementEdit(id, "11/03/26", "corrigido", "8", ""); // "Confirme " again, no "Alterar"
    EXPECT_EQ(stockfx::Stock("A1"), 13);
    SaveMovementEdit(id, "  /  /  ", "", "", "4");
    EXPECT_EQ(stockfx::Stock("A1"), 1);
    EXPECT_EQ(RowStrings("SELECT DATA, HISTORICO, ENTRADA, SAIDA FROM ESTFIC"), testdb::RowList{"null|null|null|4.000"});
    EXPECT_THROW(SaveMovementEdit(id, "99/99/99", "", "1", ""), std::invalid_argument);
    EXPECT_EQ(stockfx::Stock("A1"), 1);
    // A quantity with a typing slip (a letter O for a zero) is refused: it would otherwise
    // empty the quantity and move the stock by the whole movement.
    for (const auto& [entrada, saida] : {std::pair<QString, QString>{"", "4O"}, {"1O", ""}, {"abc", "4"}}) {
        EXPECT_THROW(SaveMovementEdit(id, "", "", entrada, saida), std::invalid_argument) << saida.toStdString();
        EXPECT_EQ(stockfx::Stock("A1"), 1);
        EXPECT_EQ(RowStrings("SELECT ENTRADA, SAIDA FROM ESTFIC"), testdb::RowList{"null|4.000"});
    }
}

TEST_F(ManualMovementTest, ProductAndSupplierLookups)
{
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 3, 'DISTRIBUIDORA')");
    const ProductInfo p = FindProduct("A1");
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.name, "ESMALTE");
    EXPECT_EQ(StockText(1234.5), "1.234,500");
    EXPECT_FALSE(FindProduct("a1").found);
    bool found = false;
    EXPECT_EQ(SupplierName("3", &found), "DISTRIBUIDORA");
    EXPECT_TRUE(found);
    SupplierName("4", &found);
    EXPECT_FALSE(found);
    SupplierName("x", &found);
    EXPECT_FALSE(found);
}

} // namespace
