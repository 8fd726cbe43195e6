// Billing by cash register and result by product group, on sales closed by the checkout.
#include "ResultsSeed.h"

#include "core/report/RowSource.h"
#include "sales/CashResults.h"
#include "core/report/CompanyHeading.h"
#include "sales/UnitApuQui.h"
#include "sales/UnitFecMesQui2.h"

#include <gtest/gtest.h>

using namespace resultsfx;
using namespace cashresults;

namespace {

const QDate kMar2(2026, 3, 2);

class CashResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSalon();
        // Register 12: three sales. The second had 5,00 paid before the close (a title
        // "01" + the control number without the dash) and leaves 7,00 on account.
        CloseSale(12, kMar2, 5, 7, {{"P1", 2, 25}}, {{1, "30"}, {2, "20"}});
        CloseSale(12, kMar2, 6, 8, {{"P2", 1, 12}}, {{3, "7"}}, 5);
        CloseSale(12, kMar2, 5, 7, {{"P3", 3, 0.1}}, {{1, "0,30"}});
        // Register 11 lies outside the ranges used below.
        AddTitle("01-000900", 11, QDate(2026, 3, 1), 99);
        // Register 13 nets to zero, with amounts whose binary sum is not exactly zero.
        AddTitle("01-900001", 13, QDate(2026, 3, 3), 0.1);
        AddTitle("01-900002", 13, QDate(2026, 3, 3), 0.2);
        AddTitle("02-900003", 13, QDate(2026, 3, 3), -0.3);
        // Register 15 holds only a title of code 00, which counts nowhere.
        AddTitle("00-900004", 15, QDate(2026, 3, 4), 40);
        // Register 16: methods 4 and 7, codes above 7, a prefix that is no number, and a
        // negative code; the last title in DUPLICATA order ("XX-1") gives the date.
        AddTitle("04-1", 16, QDate(2026, 3, 5), 3);
        AddTitle("07-1", 16, QDate(2026, 3, 5), 1.25);
        AddTitle("08-1", 16, QDate(2026, 3, 5), 10);
        AddTitle("12", 16, QDate(2026, 3, 5), 1);
        AddTitle("-1-9", 16, QDate(2026, 3, 5), 100);
        AddTitle("XX-1", 16, QDate(2026, 3, 6), 2.5);
    }
};

std::string describe(const BillingRow& r)
{
    QStringList s{QString::number(r.caixa), r.data.toString(Qt::ISODate)};
    for (const Money& m : r.sums)
        s << m.format("0.00");
    s << r.total().format("0.00");
    return s.join(' ').toStdString();
}

std::vector<std::string> describe(const std::vector<BillingRow>& rows)
{
    std::vector<std::string> out;
    for (const BillingRow& r : rows)
        out.push_back(describe(r));
    return out;
}

}

TEST(CashResultsCodes, MethodCodeAndColumn)
{
    struct Case {
        const char* duplicata;
        int code;
        int column;
    };
    const Case cases[] = {
        {"01-000124", 1, 0}, {"01000124", 1, 0}, {"  03-000125 ", 3, 2}, {"07-1", 7, 6}, {"08-1", 8, 7},
        {"99-1", 99, 7},     {"XX-1", 10, 7},    {"1-000", 10, 7},        {"", 10, 7},    {"5", 5, 4},
        {"00-1", 0, -1},     {"-1-9", -1, -1},   {"+2-1", 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MethodCode(c.duplicata), c.code) << c.duplicata;
        EXPECT_EQ(MethodColumn(MethodCode(c.duplicata)), c.column) << c.duplicata;
    }
}

TEST(CashResultsRange, RefusesEmptyAndReversedRanges)
{
    EXPECT_EQ(ReadBillingRange("", "5").error, kMsgRangeMissing);
    EXPECT_EQ(ReadBillingRange("5", "").error, kMsgRangeMissing);
    EXPECT_EQ(ReadBillingRange("16", "12").error, kMsgRangeReversed);
    const Range r = ReadBillingRange("007", "9");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.first, 7);
    EXPECT_EQ(r.last, 9);
    EXPECT_TRUE(ReadBillingRange("9", "9").ok());

    // The percentage never divides by zero nor passes 100.
    EXPECT_EQ(ProgressPercent(1, 1), 100);
    EXPECT_EQ(ProgressPercent(0, 0), 100);
    EXPECT_EQ(ProgressPercent(1, 3), 33);
    EXPECT_EQ(ProgressPercent(5, 3), 100);
}

TEST_F(CashResultsTest, BillingSumsEachRegisterByMethodAndLeavesOutThoseNettingToZero)
{
    std::vector<int> progress;
    const auto rows = BuildBilling(ReadBillingRange("12", "16"), [&](int p) { progress.push_back(p); });
    // 12: cash 30 + 0,30 + the 5,00 paid before; card 20; on account 7.
    // 13 nets to zero, 14 has no titles, 15 only code 00: none of them is listed.
    EXPECT_EQ(describe(rows),
              std::vector<std::string>({
                  "12 2026-03-02 35,30 20,00 7,00 0,00 0,00 0,00 0,00 0,00 62,30",
                  "16 2026-03-06 0,00 0,00 0,00 3,00 0,00 0,00 1,25 13,50 17,75",
              }));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);

    // One number; and a range as wide as the numbers go ends at once.
    progress.clear();
    EXPECT_EQ(describe(BuildBilling(ReadBillingRange("16", "16"), [&](int p) { progress.push_back(p); })),
              std::vector<std::string>({"16 2026-03-06 0,00 0,00 0,00 3,00 0,00 0,00 1,25 13,50 17,75"}));
    EXPECT_EQ(progress, std::vector<int>({100}));
    progress.clear();
    EXPECT_EQ(BuildBilling(ReadBillingRange("1", "2147483647"), [&](int p) { progress.push_back(p); }).size(), 3u);
    EXPECT_LE(progress.back(), 100);
    EXPECT_TRUE(BuildBilling(ReadBillingRange("200", "300")).empty());
}

