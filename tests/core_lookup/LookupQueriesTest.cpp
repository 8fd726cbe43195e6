/*
 * Tests the lookups behind the search windows for clients, products and compositions, suppliers,
 * professionals and cash registers, driving each lookup object directly against rows the seed
 * helpers write. Each test starts on empty tables with both selected codes set to "stale", so an
 * assertion on Session() shows whether open, close or pick wrote them. A lookup is used as open,
 * then search, locate or setKind, then setCurrent and close or pick. The tests check row counts,
 * the opening and search limits, the starting row, and what close hands back and writes. The last
 * test checks the grid model over a lookup's rows.
 */
#include "LookupSeed.h"

#include "core/data/LookupQueries.h"
#include "core/data/QueryRowsModel.h"
#include "core/data/Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Fetches every row before collecting, so the result holds all matches even when the list has read
// only its first screen; this also leaves the lookup's rows fully read for later counts.
QStringList column(LookupList& l, const QString& name)
{
    l.rows().fetchAll();
    QStringList out;
    for (int r = 0; r < l.rows().rowCount(); ++r)
        out << l.rows().text(r, name);
    return out;
}

class LookupQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed::clearAll();
        // "stale" tells apart a code a lookup cleared or wrote from one it left alone, as
        // ClientLookup::open clearing SelectedCode to "" shows.
        Session().SelectedCode = "stale";
        Session().SelectedProductCode = "stale";
    }
};
}

