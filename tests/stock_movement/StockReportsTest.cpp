#include "StockFixture.h"

#include "core/report/ReportOutput.h"
#include "stock/StockMovement.h"
#include "stock/StockReports.h"
#include "stock/UnitEntQui.h"
#include "stock/UnitFicQui.h"
#include "stock/UnitMinQui.h"
#include "stock/UnitRapQui.h"
#include "stock/UnitSaiQui.h"

#include <gtest/gtest.h>

using namespace stockreport;

namespace {

QStringList Codes(const report::RowSource& rows, const QString& field = "CODIGO")
{
    QStringList r;
    for (int i = 0; i < rows.rowCount(); ++i)
        r << rows.value(i, field).toString();
    return r;
}

class StockReportsTest : public ::testing::Test {
protected:
    void SetUp() override { stockfx::Reset(); }
    static Period period(const char* a, const char* b) { return ReadPeriod(a, b); }
};

TEST_F(StockReportsTest, MinimumStockListsProductsAtOrBelowTheirMinimumByGroup)
{
    stockfx::AddProduct("A", "BAIXO", 1, 2, 0, 0, 2);
    stockfx::AddProduct("B", "ZERO", 0, 0, 0, 0, 1);
    stockfx::AddProduct("C", "SEM MINIMO", -5);
    stockfx::AddProduct("D", "ACIMA", 9, 2, 0, 0, 1);
    EXPECT_EQ(Codes(*MinimumStockRows()), QStringList({"B", "A"}));
    EXPECT_EQ(Codes(*MinimumStockRows(2)), QStringList({"A"}));
    TFormMinQui layout(MinimumStockRows(), {});
    const QString text = report::RenderText(layout);
    EXPECT_TRUE(text.contains("CENTRO DE CUSTO :")) << text.toStdString();
    EXPECT_TRUE(text.contains("BAIXO"));
}

// The report compares the figures it prints: a stock brought to 2,000 by exits, or one an
// older workstation left a hair above or below 2, is at its minimum of 2.
TEST_F(StockReportsTest, MinimumStockComparesTheStockAsShown)
{
    stockfx::AddProduct("A", "BAIXADO", 5, 2);
    for (const char* q : {"2,1", "0,3", "0,3", "0,3"})
        stockmove::BookManualMovement({"A", "10/03/26", "VENDA", "0", q, ""});
    stockfx::AddProduct("B", "EXATO", 2, 2);
    stockfx::AddProduct("C", "RESIDUO ACIMA", 2 + 4.4e-16, 2);
    stockfx::AddProduct("D", "MINIMO COM RESIDUO", 2.0004, 2.0000000000000004);
    stockfx::AddProduct("E", "ACIMA", 2.001, 2);
    stockfx::AddProduct("F", "ENORME", 1e20, 2);
    EXPECT_EQ(Codes(*MinimumStockRows()), QStringList({"A", "B", "C", "D"}));
}

// An amount an older installation stored beyond the range is marked on its line in the
// stock listings that print one (the cost of the minimum list, the value of an exit).
TEST_F(StockReportsTest, AmountsStoredBeyondTheRangeAreMarked)
{
    stockfx::AddProduct("A", "BAIXO", 1, 2, 1e12, 0, 1);
    stockfx::AddRow("A", QDate(2026, 3, 2), 0, 3, "VENDA", 1e12);
    TFormMinQui minimum(MinimumStockRows(), {});
    TFormSaiQui exits(ExitRows(period("01/03/26", "31/03/26"), ""), {});
    for (const QString& text : {report::RenderText(minimum), report::RenderText(exits)}) {
        EXPECT_TRUE(text.contains(OutOfRangeMark())) << text.toStdString();
        EXPECT_FALSE(text.contains("1.000.000.000.000") || text.contains("1000000000000")) << text.toStdString();
    }
}

TEST_F(StockReportsTest, EntriesAndExitsOfAPeriod)
{
    stockfx::AddProduct("12", "ESMALTE", 0);
    stockfx::AddRow("12", QDate(2026, 3, 1), 10, QVariant());
    stockfx::AddRow("12", QDate(2026, 3, 2), 0, 3, "VENDA", 25);
    stockfx::AddRow("12", QDate(2026, 3, 3), 4, 1);                  // in both lists
    stockfx::AddRow("12", QVariant(), 7, 7);                         // no date: in neither
    stockfx::AddRow("000012", QDate(2026, 3, 2), QVariant(), 2);     // another code
    stockfx::AddRow("12", QDate(2026, 4, 1), 5, 5);                  // after the period
    const Period p = period("01/03/26", "31/03/26");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(Codes(*EntryRows(p), "ENTRADA"), QStringList({"10", "4"}));
    EXPECT_EQ(Codes(*ExitRows(p, ""), "SAIDA"), QStringList({"3", "1", "2"}));
    EXPECT_EQ(Codes(*ExitRows(p, "12"), "SAIDA"), QStringList({"3", "1"}));
    EXPECT_EQ(ExitRows(p, "*K1")->rowCount(), 0);

    TFormSaiQui exits(ExitRows(p, "12"), {});
    const QString text = report::RenderText(exits);
    EXPECT_TRUE(text.contains("VLR: R$25,00 VENDA")) << text.toStdString();
    EXPECT_TRUE(text.contains("ESMALTE"));
    TFormEntQui entries(EntryRows(p), {});
    EXPECT_TRUE(report::RenderText(entries).contains("10,0"));

    // The entry list prints each history whole.
    const QString history = "COMPRA NF 4567 DISTRIBUIDORA BELEZA PURA LTDA SP";
    stockfx::AddRow("12", QDate(2026, 3, 4), 6, QVariant(), history);
    TFormEntQui whole(EntryRows(p), {});
    EXPECT_TRUE(report::RenderText(whole).contains(history)) << report::RenderText(whole).toStdString();

    const Period bad = period("01/03/26", "32/03/26");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.message, "Erro em uma das datas '32/03/26' não é uma data válida");
}

