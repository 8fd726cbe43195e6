// Compositions and their items against the database: what each action writes, what it
// refuses, the cost total, and what the next sale of a changed composition posts.
#include "core/data/QueryRows.h"
#include "core/data/Sql.h"
#include "sales/Comanda.h"
#include "sales/ComandaPosting.h"
#include "core/text/NumberEntry.h"
#include "stock/Compositions.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

namespace cp = compositions;
using testdb::RowList;
using testdb::RowStrings;

namespace {

void addProduct(const QString& code, const QString& name, QVariant cost)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, ESTGERAL) VALUES (GEN_ID(PRODUTOS,1), ?, ?, ?, 100)",
            {code, name, cost});
}

cp::SaveResult create(const QString& code, const QString& name, const QString& price = "0",
                      const QString& commission = "0")
{
    return cp::Save(false, {code, name, price, commission});
}

RowList kits()
{
    return RowStrings("SELECT CODIGO, NOME, VALOT, COMISSAO FROM KITMASTER ORDER BY ID");
}

RowList items()
{
    return RowStrings("SELECT CODIGO, CODPROD, QUANT FROM KITPROD ORDER BY ID");
}

class CompositionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::ClearTables({"KITMASTER", "KITPROD", "PRODUTOS", "ESTFIC", "SERVICO"});
        addProduct("10", "SHAMPOO", 2.5);
        addProduct("20", "TINTURA", 10);
        addProduct("30", "LUVA", QVariant());
    }
};

}

TEST_F(CompositionsTest, CreateAlterAndDeleteWriteTheirRows)
{
    ASSERT_TRUE(create(" K1 ", "ESCOVA E HIDRATACAO", "45.50", "12,5").saved);
    ASSERT_TRUE(create("K2", "MANICURE", "20", "10").saved);
    EXPECT_EQ(kits(), RowList({"K1|ESCOVA E HIDRATACAO|45.500|12.500", "K2|MANICURE|20.000|10.000"}));
    ASSERT_TRUE(cp::AddItem("K1", "10", "SHAMPOO", "2").saved);
    ASSERT_TRUE(cp::AddItem("K1", "20", "TINTURA", "0,5").saved);
    ASSERT_TRUE(cp::AddItem("K2", "30", "LUVA", "1").saved);

    // The alter form shows the row, then rewrites name, price and commission only.
    const auto shown = cp::Load("K1");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->code, "K1");
    EXPECT_EQ(shown->price, "45,50");
    EXPECT_EQ(shown->commission, "12,5");
    EXPECT_FALSE(cp::Load("K9"));
    ASSERT_TRUE(cp::Save(true, {"K1", "ESCOVA", "50", "15"}).saved);
    EXPECT_EQ(kits(), RowList({"K1|ESCOVA|50.000|15.000", "K2|MANICURE|20.000|10.000"}));

    // A past sale's stock rows stay when the composition goes.
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, SAIDA, CODKIT) VALUES (GEN_ID(ESTFIC,1), '10', 2, 'K1')");
    const QVariant id = ScalarSql("SELECT ID FROM KITMASTER WHERE CODIGO = 'K1'");
    cp::Remove(id, "K1");
    EXPECT_EQ(kits(), RowList({"K2|MANICURE|20.000|10.000"}));
    EXPECT_EQ(items(), RowList({"K2|30|1.000"}));
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);

    const QVariant item = ScalarSql("SELECT ID FROM KITPROD");
    cp::RemoveItem(item);
    EXPECT_TRUE(items().empty());
}

TEST_F(CompositionsTest, DeletingIsAllOrNothing)
{
    ASSERT_TRUE(create("K1", "ESCOVA").saved);
    ASSERT_TRUE(cp::AddItem("K1", "10", "SHAMPOO", "1").saved);
    // The database refuses the second statement: the items stay too.
    ExecSql("CREATE EXCEPTION E_KIT_TEST 'recusado'");
    ExecSql("CREATE TRIGGER T_KIT_TEST FOR KITMASTER BEFORE DELETE AS BEGIN EXCEPTION E_KIT_TEST; END");
    const QVariant id = ScalarSql("SELECT ID FROM KITMASTER");
    EXPECT_THROW(cp::Remove(id, "K1"), DatabaseError);
    ExecSql("DROP TRIGGER T_KIT_TEST");
    ExecSql("DROP EXCEPTION E_KIT_TEST");
    EXPECT_EQ(kits().size(), 1u);
    EXPECT_EQ(items(), RowList({"K1|10|1.000"}));
    cp::Remove(id, "K1");
    EXPECT_TRUE(kits().empty());
    EXPECT_TRUE(items().empty());
}