// The typed text is upper-cased and wrapped in "%" with "%", "_" and "\" kept as typed, so "50%"
// gives "%50%%" and empty text gives "%%", which matches every row.
TEST(ContainsPatternTest, UpperCasesAndKeepsTheTypedWildcards)
{
    const struct {
        QString typed, pattern;
    } cases[] = {
        {"ana", "%ANA%"},    {"joão", "%JOÃO%"}, {"", "%%"},
        {"50%", "%50%%"},    {"a_b", "%A_B%"},   {"c\\d", "%C\\D%"},
        {"ana%souza", "%ANA%SOUZA%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsPattern(c.typed), c.pattern) << c.typed.toStdString();
}

// Codes come back in code order. "JOA" finds MARIA JOANA and JOAQUIM but not João, since Ã stays
// distinct from A.
TEST_F(LookupQueriesTest, ClientSearchFindsAnyPartOfTheNameInAnyCaseWithAccents)
{
    seed::client(1, "João da Silva");
    seed::client(2, "MARIA JOANA");
    seed::client(3, "ana paula");
    seed::client(4, "Conceição Araújo");
    seed::client(5, "JOAQUIM");
    seed::client(6, "100% LIMPEZA");
    seed::client(7, "A_B SALAO");
    seed::client(8, "ABB SALAO");
    seed::client(9, "Ana Maria Souza");

    // Of the three long texts, 45 "A" and 45 "_" each need 45 characters and find nothing, while
    // 5000 "%" match any run, empty included, and find every client.
    const struct {
        QString typed;
        QStringList codes;
    } cases[] = {
        {"ana", {"2", "3", "9"}}, {"ANA", {"2", "3", "9"}}, {"aNa P", {"3"}},
        {"JOÃO", {"1"}},         {"joão", {"1"}},         {"ção", {"4"}},
        {"CONCEIÇÃO ARAÚJO", {"4"}}, {"JOA", {"2", "5"}} /* case folds, accents stay */,
        // "%" and "_" typed are wildcards: any run of characters, any one character.
        {"ANA%SOUZA", {"9"}},    {"ana%souza", {"9"}},    {"100_ L", {"6"}},
        {"A_B", {"7", "8"}},     {"a_b s%o", {"7", "8"}}, {"JO_O", {"1"}},
        {"%", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"_", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"xyz", {}},             {"SOUZA%ANA", {}},
        // Longer than the column: no match, and no error from the bound pattern.
        {QString(45, 'A'), {}}, {QString(5000, '%'), {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {QString(45, '_'), {}},
    };
    ClientLookup l;
    l.open();
    for (const auto& c : cases) {
        ASSERT_TRUE(l.search(c.typed));
        EXPECT_EQ(column(l, "CODIGO"), c.codes) << c.typed.toStdString();
    }
    // An empty text leaves the last list on screen.
    l.search("jo");
    // Empty text returns false and runs nothing; the list still shows the "jo" matches, and client
    // 4 is among them through the JO of ARAÚJO.
    EXPECT_FALSE(l.search(""));
    EXPECT_EQ(column(l, "CODIGO"), QStringList({"1", "2", "4", "5"})); // 4: ARAÚJO
}

TEST_F(LookupQueriesTest, ClientSearchOpensOnFiftyByCodeAndASearchLiftsTheLimit)
{
    {
        Transaction tx;
        // Inserted from 80 down to 1, so the cursor starting on code 1 comes from the lookup's
        // ordering and not from insertion order.
        for (int code = 80; code >= 1; --code)
            seed::client(code, QString("CLIENTE %1").arg(code, 3, 10, QChar('0')));
        tx.commit();
    }
    ClientLookup l;
    l.open();
    EXPECT_EQ(Session().SelectedCode, "");
    EXPECT_EQ(l.rows().rowCount(), ClientLookup::OpeningLimit);
    // The opening list stops at OpeningLimit with nothing left to fetch, while a search reads a
    // first screen and keeps more to fetch.
    EXPECT_FALSE(l.rows().canFetchMore());
    EXPECT_EQ(l.currentText("CODIGO"), "1");
    EXPECT_EQ(l.rows().columns().mid(0, 7), ClientLookup::GridColumns());

    // Every match, read a screen at a time.
    l.search("cliente");
    EXPECT_EQ(l.rows().rowCount(), LookupFirstScreenRows);
    EXPECT_TRUE(l.rows().canFetchMore());
    EXPECT_EQ(l.currentText("CODIGO"), "1");
    EXPECT_EQ(column(l, "CODIGO").size(), 80);

    // Rows are in code order from 1, so row 40 holds code 41, which close hands back, writes to
    // SelectedCode, and ends by closing the rows.
    l.setCurrent(40);
    EXPECT_EQ(l.close(), "41");
    EXPECT_EQ(Session().SelectedCode, "41");
    EXPECT_FALSE(l.rows().isOpen());
}

TEST_F(LookupQueriesTest, ClientSearchResultRules)
{
    seed::client(7, "BEATRIZ");
    seed::client(3, "CARLA");
    ClientLookup l;
    l.open();
    // Without client 1 the cursor stays on the lowest code.
    EXPECT_EQ(l.currentText("CODIGO"), "3");
    l.search("ZZZ");
    // A search with no match leaves no current row, and close then hands back and writes the empty
    // text.
    EXPECT_EQ(l.current(), -1);
    EXPECT_EQ(l.close(), "");
    EXPECT_EQ(Session().SelectedCode, "");
}

// Sale products V1..V24 cost 21 to 44, so the first opening row, V1, shows 21,00 with a comma;
// kits cost 101 to 122.
TEST_F(LookupQueriesTest, ProductSearchOffersOnlyProductsForSaleAndCompositions)
{
    {
        Transaction tx;
        for (int i = 1; i <= 24; ++i)
            seed::product(QString("V%1").arg(i), QString("CORTE %1").arg(i, 2, 10, QChar('0')), "Vendas", 20 + i);
        seed::product("I1", "CORTE INTERNO", "Prod Interno");
        seed::product("N1", "CORTE SEM TIPO", QVariant());
        seed::product("E1", "CORTE TIPO VAZIO", "");
        for (int i = 1; i <= 22; ++i)
            seed::kit(QString::number(i), QString("KIT CORTE %1").arg(i, 2, 10, QChar('0')), 100 + i);
        tx.commit();
    }
    ProductLookup l;
    l.open();
    EXPECT_EQ(l.kind(), ProductLookup::Kind::Products);
    EXPECT_EQ(l.rows().rowCount(), ProductLookup::ListLimit);
    EXPECT_EQ(l.rows().displayText(0, "VALOR"), "21,00");

    // Typing lists every match with no limit, never the internal ones. A product without a
    // type (an older workstation does not know the column) is for sale, as the upgrade fills
    // the products it finds.
    EXPECT_TRUE(l.search("corte"));
    const QStringList codes = column(l, "CODIGO");
    // The 24 for-sale products plus N1 and E1 make 26; I1 is internal, and the kits belong to the
    // other kind.
    EXPECT_EQ(codes.size(), 26);
    EXPECT_FALSE(codes.contains("I1"));
    for (const char* untyped : {"N1", "E1"})
        EXPECT_TRUE(codes.contains(untyped)) << untyped;
    EXPECT_FALSE(l.search(""));
    EXPECT_EQ(l.rows().rowCount(), 26);

    // Switching the option with text lists the first twenty matches of the kind.
    l.setKind(ProductLookup::Kind::Compositions, "corte 1");
    // Names are padded to two digits, so "corte 1" matches KIT CORTE 10 to 19 and not 01 to 09.
    EXPECT_EQ(column(l, "NOME").first(), "KIT CORTE 10");
    EXPECT_EQ(l.rows().rowCount(), 10); // 10..19
    l.setKind(ProductLookup::Kind::Compositions, "");
    EXPECT_EQ(l.rows().rowCount(), ProductLookup::ListLimit);
    EXPECT_EQ(l.rows().displayText(0, "VALOR"), "101,00");
    // "%" and "_" typed are wildcards of the pattern, products and compositions alike.
    l.search("kit%0_");
    // The pattern %KIT%0_% needs a character after a 0: KIT CORTE 01..09 have one, while 10 and 20
    // end on it.
    EXPECT_EQ(column(l, "CODIGO").size(), 9); // 01..09
    l.search("K_T%C%22");
    EXPECT_EQ(column(l, "CODIGO"), QStringList({"22"}));
    l.setKind(ProductLookup::Kind::Products, "c_rte 0%1");
    // "C_RTE 0%1" needs a 0 right after "CORTE ", so among the products only CORTE 01, code V1,
    // matches.
    EXPECT_EQ(column(l, "CODIGO"), QStringList({"V1"}));
    l.setKind(ProductLookup::Kind::Compositions, "");
    l.search("kit");
    EXPECT_EQ(column(l, "CODIGO").size(), 22);
    l.setCurrent(l.rows().find("CODIGO", "12"));
    const auto c = l.close();
    EXPECT_EQ(c.code, "12");
    // A composition's product code is its own code prefixed with "*"; SelectedCode gets the bare
    // code.
    EXPECT_EQ(c.productCode, "*12");
    EXPECT_EQ(Session().SelectedCode, "12");
    EXPECT_EQ(Session().SelectedProductCode, "*12");

    // Opening and closing at once: the first product listed, without "*".
    l.open();
    const auto first = l.close();
    EXPECT_EQ(first.code, "V1");
    EXPECT_EQ(Session().SelectedProductCode, "V1");

    // An empty composition list hands back "*" alone.
    l.open();
    l.setKind(ProductLookup::Kind::Compositions, "");
    l.search("nada disso");
    const auto none = l.close();
    EXPECT_EQ(none.code, "");
    // With no composition under the cursor, the code is empty and the product code is the "*"
    // prefix alone.
    EXPECT_EQ(none.productCode, "*");
}

TEST_F(LookupQueriesTest, SupplierSearchLocatesByTheStartOfTheNameInNameOrder)
{
    {
        Transaction tx;
        // More suppliers than a first screen, so the locate has to read on.
        for (int i = 1; i <= 150; ++i)
            seed::supplier(1000 + i, QString("DISTRIBUIDORA %1").arg(i, 3, 10, QChar('0')));
        seed::supplier(5, "MAXIMO COSMETICOS");
        seed::supplier(3, "MAGNA");
        seed::supplier(4, "Maria Produtos");
        seed::supplier(9, "ZULU");
        tx.commit();
    }
    SupplierLookup l;
    l.open();
    // DISTRIBUIDORA sorts before MAGNA, so the list opens on the first of the 150 and still has
    // rows to fetch.
    EXPECT_EQ(l.currentText("NOME"), "DISTRIBUIDORA 001");
    EXPECT_TRUE(l.rows().canFetchMore());

    EXPECT_TRUE(l.locate("ma"));
    EXPECT_EQ(l.currentText("CODIGO"), "3"); // MAGNA before MAXIMO, Maria not a match
    EXPECT_TRUE(l.locate("MAX"));
    EXPECT_EQ(l.currentText("CODIGO"), "5");
    // No match, or the design blank still in front: the cursor stays.
    EXPECT_FALSE(l.locate("MARIA"));
    EXPECT_FALSE(l.locate(" MA"));
    EXPECT_FALSE(l.locate(""));
    EXPECT_FALSE(l.locate(QString(5000, 'M')));
    EXPECT_EQ(l.currentText("CODIGO"), "5");
    // Code 1140 lies past the first screen, so this locate succeeding shows it reads on through
    // the list.
    EXPECT_TRUE(l.locate("distribuidora 140"));
    EXPECT_EQ(l.currentText("CODIGO"), "1140");
    // The list is never filtered.
    EXPECT_EQ(column(l, "CODIGO").size(), 154);
    EXPECT_EQ(l.close(), "1140");
    EXPECT_EQ(Session().SelectedCode, "1140");

    l.open();
    seed::clearAll();
    // The second open reads the tables again after they were emptied, so close on the empty list
    // hands back "".
    l.open();
    EXPECT_EQ(l.close(), "");
}

TEST_F(LookupQueriesTest, ProfessionalSearchLimitsAndResults)
{
    {
        Transaction tx;
        for (int i = 1; i <= 30; ++i)
            seed::professional(i, QString("PROF %1").arg(31 - i, 2, 10, QChar('0')));
        seed::professional(40, "JOÃO BARBEIRO");
        seed::professional(41, "ANA_CLARA");
        tx.commit();
    }
    ProfessionalLookup l;
    l.open();
    EXPECT_EQ(l.rows().rowCount(), ProfessionalLookup::OpeningLimit);
    // ANA_CLARA sorts before JOÃO and PROF, so the list is in name order.
    EXPECT_EQ(l.currentText("NOME"), "ANA_CLARA");
    l.search("");
    EXPECT_EQ(l.rows().rowCount(), ProfessionalLookup::SearchLimit);
    l.search("joão");
    EXPECT_EQ(column(l, "CODIGO"), QStringList({"40"}));
    // "%" and "_" typed are wildcards of the pattern.
    l.search("a_c");
    // "%A_C%" needs an A, any character and a C: ANA_CLARA has them, no other name has a C after
    // an A.
    EXPECT_EQ(column(l, "CODIGO"), QStringList({"41"}));
    l.search("jo%beiro");
    EXPECT_EQ(column(l, "CODIGO"), QStringList({"40"}));
    l.search("pr_f 1%");
    EXPECT_EQ(l.rows().rowCount(), 10); // PROF 10..19
    l.search("prof 0");
    EXPECT_EQ(column(l, "NOME").first(), "PROF 01");
    EXPECT_EQ(l.rows().rowCount(), 9);
    // PROF 01, first of the nine "prof 0" matches, has code 30 because its name was built as 31
    // minus the code.
    EXPECT_EQ(l.close(), "30");
    EXPECT_EQ(Session().SelectedCode, "30");

    l.open();
    l.search("ninguém");
    // A professional search with no match hands back and writes "0", not the empty text the client
    // lookup uses.
    EXPECT_EQ(l.close(), "0");
    EXPECT_EQ(Session().SelectedCode, "0");
}

TEST_F(LookupQueriesTest, CashRegisterListGroupsSkipsZeroAndShowsTheNewestNinety)
{
    const QDate d(2026, 3, 10);
    {
        Transaction tx;
        // Each cash register 1..100 moves once, on its own number of days after d, so a higher
        // number means a newer date.
        for (int cash = 1; cash <= 100; ++cash)
            seed::movement(cash, d.addDays(cash));
        seed::movement(100, d.addDays(100)); // same date: one row
        seed::movement(100, d.addDays(101)); // a second date: a second row
        seed::movement(0, d.addDays(200));
        seed::movement(QVariant(), d.addDays(200));
        tx.commit();
    }
    CashRegisterLookup l;
    l.open();
    EXPECT_EQ(Session().SelectedCode, "");
    EXPECT_EQ(l.rows().rowCount(), CashRegisterLookup::ListLimit);
    const QStringList cash = column(l, "CAIXA");
    // Register 100 has two date rows and 99 down to 12 take the other 88, together 90; the 0 and
    // null movements on the newest date never appear.
    EXPECT_EQ(cash.mid(0, 4), QStringList({"100", "100", "99", "98"}));
    EXPECT_EQ(cash.last(), "12");
    EXPECT_FALSE(cash.contains("0"));
    EXPECT_FALSE(cash.contains(""));
    // d plus 101 days is 19 June 2026, shown as dd/MM/yy.
    EXPECT_EQ(l.rows().displayText(0, "DATA"), "19/06/26");
    EXPECT_EQ(l.rows().displayText(1, "DATA"), "18/06/26");
    // Row 1 groups the two register-100 movements on d plus 100, so its COUNT is 2.
    EXPECT_EQ(l.rows().text(1, "COUNT"), "2");

    // Closing without picking writes nothing but hands back the number under the cursor.
    l.setCurrent(2);
    EXPECT_EQ(l.close(), "99");
    EXPECT_EQ(Session().SelectedCode, "");

    l.open();
    l.setCurrent(3);
    // Only pick writes SelectedCode; close hands back the same number without writing it.
    EXPECT_EQ(l.pick(), "98");
    EXPECT_EQ(Session().SelectedCode, "98");

    seed::clearAll();
    l.open();
    EXPECT_EQ(Session().SelectedCode, "");
    EXPECT_EQ(l.pick(), "");
    EXPECT_EQ(l.close(), "");
}

TEST_F(LookupQueriesTest, GridModelReadsOnAsItScrollsAndOutlivesItsRows)
{
    {
        Transaction tx;
        for (int code = 1; code <= 100; ++code)
            seed::client(code, QString("ANA %1").arg(code));
        tx.commit();
    }
    auto lookup = std::make_unique<ClientLookup>();
    QueryRowsModel model(lookup->rows(), {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}});
    int inserted = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        inserted += last - first + 1;
    });
    lookup->search("ana");
    // Ordering is by code, so the last of the 100 rows after all fetches holds code 100.
    EXPECT_EQ(model.rowCount(), LookupFirstScreenRows);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "NOME");
    EXPECT_EQ(model.index(0, 1).data().toString(), "ANA 1");
    ASSERT_TRUE(model.canFetchMore({}));
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 100);
    // Only rows fetchMore reads arrive as inserted rows; the first screen after the search does
    // not count.
    EXPECT_EQ(inserted, 100 - LookupFirstScreenRows);
    EXPECT_EQ(model.index(99, 0).data().toString(), "100");

    // The window's lookup may go before its grid model.
    lookup.reset();
    // Once the lookup is destroyed the model reports no rows, nothing to fetch and invalid data
    // instead of reading its former rows.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_FALSE(model.index(0, 0).data().isValid());
}