TEST_F(StockReportsTest, StockCardOpensWithEarlierMovementsAndRunsInDateOrder)
{
    stockfx::AddProduct("A1", "ESMALTE", 0);
    stockfx::AddRow("A1", QDate(2026, 3, 20), QVariant(), 2, "DEPOIS"); // booked first, dated later
    stockfx::AddRow("A1", QDate(2026, 2, 1), 10, QVariant());
    stockfx::AddRow("A1", QVariant(), 5, QVariant());                   // no date: opening only
    stockfx::AddRow("A1", QDate(2026, 3, 5), QVariant(), 3, "ANTES", QVariant(), 77);
    stockfx::AddRow("A1", QDate(2026, 4, 5), 100, QVariant());          // after the period
    const StockCard card = BuildStockCard("A1", period("01/03/26", "31/03/26"));
    EXPECT_EQ(card.opening, 15);
    ASSERT_EQ(card.rows->rowCount(), 2);
    EXPECT_EQ(card.rows->value(0, "HISTORICO").toString(), "ANTES");
    EXPECT_EQ(card.rows->value(0, "NFISCAL").toString(), "77");
    EXPECT_EQ(card.rows->value(1, "NFISCAL").toString(), "0");

    TFormFicQui layout(card.rows, {});
    layout.openingBalance = layout.runningBalance = card.opening;
    // The preview's rendering and a print started from it show the same balances.
    for (int print = 0; print < 2; ++print) {
        const QString text = report::RenderText(layout);
        EXPECT_TRUE(text.contains("NF:77 ANTES")) << text.toStdString();
        const QStringList lines = text.split('\n');
        const auto line = [&](const char* what) {
            for (const QString& l : lines)
                if (l.contains(what))
                    return l.simplified();
            return QString();
        };
        EXPECT_TRUE(line("ANTES").endsWith("3,0 12,0")) << line("ANTES").toStdString();
        EXPECT_TRUE(line("DEPOIS").endsWith("2,0 10,0")) << line("DEPOIS").toStdString();
    }
    EXPECT_EQ(BuildStockCard("NADA", period("01/03/26", "31/03/26")).rows->rowCount(), 0);
}