// Titles an older installation stored beyond the range are named and left out; every other
// title and register still adds up.
TEST_F(CashResultsTest, BillingLeavesOutAndNamesTitlesStoredBeyondTheRange)
{
    AddTitle("01-777777", 12, kMar2, 1e20);
    AddTitle("02-777778", 14, QDate(2026, 3, 4), 1e308);
    const auto rows = BuildBilling(ReadBillingRange("12", "16"));
    EXPECT_EQ(describe(rows), std::vector<std::string>({
                                  "12 2026-03-02 35,30 20,00 7,00 0,00 0,00 0,00 0,00 0,00 62,30",
                                  "14 2026-03-04 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00",
                                  "16 2026-03-06 0,00 0,00 0,00 3,00 0,00 0,00 1,25 13,50 17,75",
                              }));
    EXPECT_EQ(BillingNotAddedMessage(rows), "Valores que não puderam ser somados:\r\n"
                                            "Título 01-777777 do caixa 12: valor inválido\r\n"
                                            "Título 02-777778 do caixa 14: valor inválido");
    EXPECT_EQ(BillingNotAddedMessage(BuildBilling(ReadBillingRange("16", "16"))), "");
}

TEST_F(CashResultsTest, BillingLayoutTitlesLinesAndTotalsThatRestartAfterTheSummary)
{
    const auto titles = MethodTitles();
    EXPECT_EQ(QStringList(titles.begin(), titles.end()),
              QStringList({"01DINHEIRO", "02CARTAO DE ", "03A PRAZO", "04", "05CHEQUE", "06", "07", "Outros"}));

    TFormFecMesQui2 layout(BuildBilling(ReadBillingRange("12", "16")), titles, ReadCompanyHeading());
    layout.periodLine->setText(BillingPeriodLine("12", "16"));
    const RowList expected = {
        "D: 12|02/03/26|35,30|20,00|7,00|0,00|0,00|0,00|0,00|0,00|62,30",
        "D: 16|06/03/26|0,00|0,00|0,00|3,00|0,00|0,00|1,25|13,50|17,75",
        "S: Total|35,30|20,00|7,00|3,00|0,00|0,00|1,25|13,50|80,05",
    };
    EXPECT_EQ(Bands(layout), expected);
    // A print started from the preview counts from zero again.
    EXPECT_EQ(Bands(layout), expected);

    const RowList header = Bands(layout, true);
    ASSERT_FALSE(header.empty());
    EXPECT_NE(header[0].find("RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA"), std::string::npos);
    EXPECT_NE(header[0].find("SALAO BELA"), std::string::npos);
    EXPECT_NE(header[0].find("Caixa do periodo de:12 a 16"), std::string::npos);
    EXPECT_NE(header[0].find("CAIXA|DATA|01DINHEIRO|02CARTAO DE|03A PRAZO|04|05CHEQUE|06|07|Outros|Total da Venda"),
              std::string::npos);
}

TEST_F(CashResultsTest, ResultByGroupRestartsGroupTotalsAndSumsTheRangeInTheSummary)
{
    int first = 0, last = 0;
    EXPECT_FALSE(ReadResultRange("12", "1a", &first, &last));
    EXPECT_FALSE(ReadResultRange("", "12", &first, &last));
    ASSERT_TRUE(ReadResultRange(" 12 ", "16", &first, &last));
    auto rows = std::make_shared<report::QueryRows>(ResultSql(), ResultParams(first, last));
    TFormApuQui layout(rows, ReadCompanyHeading());
    layout.rangeLine->setText(ResultRangeLine("12", "16"));
    const RowList expected = {
        "G: CENTRO DE CUSTO :|1",
        "D: 02/03/26|P1|SHAMPOO|2,0|20,00|50,00|30,00",
        "D: 02/03/26|P3|GRAMPO|3,0|0,90|0,30|-0,60",
        "F: 5,0|20,90|50,30|29,40",
        "G: CENTRO DE CUSTO :|2",
        "D: 02/03/26|P2|CONDICIONADOR|1,0|4,50|12,00|7,50",
        "F: 1,0|4,50|12,00|7,50",
        "S: 6,0|25,40|62,30|36,90",
    };
    EXPECT_EQ(Bands(layout), expected);
    EXPECT_EQ(Bands(layout), expected);
    EXPECT_NE(Bands(layout, true)[0].find("Caixas de numeros 12 a 16"), std::string::npos);

    // The result of one line is the difference of the amounts as printed.
    const ResultLine l = MakeResultLine(1, 0.125, 0.5);
    EXPECT_EQ(l.cost, Money::fromCents(13));
    EXPECT_EQ(l.sale, Money::fromCents(50));
    EXPECT_EQ(l.result(), Money::fromCents(37));
    // Each amount on its decimal product (4,5 x 2,15 = 9,675); a stored line beyond the range
    // is marked and counts 0.
    EXPECT_EQ(MakeResultLine(4.5, 2.15, 0.09).cost, Money::fromCents(968));
    EXPECT_EQ(MakeResultLine(2.5, 1, 0.09).sale, Money::fromCents(23));
    const ResultLine beyond = MakeResultLine(1e308, 1, 1);
    EXPECT_TRUE(beyond.outOfRange);
    EXPECT_EQ(beyond.result(), Money());
}
