#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "stock/ProductCatalogue.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace catalogue;
using testdb::RowList;
using testdb::RowStrings;

namespace {

void addProduct(const QString& code, const QString& name, double stock)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, ESTGERAL, TIPOPROD) VALUES (?, ?, ?, 10, ?, 'Vendas')",
            {NextGeneratorId("PRODUTOS"), code, name, stock});
}

void addMovement(const QString& code, double exit)
{
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, SAIDA) VALUES (?, ?, ?)", {NextGeneratorId("ESTFIC"), code, exit});
}

ProductFields named(ProductFields f, const QString& name)
{
    f.name = name;
    return f;
}

class ProductCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"PRODUTOS", "ESTFIC", "TIPOS"});
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 3, 'UNHAS')");
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 1, 'CABELO')");
        addProduct("10", "SHAMPOO", 4);
        addProduct("2", "CONDICIONADOR", 0);
    }
    void TearDown() override { cat.close(); }
    ProductCatalogue cat;
};

}

TEST_F(ProductCatalogueTest, OpensOnTheFirstCodeAsTextWithTheGroupsByName)
{
    cat.open();
    ASSERT_EQ(cat.products().recordCount(), 2);
    EXPECT_EQ(cat.fields().code, "10"); // "10" sorts before "2"
    EXPECT_EQ(cat.fields().price, "10,00");
    EXPECT_EQ(cat.fields().stock, "4,00");
    ASSERT_EQ(cat.groups().size(), 2);
    EXPECT_EQ(cat.groups()[0].name, "CABELO");
    EXPECT_EQ(cat.groups()[0].code, 1);
}

TEST_F(ProductCatalogueTest, NewProposesTheNextNumberAndWritesOnlyANamedProduct)
{
    ExecSql("ALTER SEQUENCE PRODUTOS RESTART WITH 41");
    cat.open();
    ProductFields f = cat.startNew();
    EXPECT_EQ(f.code, "42");
    EXPECT_EQ(cat.shownId().toInt(), 42);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2); // nothing written yet

    // Without a name nothing is stored; blanks are no name.
    EXPECT_EQ(cat.save(named(f, "   ")), kMsgNameMissing);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2);

    f = named(f, "corte feminino");
    f.group = 3;
    f.unit = "un";
    f.cost = "";
    f.price = "55,5";
    f.commission = "12,5";
    f.type = kTypeSale;
    ASSERT_EQ(cat.save(f), "");
    EXPECT_FALSE(cat.editingNew());
    EXPECT_EQ(RowStrings("SELECT ID, CODIGO, CLASSE, NOME, UNIDADE, CUSTO, VALOR, PESO, TIPOPROD, ESTGERAL "
                         "FROM PRODUTOS WHERE ID = 42"),
              RowList({"42|42|3|CORTE FEMININO|UN|null|55.500|12.500|Vendas|0.000"}));
    EXPECT_EQ(cat.fields().code, "42");
    EXPECT_EQ(cat.fields().price, "55,50");

    // A second "Novo" left unnamed, then another row picked: nothing more is written, and
    // closing deletes nothing, not even older unnamed rows.
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (90, '90', '')");
    cat.startNew();
    cat.moveTo(0);
    cat.close();
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 4);
}

TEST_F(ProductCatalogueTest, BadNumbersAreRefusedAndNothingIsWritten)
{
    cat.open();
    const struct { const char* cost; const char* price; const char* commission; bool ok; } cases[] = {
        {"12,5,0", "10,00", "0", false},
        {"1", "10", "1e20", false},    // no commission beyond the one range
        {"1", "abc", "0", false},
        {"1", "10", "x", false},
        {"1", "1e300", "0", false},    // beyond what an amount holds
        {"", "12,5", "12,5", true},
    };
    for (const auto& c : cases) {
        ProductFields f = cat.fields();
        f.cost = c.cost;
        f.price = c.price;
        f.commission = c.commission;
        const QString msg = cat.save(f);
        EXPECT_EQ(msg.isEmpty(), c.ok) << c.cost << " " << c.price << " " << c.commission;
    }
    EXPECT_EQ(RowStrings("SELECT CUSTO, VALOR, PESO FROM PRODUTOS WHERE CODIGO = '10'"),
              RowList({"null|12.500|12.500"}));
}

TEST_F(ProductCatalogueTest, SavingWritesOnlyWhatChangedSoStockMovedMeanwhileStays)
{
    cat.open();
    ProductFields f = cat.fields();
    // Another workstation sells two while this card is open.
    ExecSql("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL - 2 WHERE CODIGO = '10'");
    f.price = "11,00";
    ASSERT_EQ(cat.save(f), "");
    EXPECT_EQ(RowStrings("SELECT VALOR, ESTGERAL FROM PRODUTOS WHERE CODIGO = '10'"), RowList({"11.000|2.000"}));
}