TEST_F(StockReportsTest, StockValueRoundsTheUnitValueAndTotalsEachGroup)
{
    stockfx::AddGroup(1, "CABELO");
    stockfx::AddGroup(2, "UNHAS");
    stockfx::AddGroup(3, "VAZIO");
    stockfx::AddProduct("A", "XAMPU", 3, QVariant(), 2.499, 10, 1);
    stockfx::AddProduct("B", "CREME", -2, QVariant(), 1, 4, 1);
    stockfx::AddProduct("C", "ESMALTE", 4, QVariant(), 1.5, 6, 2);
    stockfx::AddProduct("D", "PARADO", 0, QVariant(), 9, 9, 3);
    EXPECT_EQ(StockLineTotal(3, 2.499), Money::fromCents(750));
    EXPECT_EQ(Codes(*StockValueRows(std::nullopt)), QStringList({"A", "B", "C"}));
    EXPECT_EQ(Codes(*StockValueRows(2)), QStringList({"C"}));

    TFormRapQui cost(StockValueRows(std::nullopt), {}, false);
    for (int print = 0; print < 2; ++print) {
        const QString text = report::RenderText(cost);
        EXPECT_TRUE(text.contains("0001 CABELO")) << text.toStdString();
        EXPECT_FALSE(text.contains("VAZIO"));
        EXPECT_TRUE(text.contains("7,50"));
        EXPECT_TRUE(text.simplified().contains("TOTAL 5,50")) << "7,50 - 2,00";
        EXPECT_TRUE(text.simplified().contains("TOTAL 6,00"));
        EXPECT_TRUE(text.simplified().contains("TOTAL GERAL 11,50"));
    }
    TFormRapQui sale(StockValueRows(std::nullopt), {}, true);
    const QString text = report::RenderText(sale);
    EXPECT_TRUE(text.contains("VENDA"));
    EXPECT_TRUE(text.simplified().contains("TOTAL GERAL 46,00")) << text.toStdString(); // 30 - 8 + 24
}

// Stocks and costs whose binary product sits just below the half cent its decimal product
// ends on: each line rounds up, and the totals carry every cent.
TEST_F(StockReportsTest, StockValueRoundsEachLineOnItsDecimalProduct)
{
    stockfx::AddGroup(1, "CABELO");
    stockfx::AddGroup(2, "UNHAS");
    struct Line {
        const char* code;
        double stock, cost;
        const char* total;
        int group;
    };
    const Line lines[] = {
        {"A", 4.5, 2.15, "9,68", 1}, {"B", 1.5, 0.15, "0,23", 1},  {"C", 2.5, 0.09, "0,23", 1},
        {"D", 3.5, 0.35, "1,23", 2}, {"E", 12.5, 0.29, "3,63", 2}, {"F", 0.75, 0.3, "0,23", 2},
    };
    for (const Line& l : lines) {
        stockfx::AddProduct(l.code, QString("ITEM ") + l.code, l.stock, QVariant(), l.cost, 1, l.group);
        EXPECT_EQ(StockLineTotal(l.stock, l.cost)->format(), l.total) << l.code;
    }
    // A stock an older database stored beyond the range is marked and left out of the totals.
    stockfx::AddProduct("Z", "ESTRAGADO", 1e308, QVariant(), 2, 1, 2);
    EXPECT_FALSE(StockLineTotal(1e308, 2));

    TFormRapQui cost(StockValueRows(std::nullopt), {}, false);
    const QString text = report::RenderText(cost).simplified();
    for (const Line& l : lines)
        EXPECT_TRUE(text.contains(QString("ITEM %1 ").arg(l.code))) << l.code;
    EXPECT_TRUE(text.contains("TOTAL 10,14")) << text.toStdString(); // 9,68 + 0,23 + 0,23
    EXPECT_TRUE(text.contains("TOTAL 5,09")) << text.toStdString();  // 1,23 + 3,63 + 0,23
    EXPECT_TRUE(text.contains("TOTAL GERAL 15,23")) << text.toStdString();
    EXPECT_TRUE(text.contains("ESTRAGADO")) << text.toStdString();
    EXPECT_TRUE(text.contains(OutOfRangeMark())) << text.toStdString();
}

} // namespace