TEST_F(CompositionsTest, RefusalsWriteNothing)
{
    ASSERT_TRUE(create("K1", "ESCOVA").saved);
    struct Case {
        QString code, name, message;
    };
    const Case cases[] = {
        {"", "ESCOVA", cp::kMsgInvalidCode},
        {"   ", "ESCOVA", cp::kMsgInvalidCode},
        {"0", "ESCOVA", cp::kMsgInvalidCode},
        {" 0 ", "ESCOVA", cp::kMsgInvalidCode},
        {"ABCDEFGHIJK", "ESCOVA", cp::kMsgInvalidCode}, // longer than the column
        {"0", "", cp::kMsgInvalidCode},                  // the code is checked first
        {"K3", "", cp::kMsgNameRequired},
        {"K1", "OUTRA", cp::kMsgCodeTaken},
        {" K1  ", "OUTRA", cp::kMsgCodeTaken},
    };
    for (const Case& c : cases) {
        const cp::SaveResult r = create(c.code, c.name, "10");
        EXPECT_FALSE(r.saved) << c.code.toStdString();
        EXPECT_EQ(r.message, c.message) << c.code.toStdString();
    }
    EXPECT_EQ(kits(), RowList({"K1|ESCOVA|0.000|0.000"}));
    // A code of exactly ten characters fits.
    EXPECT_TRUE(create("ABCDEFGHIJ", "DEZ").saved);
}

TEST_F(CompositionsTest, NumbersAndNameAsStored)
{
    struct Case {
        QString price, commission;
        const char* stored; // VALOT|COMISSAO
    };
    const Case cases[] = {
        {"12.50", "10.5", "12.500|10.500"}, // a point is the decimal mark too
        {"12,50", "7", "12.500|7.000"},
        {"", "", "0.000|0.000"},
        {"1,005", "0,1234", "1.010|0.123"}, // money to the cent, percentages to three places
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString code = "N" + QString::number(++n);
        const cp::SaveResult r = create(code, "X", c.price, c.commission);
        ASSERT_TRUE(r.saved);
        EXPECT_EQ(RowStrings("SELECT VALOT, COMISSAO FROM KITMASTER WHERE CODIGO = ?", {code}),
                  RowList({c.stored}))
            << c.price.toStdString();
    }
    // A typed amount that does not read is refused, and nothing is written.
    const struct {
        QString price, commission, message;
    } refused[] = {
        {"abc", "5", cp::kMsgBadPrice + "abc\r\nDigite um número até 99999999999,99"},
        {"1.234.5", "5", cp::kMsgBadPrice + "1.234.5\r\nDigite um número até 99999999999,99"},
        {"10", " x% ", cp::kMsgBadCommission + "x%\r\nDigite um número até 99999999999,99"},
        // Beyond the one range: stored, they would fail every comanda or commission report.
        {"1e308", "5", cp::BadNumberMessage(cp::kMsgBadPrice, "1e308")},
        {"100.000.000.000,00", "5", cp::BadNumberMessage(cp::kMsgBadPrice, "100.000.000.000,00")},
        {"10", "1e20", cp::BadNumberMessage(cp::kMsgBadCommission, "1e20")},
    };
    for (const auto& c : refused) {
        const cp::SaveResult r = create("BAD", "X", c.price, c.commission);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, c.message);
    }
    ASSERT_TRUE(create("K9", "X", "1").saved);
    EXPECT_FALSE(cp::Save(true, {"K9", "X", "9,9,9", "1"}).saved);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM KITMASTER WHERE CODIGO = 'BAD'").toInt(), 0);
    EXPECT_EQ(RowStrings("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'K9'"), RowList({"1.000"}));
    const QString name35 = "PACOTE NOIVA COMPLETO COM MAQUIAGEM";
    ASSERT_EQ(name35.size(), 35);
    const cp::SaveResult r = create("NOIVA", name35);
    EXPECT_EQ(r.stored.name, name35.left(30));
    EXPECT_EQ(ScalarSql("SELECT NOME FROM KITMASTER WHERE CODIGO = 'NOIVA'").toString(), name35.left(30));
    ASSERT_TRUE(cp::Save(true, {"NOIVA", name35 + "!", "1", "1"}).saved);
    EXPECT_EQ(ScalarSql("SELECT NOME FROM KITMASTER WHERE CODIGO = 'NOIVA'").toString(), name35.left(30));
}

