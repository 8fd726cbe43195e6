#include "core/data/StockLedger.h"
#include "core/text/ConversionError.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

using namespace stockledger;
using testdb::RowStrings;

namespace {

class StockLedgerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::ClearTables({"PRODUTOS", "ESTFIC"});
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (GEN_ID(PRODUTOS,1), 'A1', 'ESMALTE', 5)");
    }
    static std::string stock() { return RowStrings("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'A1'").at(0); }
    static int lastId() { return ScalarSql("SELECT MAX(ID) FROM ESTFIC").toInt(); }
    static Movement move(QVariant entrada, QVariant saida)
    {
        Movement m;
        m.codigo = "A1";
        m.data = QDate(2026, 3, 10);
        m.historico = "AJUSTE";
        m.entrada = entrada;
        m.saida = saida;
        return m;
    }
};

TEST_F(StockLedgerTest, BookingWritesTheRowAndMovesTheStock)
{
    BookMovement(move(QVariant(), 2));
    EXPECT_EQ(stock(), "3.000");
    BookMovement(move(10, QVariant()));
    EXPECT_EQ(stock(), "13.000");
    EXPECT_EQ(RowStrings("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, CAIXA FROM ESTFIC ORDER BY ID"),
              (testdb::RowList{"A1|2026-03-10|AJUSTE|null|2.000|null|null",
                               "A1|2026-03-10|AJUSTE|10.000|null|null|null"}));
}

TEST_F(StockLedgerTest, ACodeNotOnFileOrARecordOnlyRowMovesNoStock)
{
    Movement m = move(QVariant(), 4);
    m.codigo = "NADA";
    BookMovement(m);
    RecordMovement(move(QVariant(), 4));
    EXPECT_EQ(stock(), "5.000");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 2);
}

TEST_F(StockLedgerTest, AFailedBookingLeavesNeitherRowNorStock)
{
    Movement m = move(QVariant(), 1);
    m.comanda = QString(40, 'X'); // longer than the column holds
    EXPECT_THROW(BookMovement(m), DatabaseError);
    EXPECT_EQ(stock(), "5.000");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
}

// Stock after changing a booked row: the difference between the new and the stored figures.
TEST_F(StockLedgerTest, ChangingARowMovesTheStockByTheDifference)
{
    struct Case {
        const char* what;
        QVariant entrada, saida;       // as booked
        QVariant newEntrada, newSaida; // as changed
        const char* stockAfter;
    };
    const Case cases[] = {
        {"entry 10 to 8", 10, QVariant(), 8, QVariant(), "13.000"},  // 5 + 10 - 2
        {"exit 3 to 5", QVariant(), 3, QVariant(), 5, "0.000"},     // 5 - 3 - 2
        {"entry 4 to exit 4", 4, QVariant(), 0, 4, "1.000"},         // 5 + 4 - 8
        {"history only", 6, QVariant(), 6, QVariant(), "11.000"},
    };
    for (const Case& c : cases) {
        SetUp();
        BookMovement(move(c.entrada, c.saida));
        ASSERT_TRUE(ChangeMovement(lastId(), {QDate(2026, 3, 11), "OUTRO", c.newEntrada, c.newSaida})) << c.what;
        EXPECT_EQ(stock(), c.stockAfter) << c.what;
        // Confirming again without a change never counts the row a second time.
        ASSERT_TRUE(ChangeMovement(lastId(), {QDate(2026, 3, 11), "OUTRO", c.newEntrada, c.newSaida})) << c.what;
        EXPECT_EQ(stock(), c.stockAfter) << c.what;
    }
    EXPECT_FALSE(ChangeMovement(999999, {}));
}

// The new stock is the decimal sum rounded half away from zero to three decimals, whatever
// an older workstation left on file; a sum beyond the range is refused and nothing written.
TEST_F(StockLedgerTest, TheStockIsTheDecimalSumRoundedToThreeDecimals)
{
    const struct {
        double stored, entrada, saida;
        double after; // NAN: refused
    } cases[] = {
        {1000.1, 0, 0.1, 1000.0},
        {2 + 4.4e-16, 0, 0.1, 1.9},         // a drift an older workstation left
        {-2.0004, 0, 0.0001, -2.001},        // the binary sum would read -2,0004999...
        {0.1, 0.2, 0, 0.3},                  // not 0,30000000000000004
        {0.3, 0, 0.3, 0.0},
        {5e15, 0, 0.0004, NAN},              // too large for the decimals, and beyond the range
        {-1e20, 1e20, 0, 0.0},               // summed as they are, then rounded
        {1e12 + 0.3, 0, 1e12, 0.3},          // the binary sum reads 0,30004882812: rounded after
        {99999999999.99, 0.01, 0, NAN},
    };
    for (const auto& c : cases) {
        ExecSql("UPDATE PRODUTOS SET ESTGERAL = ? WHERE CODIGO = 'A1'", {c.stored});
        ExecSql("DELETE FROM ESTFIC");
        const std::string what = QString::number(c.stored, 'g', 17).toStdString();
        if (std::isnan(c.after)) {
            EXPECT_THROW(BookMovement(move(c.entrada, c.saida)), ConversionError) << what;
            EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'A1'").toDouble(), c.stored) << what;
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0) << what;
        } else {
            BookMovement(move(c.entrada, c.saida));
            EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'A1'").toDouble(), c.after) << what;
        }
    }
}

TEST_F(StockLedgerTest, DeletingARowLeavesTheStock)
{
    BookMovement(move(10, QVariant()));
    EXPECT_TRUE(DeleteMovement(lastId()));
    EXPECT_EQ(stock(), "15.000");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
}

} // namespace
