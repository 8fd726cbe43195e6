#include "StockFixture.h"

#include "core/text/Money.h"
#include "stock/StockMovement.h"
#include "support/RowStrings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// An empty date writes a row without DATA, an empty quantity a row that moves nothing, and a
// movement code other than "0" books an entry.
TEST_F(ManualMovementTest, EmptyFieldsLeaveTheirColumnsEmptyAndOtherCodesBookAnEntry)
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

// Stock is stored to the three decimals it is shown with, whichever writer moves it: sums
// of binary fractions would otherwise leave 999,0999999999998 or a negative 0.
TEST_F(ManualMovementTest, StockIsStoredToItsThreeDecimals)
{
    struct Case {
        const char* what;
        double start;
        std::vector<std::pair<QString, QString>> moves; // movement code, quantity
        double stored;
    };
    const Case cases[] = {
        {"ten exits of 0,1 from 1.000,1", 1000.1, std::vector<std::pair<QString, QString>>(10, {"0", "0,1"}), 999.1},
        {"three exits of 0,1 from 0,3", 0.3, {{"0", "0,1"}, {"0", "0.1"}, {"0", "0,1"}}, 0.0},
        {"2,1 and three 0,3 from 5", 5, {{"0", "2,1"}, {"0", "0,3"}, {"0", "0,3"}, {"0", "0,3"}}, 2.0},
        {"entries of 0,1 and 0,2 on 0", 0, {{"1", "0,1"}, {"1", "0,2"}}, 0.3},
    };
    for (const Case& c : cases) {
        stockfx::Reset();
        stockfx::AddProduct("A1", "ESMALTE", c.start);
        for (const auto& [code, quantity] : c.moves)
            BookManualMovement(movement(code, quantity));
        // Compared as stored, to the last bit.
        EXPECT_EQ(stockfx::Stock("A1"), c.stored)
            << c.what << ": " << QString::number(stockfx::Stock("A1"), 'g', 17).toStdString();
    }
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE ESTGERAL < 0").toInt(), 0);

    // The entry editor moves by a difference, stored the same way: 0,3 less an exit changed
    // from 0 to 0,1 is 0,2.
    stockfx::Reset();
    stockfx::AddProduct("A1", "ESMALTE", 0.3);
    BookManualMovement(movement("0", "0"));
    SaveMovementEdit(ProductMovements("A1").at(0).id, "10/03/26", "", "", "0,1");
    EXPECT_EQ(stockfx::Stock("A1"), 0.2);
}

// A quantity typed with more decimals than the stock keeps is booked rounded to them (half away
// from zero, as the close of a comanda books its exits): the stock card's row and the stock it
// moves hold the same figure, for a new movement and for a corrected one.
TEST_F(ManualMovementTest, AQuantityIsBookedToTheDecimalsTheStockKeeps)
{
    // The sum of the rows, read as the stock card reads them, next to the stock.
    const auto rowsAndStock = [] {
        const double rows = ScalarSql("SELECT SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM ESTFIC").toDouble();
        return std::pair{rows, stockfx::Stock("A1")};
    };
    const struct {
        const char* what;
        double start;
        std::vector<std::pair<QString, QString>> moves; // movement code, quantity
        double stock;
        const char* booked; // what the window says of the last one
    } cases[] = {
        {"three exits of 0,0004", 5, std::vector<std::pair<QString, QString>>(3, {"0", "0,0004"}), 5, "Saida de 0 gravada: ESMALTE"},
        {"an exit of 0,0005 from 2", 2, {{"0", "0,0005"}}, 1.999, "Saida de 0,001 gravada: ESMALTE"},
        {"an entry of 0.0015", 0, {{"1", "0.0015"}}, 0.002, "Entrada de 0,002 gravada: ESMALTE"},
        {"an exit of -0,0005", 1, {{"0", "-0,0005"}}, 1.001, "Saida de -0,001 gravada: ESMALTE"},
    };
    for (const auto& c : cases) {
        stockfx::Reset();
        stockfx::AddProduct("A1", "ESMALTE", c.start);
        for (const auto& [code, quantity] : c.moves)
            BookManualMovement(movement(code, quantity));
        EXPECT_EQ(stockfx::Stock("A1"), c.stock) << c.what;
        const auto [rows, stock] = rowsAndStock();
        EXPECT_NEAR(c.start + rows, stock, 1e-9) << c.what;
        EXPECT_EQ(BookedText(movement(c.moves.back().first, c.moves.back().second), "ESMALTE").toStdString(), c.booked);
    }

    // The entry editor: an exit of 1 corrected to 0,0005, then to 0,0004.
    stockfx::Reset();
    stockfx::AddProduct("A1", "ESMALTE", 2);
    BookManualMovement(movement("0", "1"));
    const int id = ProductMovements("A1").at(0).id;
    SaveMovementEdit(id, "10/03/26", "", "", "0,0005");
    EXPECT_EQ(ScalarSql("SELECT SAIDA FROM ESTFIC").toDouble(), 0.001);
    EXPECT_EQ(stockfx::Stock("A1"), 1.999);
    SaveMovementEdit(id, "10/03/26", "", "0,0004", "0,0004");
    EXPECT_EQ(RowStrings("SELECT ENTRADA, SAIDA FROM ESTFIC"), testdb::RowList{"0.000|0.000"});
    EXPECT_EQ(ScalarSql("SELECT SAIDA FROM ESTFIC").toDouble(), 0.0);
    EXPECT_EQ(stockfx::Stock("A1"), 2);
}

// A stock beyond +-99.999.999.999,99 is refused with the range message by every writer, and
// nothing of the movement is written.
TEST_F(ManualMovementTest, AStockBeyondTheRangeIsRefused)
{
    const struct {
        double start;
        QString code, quantity;
    } cases[] = {
        {99999999999.99, "1", "2147483648"},
        {99999999999.99, "1", "0,01"},
        {-99999999999.99, "0", "0,01"},
        {-1, "0", "99.999.999.999,99"},
    };
    for (const auto& c : cases) {
        stockfx::Reset();
        stockfx::AddProduct("A1", "ESMALTE", c.start, 0, 2, 9.5);
        try {
            BookManualMovement(movement(c.code, c.quantity, "12,90"));
            ADD_FAILURE() << "booked " << c.quantity.toStdString();
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), OutOfRangeMessage()) << c.quantity.toStdString();
        }
        EXPECT_EQ(stockfx::Stock("A1"), c.start);
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
        EXPECT_EQ(RowStrings("SELECT VALOR FROM PRODUTOS"), testdb::RowList{"9.500"}) << "the price stays too";
    }
    // The edge itself is booked.
    stockfx::Reset();
    stockfx::AddProduct("A1", "ESMALTE", 99999999999.0);
    BookManualMovement(movement("1", "0,99"));
    EXPECT_EQ(stockfx::Stock("A1"), 99999999999.99);

    // The editor: an entry raised so far that the stock would leave the range.
    stockfx::Reset();
    stockfx::AddProduct("A1", "ESMALTE", 99999999990.0);
    BookManualMovement(movement("1", "5"));
    const int id = ProductMovements("A1").at(0).id;
    EXPECT_THROW(SaveMovementEdit(id, "10/03/26", "", "50", ""), std::exception);
    EXPECT_EQ(stockfx::Stock("A1"), 99999999995.0);
    EXPECT_EQ(RowStrings("SELECT ENTRADA FROM ESTFIC"), testdb::RowList{"5.000"});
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
