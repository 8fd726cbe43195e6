#include "HostileFixture.h"

#include "admin/UserAccounts.h"
#include "core/data/UnitTabela.h"
#include "core/ui/DatasetBinder.h"
#include "stock/PayableTitles.h"
#include "stock/PriceUpdate.h"
#include "stock/ProductCatalogue.h"
#include "stock/StockMovement.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace hostile;

namespace {

class StockHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        ResetSalon();
    }
};

QStringList Refused()
{
    return NotNumbers() + BeyondRange();
}

} // namespace

TEST_F(StockHostile, ProductAmountsOutsideTheRangeAreRefused)
{
    for (const QString& t : Refused()) {
        QVariant v = 1;
        EXPECT_FALSE(catalogue::ReadAmount(t, &v)) << t.left(40).toStdString();
    }
    QVariant v;
    ASSERT_TRUE(catalogue::ReadAmount("99999999999,99", &v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 99999999999.99);
}

TEST_F(StockHostile, AStockMovementTakesOnlyQuantitiesAndPricesWithinTheRange)
{
    stockmove::ManualMovement m{"10", "10/03/26", "ENTRADA", "1", "2", "30"};
    const RowList before = Snapshot();
    for (const QString& t : Refused()) {
        SCOPED_TRACE(t.left(40).toStdString());
        stockmove::ManualMovement q = m;
        q.quantityText = t;
        EXPECT_EQ(stockmove::CheckManualMovement(q), "Quantidade inválida");
        EXPECT_THROW(stockmove::BookManualMovement(q), std::invalid_argument);
    }
    for (const QString& t : BeyondRange()) {
        stockmove::ManualMovement p = m;
        p.priceText = t;
        EXPECT_EQ(stockmove::CheckManualMovement(p), OutOfRangeMessage()) << t.left(40).toStdString();
        EXPECT_THROW(stockmove::SaveMovementEdit(1, "10/03/26", "X", t, "", AppDatabase()), std::invalid_argument);
        EXPECT_THROW(stockmove::SaveMovementEdit(1, "10/03/26", "X", "", t, AppDatabase()), std::invalid_argument);
    }
    EXPECT_EQ(Snapshot(), before);

    // A price that is not a number is still left out, as it always was.
    m.priceText = "abc";
    m.history = "'; DELETE FROM ESTFIC; --";
    stockmove::BookManualMovement(m);
    EXPECT_EQ(testdb::RowStrings("SELECT HISTORICO, ENTRADA FROM ESTFIC"),
              RowList({"'; DELETE FROM ESTFIC; --|2.000"}));
    EXPECT_EQ(testdb::RowStrings("SELECT ESTGERAL, VALOR FROM PRODUTOS WHERE CODIGO = '10'"),
              RowList({"7.000|25.000"}));
}

TEST_F(StockHostile, APriceUpdateNeverStoresAValueBeyondTheRange)
{
    ExecSql("UPDATE PRODUTOS SET VALOR = 90000000000 WHERE CODIGO = '10'");
    for (const QString& t : Refused())
        EXPECT_FALSE(priceupdate::Apply(priceupdate::Column::Price, t, std::nullopt).ran) << t.left(40).toStdString();
    const priceupdate::Result r = priceupdate::Apply(priceupdate::Column::Price, "20", std::nullopt);
    EXPECT_EQ(r.skipped, QStringList({"10"}));
    EXPECT_EQ(testdb::RowStrings("SELECT CODIGO, VALOR FROM PRODUTOS ORDER BY CODIGO"),
              RowList({"10|90000000000.000", "P1|30.000"}));
}

TEST_F(StockHostile, APayableTitleRefusesAmountsBeyondTheRange)
{
    ExecSql("DELETE FROM PAGARQ");
    ExecSql("DELETE FROM PAGFIC");
    payables::TitleEditor editor{Tabela->TabPagArq, Tabela->TabPagFic, Tabela->TabForne, Tabela->TabTipBaixa};
    editor.open();
    for (const QString& t : Refused()) {
        for (QString payables::Fields::*field : {&payables::Fields::value, &payables::Fields::interest}) {
            SCOPED_TRACE(t.left(40).toStdString());
            payables::Fields f;
            ASSERT_EQ(editor.leaveTitle("NOVO-1", &f), payables::Lookup::NotFound);
            f = editor.acceptNew({"NOVO-1", "", "", "", "", "", "", "", "", ""});
            f.*field = t;
            EXPECT_EQ(editor.save(f).outcome, payables::SaveResult::Outcome::Refused);
        }
    }
    EXPECT_TRUE(testdb::RowStrings("SELECT * FROM PAGARQ").empty());
    editor.close();
}

TEST(DatabaseRefusal, AUserNeverSeesTheStatement)
{
    try {
        ExecSql("INSERT INTO MORLEST (ID, NOME) VALUES (?, ?)", {-1, QString(40, 'N')});
        FAIL() << "a name over the column's width was stored";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(LooksRaw(e.text())) << e.text().toStdString();
        EXPECT_FALSE(LooksRaw(ShortReason(e))) << e.text().toStdString();
        EXPECT_EQ(QString::fromStdString(e.what()), e.text());
        EXPECT_TRUE(e.text().contains("truncation")) << e.text().toStdString();
        EXPECT_TRUE(e.detail().contains("INSERT INTO MORLEST")); // kept for whoever debugs it
    }
}

TEST(DatabaseRefusal, AUserNameOverTheColumnIsRefusedBeforeAnythingIsWritten)
{
    const RowList before = testdb::RowStrings("SELECT ID, NOME FROM MORLEST ORDER BY ID");
    for (const QString& name : QStringList{QString(16, 'A'), "'; DROP TABLE MORLEST; --", QString(10000, 'x')}) {
        UserEdit edit;
        edit.name = name;
        edit.password = "segredo1";
        const UserChange r = SaveUser(edit);
        EXPECT_FALSE(r.ok) << name.left(30).toStdString();
        EXPECT_EQ(r.message, kUserNameTooLong) << name.left(30).toStdString();
        EXPECT_FALSE(LooksRaw(r.message));
    }
    EXPECT_EQ(testdb::RowStrings("SELECT ID, NOME FROM MORLEST ORDER BY ID"), before);

    // Fifteen characters, quotes included, are stored as typed.
    UserEdit edit;
    edit.name = "O'NEIL;--DROP 1";
    edit.password = "segredo1";
    const UserChange r = SaveUser(edit);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(ScalarSql("SELECT NOME FROM MORLEST WHERE ID = ?", {r.id}).toString(), edit.name);
    ExecSql("DELETE FROM MORLEST WHERE ID = ?", {r.id});
}

TEST(DatabaseRefusal, TextFieldsTakeAtMostTheirColumnsWidth)
{
    struct Case {
        QString table, column;
        int width;
    };
    for (const Case& c : {Case{"MORLEST", "NOME", 15}, Case{"despLoja", "historico", 40}, Case{"DESPLOJA", "VALOR", 0},
                          Case{"CLIENTES", "NAO_EXISTE", 0}, Case{"MORLEST' OR '1'='1", "NOME", 0}})
        EXPECT_EQ(ColumnCharWidth(c.table, c.column), c.width) << c.table.toStdString() << "." << c.column.toStdString();

    Dataset users("MORLEST");
    DatasetBinder binder(users);
    QLineEdit name, key;
    binder.bind(&name, "NOME");
    binder.bind(&key, "CHAVE", DatasetBinder::Kind::Integer);
    EXPECT_EQ(name.maxLength(), 15);
    EXPECT_EQ(key.maxLength(), QLineEdit().maxLength());
}
