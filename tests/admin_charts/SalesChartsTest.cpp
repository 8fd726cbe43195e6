// The sales charts' logic against the database: the opening range, the checks made before
// any query, the three aggregates and the names under the code field.
#include "admin/SalesCharts.h"
#include "ChartsSeed.h"

#include <gtest/gtest.h>

using namespace saleschart;

namespace {

class SalesChartsTest : public ::testing::Test {
protected:
    void SetUp() override { chartseed::clearAll(); }
    void TearDown() override { chartseed::clearAll(); }
};

std::vector<CashTotal> bars(std::initializer_list<CashTotal> list)
{
    return list;
}

} // namespace

TEST(SalesChartsRange, ElevenNumbersEndingAtTheLast)
{
    struct Case {
        QString last, first;
    } cases[] = {{"7", "0"}, {"25", "15"}, {"10", "0"}, {"11", "1"}, {"0", "0"}, {"", "0"}};
    for (const auto& c : cases) {
        const Range r = RangeEndingAt(c.last);
        EXPECT_EQ(r.first, c.first) << c.last.toStdString();
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(SalesChartsRange, PickerResultAndChoices)
{
    EXPECT_EQ(RangeFieldFromPicker("12"), "12");
    EXPECT_EQ(RangeFieldFromPicker("1234567"), "12345");
    EXPECT_EQ(RangeFieldFromPicker(""), "0");
    EXPECT_EQ(RangeFieldFromPicker("ab"), "0");

    EXPECT_EQ(ChoiceItems(), QStringList({"Grafico Vendas", "Gráfico por atendente", "Gráfico por produto", ""}));
    EXPECT_EQ(KindOfChoice("Grafico Vendas"), ChartKind::Sales);
    EXPECT_EQ(KindOfChoice("Gráfico por produto"), ChartKind::Product);
    EXPECT_EQ(KindOfChoice("Gráfico por atendente"), ChartKind::Professional);
    EXPECT_EQ(KindOfChoice("grafico vendas"), ChartKind::None); // compared whole, as typed
    EXPECT_EQ(KindOfChoice(""), ChartKind::None);
    EXPECT_EQ(CodeLabel(ChartKind::Product), "Cod Produto");
    EXPECT_EQ(CodeLabel(ChartKind::Professional), "Cod Garcom");
    EXPECT_EQ(ChartTitle(ChartKind::Sales), "Gráfico por caixas (Valores)");
    EXPECT_EQ(ChartTitle(ChartKind::Product), "Gráfico por Produtos *(Quantidade)");
}

TEST(SalesChartsRange, TextsThatAreNotNumbersAreRefused)
{
    ChartRequest r;
    EXPECT_EQ(CheckRequest(ChartKind::Sales, " 3 ", "9", "", &r), "");
    EXPECT_EQ(r.first, 3);
    EXPECT_EQ(r.last, 9);

    struct Case {
        ChartKind kind;
        QString first, last, code, says;
    } refused[] = {
        {ChartKind::Sales, "1 OR 1=1", "9", "", "caixa inicial"},
        {ChartKind::Sales, "", "9", "", "caixa inicial"},
        {ChartKind::Product, "1", "9,5", "P1", "caixa final"},
        {ChartKind::Professional, "1", "9", "3'--", "código do atendente"},
    };
    for (const auto& c : refused) {
        ChartRequest untouched;
        const QString message = CheckRequest(c.kind, c.first, c.last, c.code, &untouched);
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        EXPECT_EQ(untouched.kind, ChartKind::None);
    }
    // No chart chosen: nothing to check, nothing to run.
    EXPECT_EQ(CheckRequest(ChartKind::None, "x", "y", "", &r), "");
    EXPECT_TRUE(RunChart(r).empty());
}

TEST_F(SalesChartsTest, OpeningRangeFromTheLastBilledCashRegister)
{
    EXPECT_EQ(LastCashNumber(), "0");
    EXPECT_EQ(DefaultRange().first, "0");
    EXPECT_EQ(DefaultRange().last, "0");
    chartseed::sale(7, 1);
    EXPECT_EQ(DefaultRange().first, "0");
    EXPECT_EQ(DefaultRange().last, "7");
    chartseed::sale(25, 1);
    chartseed::sale(3, 1);
    EXPECT_EQ(DefaultRange().first, "15");
    EXPECT_EQ(DefaultRange().last, "25");
}

TEST_F(SalesChartsTest, TotalsPerCashRegisterInTheRange)
{
    chartseed::standardRows();
    EXPECT_EQ(SalesByCash(15, 25), bars({{15, 15.5}, {20, 30}, {25, 7}}));
    EXPECT_EQ(SalesByCash(21, 24), bars({}));
    EXPECT_EQ(ProductExitsByCash(15, 25, "P1"), bars({{15, 3}, {20, 3.5}}));
    EXPECT_EQ(ProductExitsByCash(15, 25, "0"), bars({}));
    // Only the line rows count: the sale's total (2) and discount (6) rows are not sales.
    EXPECT_EQ(ProfessionalSalesByCash(15, 25, 3), bars({{15, 70}, {20, 10}}));
    EXPECT_EQ(ProfessionalSalesByCash(15, 25, 4), bars({{15, 70}}));

    ChartRequest r;
    ASSERT_EQ(CheckRequest(ChartKind::Product, "15", "25", "P2", &r), "");
    EXPECT_EQ(RunChart(r), bars({{16, 4}}));
    // A code is a value, never SQL text.
    ASSERT_EQ(CheckRequest(ChartKind::Product, "0", "99", "P1' OR '1'='1", &r), "");
    EXPECT_EQ(RunChart(r), bars({}));
}

// A row an older database stored beyond the amounts' range is left out of its bar and
// counted; the other rows and registers still add up.
TEST_F(SalesChartsTest, RowsStoredBeyondTheRangeAreLeftOutAndCounted)
{
    chartseed::sale(30, 50);
    chartseed::sale(30, 1e308);
    chartseed::sale(30, 1e308); // two of them would overflow the database's sum
    chartseed::sale(31, 20);
    chartseed::sale(32, -1e20);
    EXPECT_EQ(SalesByCash(30, 32), bars({{30, 50, 2}, {31, 20}, {32, 0, 1}}));
    chartseed::exit(30, "P1", 2);
    chartseed::exit(30, "P1", 1e300);
    EXPECT_EQ(ProductExitsByCash(30, 30, "P1"), bars({{30, 2, 1}}));
    chartseed::ledger(30, 3, kLedgerLineReleased, 1e20);
    chartseed::ledger(30, 3, kLedgerLinePending, 10);
    EXPECT_EQ(ProfessionalSalesByCash(30, 30, 3), bars({{30, 10, 1}}));

    EXPECT_EQ(LeftOutNotice(SalesByCash(30, 32)),
              "Valores fora do limite (máximo 99.999.999.999,99) ficaram fora do gráfico:\r\ncaixa 30 (2 lançamentos), caixa 32 (1 lançamento).");
    EXPECT_EQ(LeftOutNotice(SalesByCash(31, 31)), "");

    // Many registers: twenty are named, the rest counted, so the message keeps its button on screen.
    std::vector<CashTotal> many;
    for (int c = 1; c <= 22; ++c)
        many.push_back({c, 0, 1});
    const QString notice = LeftOutNotice(many);
    EXPECT_TRUE(notice.contains("caixa 20 (1 lançamento) e mais 2 caixas.")) << notice.toStdString();
    EXPECT_FALSE(notice.contains("caixa 21"));
    many.pop_back();
    EXPECT_TRUE(LeftOutNotice(many).endsWith("caixa 20 (1 lançamento) e mais 1 caixa."));
}

TEST_F(SalesChartsTest, NamesUnderTheCodeField)
{
    chartseed::product("P1", "ESMALTE");
    chartseed::product("O'X", "ACETONA");
    chartseed::professional(3, "MARIA");
    EXPECT_EQ(ProductName("P1"), "ESMALTE");
    EXPECT_EQ(ProductName("O'X"), "ACETONA");
    EXPECT_EQ(ProductName("NADA"), "");
    EXPECT_EQ(ProfessionalName("3"), "MARIA");
    EXPECT_EQ(ProfessionalName("9"), "");
    EXPECT_EQ(ProfessionalName("3 or 1=1"), "");
}
