// Which products a label run prints and how they fill the rows of a sheet.
#include "LabelSeed.h"

#include "core/report/LabelSheet.h"
#include "stock/ProductLabels.h"

#include <gtest/gtest.h>

using namespace labelsfx;
using labels::LabelRow;

namespace {

// A row as the codes of its five labels joined by "," ("" for an empty label).
std::vector<QString> Codes(const std::vector<LabelRow>& rows)
{
    std::vector<QString> out;
    for (const LabelRow& r : rows) {
        QStringList c;
        for (const auto& l : r.labels)
            c << l.code;
        out.push_back(c.join(','));
    }
    return out;
}

}

TEST(LabelPlan, RowsFillInOrderAndTheLastItemFillsItsRow)
{
    struct Case {
        int items, perRow;
        report::LabelPlan want;
    };
    const Case cases[] = {
        {5, 4, {{0, 1, 2, 3}, {4, 4, 4, 4}}},
        {5, 3, {{0, 1, 2}, {3, 4, 4}}},
        {5, 2, {{0, 1}, {2, 3}, {4, 4}}},
        {5, 1, {{0}, {1}, {2}, {3}, {4}}},
        {4, 4, {{0, 1, 2, 3}}},
        {7, 5, {{0, 1, 2, 3, 4}, {5, 6, 6, 6, 6}}},
        {1, 3, {{0, 0, 0}}},
        {0, 4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::FillLabelRows(c.items, c.perRow), c.want) << c.items << " por " << c.perRow;

    EXPECT_EQ(report::RepeatLabelRows(2, 2, 4), (report::LabelPlan{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}}));
    EXPECT_TRUE(report::RepeatLabelRows(0, 16, 4).empty());
}

TEST(LabelCodes, SixDigitRule)
{
    const std::pair<QString, QString> cases[] = {
        {"12", "000012"},         {" 12 ", "000012"},   {"2000000", "2000000"}, {"000001", "000001"},
        {"A12", "A12"},           {" abc ", "abc"},     {"", ""},               {"12,5", "12,5"},
        // Beyond a whole number of the field's size: kept as typed.
        {"7891234567895", "7891234567895"},
    };
    for (const auto& [typed, want] : cases)
        EXPECT_EQ(labels::SixDigitCode(typed), want) << typed.toStdString();
}

TEST(LabelCodes, SimpleBarcodeSizeFollowsEachCode)
{
    const std::pair<QString, int> cases[] = {{"000001", 20}, {"123456789", 20}, {"1234567890", 18},
                                             {"123456789012", 18}, {"1234567890123", 16}, {"12345678901234", 16}};
    for (const auto& [code, points] : cases)
        EXPECT_EQ(labels::SimpleBarcodePoints(code), points) << code.toStdString();
}