TEST_F(ProductCatalogueTest, DeleteTakesTheStockCardAlongInOneTransaction)
{
    addMovement("10", 1);
    addMovement("10", 2);
    addMovement("2", 1);
    cat.open();
    ASSERT_TRUE(cat.locate("10"));
    ASSERT_TRUE(cat.canDelete());
    cat.removeCurrent();
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM PRODUTOS"), RowList({"2"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM ESTFIC"), RowList({"2"}));
    EXPECT_EQ(cat.fields().code, "2");

    // When the product cannot be deleted its stock card stays too.
    ExecSql("CREATE EXCEPTION E_PRODUTO_PRESO 'produto preso'");
    ExecSql("CREATE TRIGGER T_PRODUTO_PRESO FOR PRODUTOS BEFORE DELETE AS BEGIN "
            "IF (OLD.CODIGO = '2') THEN EXCEPTION E_PRODUTO_PRESO; END");
    EXPECT_THROW(cat.removeCurrent(), DatabaseError);
    ExecSql("DROP TRIGGER T_PRODUTO_PRESO");
    ExecSql("DROP EXCEPTION E_PRODUTO_PRESO");
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM PRODUTOS"), RowList({"2"}));
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM ESTFIC"), RowList({"2"}));
}

TEST_F(ProductCatalogueTest, BlankCodesAndNewProductsDeleteNothingInTheDatabase)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (80, '   ', 'SEM CODIGO')");
    addMovement("   ", 1);
    cat.open();
    ASSERT_TRUE(cat.locate("   "));
    EXPECT_FALSE(cat.canDelete());

    // A new product's proposed code may equal stock rows of an older product typed by hand.
    ExecSql("ALTER SEQUENCE PRODUTOS RESTART WITH 9");
    addMovement("10", 1);
    cat.startNew();
    ASSERT_TRUE(cat.canDelete());
    cat.removeCurrent();
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS").toInt(), 3);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 2);
}

// A product's stock card is found by its code alone: a second product under a code on file
// would share it. A new product, or a changed code, that another product has is refused and
// nothing is written; the typed fields stay as they were for the user to correct.
TEST_F(ProductCatalogueTest, ACodeAnotherProductHasIsRefusedForANewProductOrAChangedCode)
{
    ExecSql("ALTER SEQUENCE PRODUTOS RESTART WITH 41");
    cat.open();
    ProductFields f = named(cat.startNew(), "MASCARA");
    for (const char* taken : {"10", " 10 ", "2"}) {
        f.code = taken;
        EXPECT_EQ(cat.save(f), CodeTakenMessage(QString(taken).trimmed())) << taken;
        EXPECT_TRUE(cat.editingNew());
    }
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM PRODUTOS ORDER BY ID"), RowList({"10", "2"}));
    f.code = "11";
    ASSERT_EQ(cat.save(f), "");
    EXPECT_EQ(RowStrings("SELECT ID, CODIGO, NOME FROM PRODUTOS WHERE CODIGO = '11'"), RowList({"42|11|MASCARA"}));

    // Changing an existing product's code to one on file.
    ASSERT_TRUE(cat.locate("2"));
    f = cat.fields();
    f.code = "10";
    f.price = "99";
    EXPECT_EQ(cat.save(f), CodeTakenMessage("10"));
    EXPECT_EQ(RowStrings("SELECT CODIGO, VALOR FROM PRODUTOS WHERE NOME = 'CONDICIONADOR'"), RowList({"2|10.000"}));
    EXPECT_EQ(cat.fields().code, "2");

    // A pair an older database holds: either one still saves while its code stays.
    addProduct("10", "SHAMPOO ANTIGO", 0);
    cat.close();
    cat.open();
    for (int row : {0, 1}) {
        cat.moveTo(row);
        ASSERT_EQ(cat.fields().code, "10");
        f = cat.fields();
        f.price = "12,00";
        EXPECT_EQ(cat.save(f), "") << row;
    }
    EXPECT_EQ(RowStrings("SELECT VALOR FROM PRODUTOS WHERE CODIGO = '10'"), RowList({"12.000", "12.000"}));
}

// Deleting one of two products that share a code leaves the movements of that code, which
// are the other's stock card too, and says so; the last one left takes them along.
TEST_F(ProductCatalogueTest, DeletingOneOfTwoProductsWithOneCodeKeepsTheMovements)
{
    addProduct("10", "SHAMPOO ANTIGO", 0);
    addMovement("10", 1);
    addMovement("10", 2);
    cat.open();
    ASSERT_TRUE(cat.locate("10"));
    const QString name = cat.fields().name;
    EXPECT_EQ(cat.removeCurrent(), MovementsKeptMessage("10"));
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '10'").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE NOME = ?", {name}).toInt(), 0);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 2);

    ASSERT_TRUE(cat.locate("10"));
    EXPECT_EQ(cat.removeCurrent(), "");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
}
