// Cancelling a closed sale: its rows in the four tables go, in one transaction, and
// nothing else changes.
#include "ResultsSeed.h"

#include "sales/SaleCancellation.h"

#include <gtest/gtest.h>

using namespace resultsfx;
using namespace salecancel;

namespace {

struct SaleTable {
    const char* select;  // every row, ids left out, in a stable order
    const char* column;
};
const SaleTable kSaleTables[] = {
    {"SELECT DUPLICATA, CODIGO, EMISSAO, BAIXA, VALOR, NFISCAL, CAIXA FROM RECARQ", "NFISCAL"},
    {"SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA FROM ESTFIC", "NFISCAL"},
    {"SELECT NOTA, CAIXA, DATA, CLIENTE, VALOR FROM FATURA", "NOTA"},
    {"SELECT TIPO, CODIGO, VALOR, CONTROLE, CLIENTE, CAIXA, SERVICO FROM SERVICO", "CONTROLE"},
};

// The tables a sale touches besides the four (and a payable carrying the same number).
RowList untouched()
{
    RowList all;
    for (const char* sql : {"SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO",
                            "SELECT NUMERADOR FROM EMPRESA", "SELECT CODIGO, ULTFATURA FROM CLIENTES ORDER BY CODIGO",
                            "SELECT DUPLICATA, NFISCAL, VALOR FROM PAGARQ ORDER BY ID",
                            "SELECT CAIXA, NUMEDADOR FROM CONTCAIXA"}) {
        const RowList rows = Rows(sql);
        all.push_back(sql);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

RowList saleRows(const SaleTable& t, const QString& where = {}, const QVariantList& params = {})
{
    return Rows(QString(t.select) + where + " ORDER BY 1, 2, 3", params);
}

class SaleCancellationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSalon();
        ExecSql("DELETE FROM PAGARQ");
        sale1 = CloseSale(12, QDate(2026, 3, 2), 5, 7, {{"P1", 2, 25}, {"P3", 1, 0.1}}, {{1, "30,10"}, {2, "20"}});
        sale2 = CloseSale(12, QDate(2026, 3, 3), 6, 8, {{"P2", 1, 12}}, {{3, "7"}}, 5);
        // A manual stock entry (no sale number) and a payable that happens to carry the
        // same number as the first sale.
        ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                "VALUES (GEN_ID(ESTFIC,1), 'P1', '2026-03-01', 'COMPRA', 10)");
        ExecSql("INSERT INTO PAGARQ (ID, DUPLICATA, NFISCAL, VALOR) VALUES (GEN_ID(PAGARQ,1), 'NF-1', ?, 80)", {sale1});
    }
    int sale1 = 0, sale2 = 0;
};

// Drops the trigger and exception a test put in place, however the test ends.
struct LedgerLock {
    LedgerLock()
    {
        ExecSql("CREATE EXCEPTION E_LEDGER_LOCKED 'livro de comissoes bloqueado'");
        ExecSql("CREATE TRIGGER T_LEDGER_LOCKED FOR SERVICO BEFORE DELETE AS BEGIN EXCEPTION E_LEDGER_LOCKED; END");
    }
    ~LedgerLock()
    {
        ExecSql("DROP TRIGGER T_LEDGER_LOCKED");
        ExecSql("DROP EXCEPTION E_LEDGER_LOCKED");
    }
};

}

TEST_F(SaleCancellationTest, RemovesTheSaleFromTheFourTablesAndNothingElse)
{
    ASSERT_EQ(sale1, 124);
    const RowList others = untouched();
    std::vector<RowList> kept;
    for (const SaleTable& t : kSaleTables)
        kept.push_back(saleRows(t, QString(" WHERE %1 IS DISTINCT FROM ?").arg(t.column), {sale1}));

    const SaleRows before = CountSaleRows(sale1);
    EXPECT_EQ(before.receivables, 2);
    EXPECT_EQ(before.stockExits, 2);
    EXPECT_EQ(before.invoices, 1);
    EXPECT_GE(before.ledger, 3);

    const SaleRows gone = CancelSale(sale1);
    EXPECT_EQ(gone.receivables, before.receivables);
    EXPECT_EQ(gone.stockExits, before.stockExits);
    EXPECT_EQ(gone.invoices, before.invoices);
    EXPECT_EQ(gone.ledger, before.ledger);
    EXPECT_EQ(CountSaleRows(sale1).total(), 0);

    // The other sale, the manual entry, the stock totals (still lowered), the counter,
    // the clients' last purchase and the payable all stay as they were.
    for (size_t i = 0; i < std::size(kSaleTables); ++i)
        EXPECT_EQ(saleRows(kSaleTables[i]), kept[i]) << kSaleTables[i].select;
    EXPECT_EQ(untouched(), others);
    EXPECT_EQ(Rows("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'P1'"), RowList({"98.000"}));

    // A number no sale has deletes nothing and says so.
    EXPECT_EQ(CancelSale(sale1).total(), 0);
    EXPECT_EQ(CancelSale(999).total(), 0);
    for (size_t i = 0; i < std::size(kSaleTables); ++i)
        EXPECT_EQ(saleRows(kSaleTables[i]), kept[i]) << kSaleTables[i].select;
}

TEST_F(SaleCancellationTest, AFailedDeletionLeavesTheWholeSaleInPlace)
{
    std::vector<RowList> before;
    for (const SaleTable& t : kSaleTables)
        before.push_back(saleRows(t));
    {
        LedgerLock lock;
        EXPECT_THROW(CancelSale(sale1), DatabaseError);
    }
    for (size_t i = 0; i < std::size(kSaleTables); ++i)
        EXPECT_EQ(saleRows(kSaleTables[i]), before[i]) << kSaleTables[i].select;
    EXPECT_EQ(CancelSale(sale1).invoices, 1);
}

TEST_F(SaleCancellationTest, ListsTheSaleStockExitsWithTheirDate)
{
    const Listing l = ListSale(sale1);
    EXPECT_EQ(l.lines, QStringList({"02/03/26  -  P1  -  SHAMPOO  -           2",
                                    "02/03/26  -  P3  -  GRAMPO  -           1"}));
    EXPECT_EQ(l.date, "02/03/26");

    // A product no longer on file: the exit's own code and history.
    ExecSql("DELETE FROM PRODUTOS WHERE CODIGO = 'P2'");
    EXPECT_EQ(ListSale(sale2).lines, QStringList({"03/03/26  -  P2  -  Cli: 8   Valor: 12  -           1"}));
    EXPECT_FALSE(ListSale(999).found());

    EXPECT_EQ(NormalizeSaleText("12a"), "0");
    EXPECT_EQ(NormalizeSaleText(""), "0");
    EXPECT_EQ(NormalizeSaleText(" 124 "), " 124 ");
    EXPECT_EQ(SaleNumber(" 124 "), 124);
    EXPECT_EQ(SaleNumber("12,5"), std::nullopt);
}