TEST(LabelCodes, SimpleBarcodeKeepsItsNarrowBarReadable)
{
    struct Case { QString code; BarcodeKind kind; bool fits; };
    const Case cases[] = {
        {"000001", BarcodeKind::Code39, true},
        {"7896004000015", BarcodeKind::Ean13, true},   // a valid EAN-13, far shorter than Code 39
        {"7891234567890", BarcodeKind::Code39, false}, // wrong check digit: 13 characters of Code 39
        {"123456789", BarcodeKind::Code39, true},      // the longest Code 39 a label holds
        {"1234567890", BarcodeKind::Code39, false},
        {"L0NG-CODE-XYZ1", BarcodeKind::Code39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const labels::SimpleBarcode b = labels::SimpleLabelBarcode(c.code);
        EXPECT_EQ(b.symbol.kind, c.kind);
        EXPECT_EQ(b.fits, c.fits) << b.narrowBarMm;
        if (b.fits) {
            EXPECT_GE(b.narrowBarMm, labels::kMinBarcodeModuleMm);
            EXPECT_LE(b.units * b.unitMm, labels::kSimpleBarcodeWidthMm + 1e-9);
        }
    }
    // The layout window's own columns, 104 report pixels apart at the closest: 26,5 mm of bars.
    const report::LabelSheetGeometry narrow{57, {4, 109, 213, 322, 428}, 12};
    EXPECT_NEAR(labels::SimpleBarcodeWidthMm(narrow), report::px(104) - 1, 1e-9);
    EXPECT_TRUE(labels::SimpleLabelBarcode("000001", labels::SimpleBarcodeWidthMm(narrow)).fits);
    EXPECT_FALSE(labels::SimpleLabelBarcode("1234567", labels::SimpleBarcodeWidthMm(narrow)).fits);
    // The sheet's defaults (150 pixels apart) leave the whole label.
    EXPECT_EQ(labels::SimpleBarcodeWidthMm({80, {1, 150, 300, 450, 600}, 12}), labels::kSimpleBarcodeWidthMm);
    EXPECT_EQ(labels::UnfitBarcodesQuestion({"A-1", "B-2"}),
              "O código de barras destes produtos não cabe na etiqueta de forma legível e sairá só como texto:\r\n"
              "A-1, B-2\r\nImprimir as etiquetas assim mesmo?");
}

TEST(LabelProducts, RangeIsFilteredWithBoundValues)
{
    SeedProducts({{"000001", "ESMALTE VERMELHO COM BRILHO EXTRA", 15.5},
                  {"000002", "XAMPU", 10},
                  {"000003", "CREME", QVariant()},
                  {"12", "CODIGO CURTO", 3},
                  {"A'1", "ASPAS", 4}});
    const labels::CodeRange r = labels::ProductCodeRange();
    EXPECT_EQ(r.first, "000001");
    EXPECT_EQ(r.last, "A'1");

    const auto all = labels::ProductsInRange("000001", "000003", labels::PriceText::Formatted);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "ESMALTE VERMELHO COM BRIL");  // 25 characters
    EXPECT_EQ(all[0].price, "15,50");
    EXPECT_EQ(all[2].price, "0,00");
    EXPECT_EQ(labels::ProductsInRange("000001", "000001", labels::PriceText::Plain)[0].price, "15,5");
    EXPECT_EQ(labels::ProductsInRange("000001", "000001", labels::PriceText::None)[0].price, "");

    // "1" to "99" become 000001 to 000099, whole numbers: the product stored as "12" is 12.
    const auto typed = labels::ProductsInRange(labels::SixDigitCode("1"), labels::SixDigitCode("99"),
                                               labels::PriceText::None);
    EXPECT_EQ(typed.size(), 4u);
    // A quote in a typed code is a value, not part of the statement.
    EXPECT_EQ(labels::ProductsInRange("A'1", "A'1", labels::PriceText::None).size(), 1u);
    EXPECT_TRUE(labels::ProductsInRange("' OR ''='", "' OR ''='", labels::PriceText::None).empty());
    EXPECT_TRUE(labels::ProductsInRange("000003", "000001", labels::PriceText::None).empty());

    labels::LabelProduct p;
    EXPECT_FALSE(labels::FindProduct(labels::SixDigitCode("12"), labels::PriceText::Plain, &p));
    EXPECT_TRUE(labels::FindProduct("12", labels::PriceText::Plain, &p));
    EXPECT_EQ(p.name, "CODIGO CURTO");
}