TEST_F(CompositionsTest, ListsAndCostTotal)
{
    ASSERT_TRUE(create("K2", "MANICURE", "20").saved);
    ASSERT_TRUE(create("K1", "ESCOVA", "45,5", "12").saved);
    ASSERT_TRUE(create("K3", "VAZIA").saved);
    // Product 10 twice, one without cost, one not on file.
    for (const auto& [product, quant] : std::vector<std::pair<QString, QString>>{
             {"20", "0,5"}, {"10", "2"}, {"30", "4"}, {"99", "3"}, {"10", "1"}})
        ASSERT_TRUE(cp::AddItem("K1", product, "X", quant).saved);

    QueryRows list;
    cp::OpenList(list);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.text(0, "CODIGO"), "K1"); // by name
    EXPECT_EQ(list.displayText(0, "VALOT"), "45,50");
    EXPECT_EQ(list.text(2, "NOME"), "VAZIA");

    QueryRows rows;
    cp::OpenItems(rows, "K1");
    QStringList shown;
    for (int i = 0; i < rows.rowCount(); ++i)
        shown << rows.text(i, "CODPROD") + "|" + rows.text(i, "NOME") + "|" + rows.displayText(i, "QUANT");
    // By product code; the two rows of product 10 in either order.
    std::sort(shown.begin(), shown.begin() + std::min<qsizetype>(2, shown.size()));
    EXPECT_EQ(shown, QStringList({"10|SHAMPOO|1", "10|SHAMPOO|2", "20|TINTURA|0,5", "30|LUVA|4", "99||3"}))
        << shown.join(" / ").toStdString();

    // 2,5 x (2 + 1) + 10 x 0,5; the product without cost and the missing one add nothing.
    EXPECT_DOUBLE_EQ(cp::CostTotal("K1"), 12.5);
    EXPECT_EQ(cp::CostCaption(cp::CostTotal("K1")), "  Total custo R$ 12,50");
    EXPECT_EQ(cp::CostCaption(cp::CostTotal("K3")), "  Total custo R$ 0,00");
    EXPECT_EQ(cp::HeaderCaption("K1", "ESCOVA"), "K1 | ESCOVA");
}

TEST_F(CompositionsTest, TitleChoosesTheMode)
{
    EXPECT_FALSE(cp::IsAlterTitle(cp::kCreateTitle));
    EXPECT_TRUE(cp::IsAlterTitle(cp::AlterTitle("K1")));
    EXPECT_EQ(cp::AlterTitle("K1"), "ALTERA COMPOSIÇÃO K1");
    EXPECT_EQ(cp::CodeFromTitle(cp::AlterTitle("ABCDEFGHIJ")), "ABCDEFGHIJ");
}

TEST_F(CompositionsTest, ProductCodeOfAnItem)
{
    struct Case {
        QString typed, code;
        bool close, found;
        QString name;
    };
    const Case cases[] = {
        {" 20", " 20", false, false, ""},  // a whole number stays as typed
        {"20", "20", false, true, "TINTURA"},
        {"  10  ", "  10  ", false, false, ""},
        {" *K1 ", "*K1", false, false, ""}, // a composition is no product
        {"", "", true, false, ""},
        {"0", "0", true, false, ""},
    };
    for (const Case& c : cases) {
        const cp::CodeCheck r = cp::CheckProductCode(c.typed);
        EXPECT_EQ(r.code, c.code) << c.typed.toStdString();
        EXPECT_EQ(r.closeForm, c.close) << c.typed.toStdString();
        EXPECT_EQ(r.found, c.found) << c.typed.toStdString();
        EXPECT_EQ(r.productName, c.name) << c.typed.toStdString();
        EXPECT_EQ(r.message, c.found ? QString() : cp::kMsgProductNotFound) << c.typed.toStdString();
    }
}

TEST_F(CompositionsTest, ItemRefusals)
{
    const QString badQuantity = cp::kMsgBadQuantity + "%1\r\nDigite um número até 99999999999,99";
    struct Case {
        QString code, name, quantity;
        bool saved;
        QString shownQuantity;
        QString message;
    };
    const Case cases[] = {
        {"10", "SHAMPOO", "0", false, "0", cp::kMsgFillError},
        {"10", "SHAMPOO", " 0 ", false, " 0 ", cp::kMsgFillError},
        {"10", "SHAMPOO", "0,00", false, "0,00", cp::kMsgFillError},
        {"10", "SHAMPOO", "", false, "0", cp::kMsgFillError},
        {"", "SHAMPOO", "1", false, "1", cp::kMsgFillError},
        {" 0 ", "SHAMPOO", "1", false, "1", cp::kMsgFillError},
        {"10", "", "1", false, "1", cp::kMsgFillError},
        // No number, or one beyond the one range (stored, it would make every comanda with
        // the composition fail to close): named, with the limit, and kept as typed, like a
        // refused price.
        {"10", "SHAMPOO", "dois", false, "dois", badQuantity.arg("dois")},
        {"10", "SHAMPOO", "99,999,999,999,99", false, "99,999,999,999,99", badQuantity.arg("99,999,999,999,99")},
        {"10", "SHAMPOO", "1e308", false, "1e308", badQuantity.arg("1e308")},
        {"10", "SHAMPOO", "100.000.000.000,00", false, "100.000.000.000,00", badQuantity.arg("100.000.000.000,00")},
        {"10", "SHAMPOO", "1.5", true, "1.5", QString()},
    };
    for (const Case& c : cases) {
        const cp::ItemResult r = cp::AddItem("K1", c.code, c.name, c.quantity);
        EXPECT_EQ(r.saved, c.saved) << c.quantity.toStdString();
        EXPECT_EQ(r.message, c.message) << c.quantity.toStdString();
        EXPECT_EQ(r.quantity, c.shownQuantity) << c.quantity.toStdString();
    }
    EXPECT_EQ(items(), RowList({"K1|10|1.500"}));
}

// An item's quantity is kept to the decimals the stock keeps, rounded half away from zero, so
// the exits a sale books from it are the figures stored here.
TEST_F(CompositionsTest, AnItemQuantityIsKeptToTheStockDecimals)
{
    const cp::ItemResult tiny = cp::AddItem("K1", "10", "SHAMPOO", "0,0004");
    EXPECT_FALSE(tiny.saved);
    EXPECT_EQ(tiny.message, cp::kMsgFillError);
    ASSERT_TRUE(cp::AddItem("K1", "10", "SHAMPOO", "0,0005").saved);
    ASSERT_TRUE(cp::AddItem("K1", "20", "TINTURA", "1.2345").saved);
    EXPECT_EQ(ScalarSql("SELECT QUANT FROM KITPROD WHERE CODPROD = '10'").toDouble(), 0.001);
    EXPECT_EQ(ScalarSql("SELECT QUANT FROM KITPROD WHERE CODPROD = '20'").toDouble(), 1.235);
}

TEST_F(CompositionsTest, TheNextSaleExpandsIntoTheChangedItems)
{
    ASSERT_TRUE(create("K1", "ESCOVA", "50", "10").saved);
    ASSERT_TRUE(cp::AddItem("K1", "10", "SHAMPOO", "2").saved);
    ASSERT_TRUE(cp::AddItem("K1", "20", "TINTURA", "1").saved);
    // The composition changes: tintura out, luva in, new commission.
    cp::RemoveItem(ScalarSql("SELECT ID FROM KITPROD WHERE CODPROD = '20'"));
    ASSERT_TRUE(cp::AddItem("K1", "30", "LUVA", "3").saved);
    ASSERT_TRUE(cp::Save(true, {"K1", "ESCOVA", "55", "25"}).saved);

    checkout::PostingContext ctx;
    ctx.comanda = 4;
    ctx.professional = 5;
    ctx.saleDate = QDate(2026, 3, 5);
    ctx.control = 124;
    ctx.cashNumber = 12;
    ctx.clientCode = 7;
    RunInTransaction([&] { checkout::PostComandaLines({{"*K1", "ESCOVA", 2, 55, 5}}, ctx); });

    EXPECT_EQ(RowStrings("SELECT CODIGO, SAIDA FROM ESTFIC WHERE CODKIT IS NULL OR CODKIT = '' ORDER BY CODIGO"),
              RowList({"10|4.000", "30|6.000"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO"),
              RowList({"10|96.000", "20|100.000", "30|94.000"}));
    EXPECT_EQ(RowStrings("SELECT COMISSAO FROM SERVICO"), RowList({"25.000"}));
    // The counter finds it with its new price.
    const auto typed = comanda::FindComposition("K1");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->code, "*K1");
    EXPECT_DOUBLE_EQ(typed->price, 55);
}