// Whole-number ends take an all-digit code by its value, whatever its length or leading
// zeros (EAN codes too); a code with other characters keeps the text comparison.
TEST(LabelProducts, WholeNumberRangesTakeAllDigitCodesByValue)
{
    std::vector<Product> seed;
    for (const char* code : {"1", "3", "4", "5", "6", "101", "401", "405", "1000", "000005-B", "A1",
                             "7891234567895", "7891234567901"})
        seed.push_back({code, QString("PRODUTO %1").arg(code), 1});
    SeedProducts(seed);
    auto codes = [](const QString& first, const QString& last) {
        QStringList out;
        for (const labels::LabelProduct& p : labels::ProductsInRange(first, last, labels::PriceText::None))
            out << p.code;
        return out;
    };
    auto six = [](const char* typed) { return labels::SixDigitCode(typed); };
    struct Case {
        QString first, last;
        QStringList want;
    };
    const Case cases[] = {
        // "000005-B" is compared as text with 000005 and 000006.
        {six("5"), six("6"), {"5", "6", "000005-B"}},
        {"5", "6", {"5", "6"}},
        {six("401"), six("408"), {"401", "405"}},
        {six("100"), six("1000"), {"101", "401", "405", "1000"}},
        {six("1"), six("9"), {"1", "3", "4", "5", "6", "000005-B"}},
        {"7891234567890", "7891234567899", {"7891234567895"}},
        {"0", "99999999999999", {"1", "3", "4", "5", "6", "101", "401", "405", "1000", "7891234567895",
                                 "7891234567901", "000005-B"}},
        {six("6"), six("5"), {}},
        // Other ranges compare as text, as before.
        {"A", "Z", {"A1"}},
        {"4", "5A", {"4", "401", "405", "5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.first, c.last), c.want) << c.first.toStdString() << " a " << c.last.toStdString();
}

// The proposed range holds every product also when the text order puts "6" after "401".
TEST(LabelProducts, ProposedRangeHoldsEveryProduct)
{
    SeedProducts({{"6", "SEIS", 1}, {"401", "QUATROCENTOS E UM", 1}, {"1", "UM", 1}, {"20", "VINTE", 1}});
    const labels::CodeRange r = labels::ProductCodeRange();
    EXPECT_EQ(r.first, "1");
    EXPECT_EQ(r.last, "401");
    EXPECT_EQ(labels::ProductsInRange(r.first, r.last, labels::PriceText::None).size(), 4u);
    EXPECT_EQ(labels::ProductsInRange(labels::SixDigitCode(r.first), labels::SixDigitCode(r.last), labels::PriceText::None).size(), 4u);
}

TEST(LabelProducts, BarcodeRowsForEachOptionAndLabelsPerRow)
{
    SeedNumbered(5);
    const auto five = labels::ProductsInRange("000001", "000005", labels::PriceText::Formatted);
    struct Case {
        int option, perRow;
        std::vector<QString> want;
    };
    const QString p1 = "000001,000001,000001,000001,";
    const Case cases[] = {
        {0, 4, {"000001,000002,000003,000004,", "000005,000005,000005,000005,"}},
        {0, 3, {"000001,000002,000003,,", "000004,000005,000005,,"}},
        {0, 2, {"000001,000002,,,", "000003,000004,,,", "000005,000005,,,"}},
        {0, 1, {"000001,,,,", "000002,,,,", "000003,,,,", "000004,,,,", "000005,,,,"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(labels::BarcodeLabelRows(five, c.option, c.perRow)), c.want) << c.option << "/" << c.perRow;

    // "04 de cada" of one product: two rows of four, whatever the labels per row.
    const std::vector<labels::LabelProduct> one(five.begin(), five.begin() + 1);
    for (int perRow = 1; perRow <= 4; ++perRow)
        EXPECT_EQ(Codes(labels::BarcodeLabelRows(one, 1, perRow)), (std::vector<QString>{p1, p1})) << perRow;
    // "60 de cada" (the last option): sixteen rows per product, in code order.
    const QStringList options = labels::PrintOptions();
    ASSERT_EQ(options.size(), 16);
    EXPECT_EQ(options.first(), "01 de cada");
    EXPECT_EQ(options[1], "04 de cada");
    EXPECT_EQ(options.last(), "60 de cada");
    const auto sixty = labels::BarcodeLabelRows(five, 15, 4);
    ASSERT_EQ(sixty.size(), 80u);
    EXPECT_EQ(sixty[15].labels[0].code, "000001");
    EXPECT_EQ(sixty[16].labels[3].code, "000002");
    EXPECT_EQ(sixty[16].labels[3].price, "2,50");
    EXPECT_TRUE(labels::BarcodeLabelRows({}, 0, 4).empty());
}

TEST(LabelProducts, ComposerAndSimpleRows)
{
    SeedNumbered(7);
    QStringList lines(15);
    lines[0] = "1";        // becomes 000001
    lines[2] = " 000003 ";
    lines[3] = "999";      // no such product
    lines[4] = "000002";
    const auto rows = labels::ComposerRows(lines);
    ASSERT_EQ(rows.size(), 15u);
    const QString p1 = "000001,000001,000001,000001,";
    EXPECT_EQ(Codes(rows)[0], p1);
    EXPECT_EQ(Codes(rows)[1], ",,,,");
    EXPECT_EQ(Codes(rows)[2], "000003,000003,000003,000003,");
    EXPECT_EQ(Codes(rows)[3], ",,,,");
    EXPECT_EQ(Codes(rows)[4], "000002,000002,000002,000002,");
    EXPECT_EQ(rows[0].labels[0].price, "1,5");  // plain text
    for (size_t i = 5; i < rows.size(); ++i)
        EXPECT_EQ(Codes(rows)[i], ",,,,");

    const auto simple = labels::SimpleLabelRows(labels::ProductsInRange("000001", "000007", labels::PriceText::Plain));
    EXPECT_EQ(Codes(simple), (std::vector<QString>{"000001,000002,000003,000004,000005",
                                                   "000006,000007,000007,000007,000007"}));

    const auto table = labels::ToSheetRows(simple);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->value(1, "INDEX").toString(), "2");
    EXPECT_EQ(table->value(1, "cod2").toString(), "000007");
    EXPECT_EQ(table->value(1, "Nom1").toString(), "PRODUTO 6");
    EXPECT_EQ(table->value(0, "cus5").toString(), "5,5");
}
