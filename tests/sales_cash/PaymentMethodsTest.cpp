#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "sales/PaymentMethods.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

int addMethod(int code, const QString& name, const QString& flag)
{
    const int id = NextGeneratorId("FORMAPAGA");
    ExecSql("INSERT INTO FORMAPAGA (ID, CD, NOME, BX, VALOR, VALOR1, VALOR2) VALUES (?, ?, ?, ?, 0, 0, 0)",
            {id, code, name, flag});
    return id;
}

int generatorNow()
{
    return ScalarSql("SELECT GEN_ID(FORMAPAGA, 0) FROM GERAID").toInt();
}

int methodCount()
{
    return ScalarSql("SELECT COUNT(*) FROM FORMAPAGA").toInt();
}

class PaymentMethodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"FORMAPAGA"});
        cashId = addMethod(1, "DINHEIRO", "S");
        addMethod(2, "CHEQUE", "N");
        pixId = addMethod(3, "PIX", "S");
        addMethod(4, "CARTAO", "C");
    }
    void TearDown() override { editor.close(); }
    paymethods::MethodEditor editor{Tabela->TabForma};
    int cashId = 0, pixId = 0;
};

}

TEST_F(PaymentMethodsTest, OpensOnTheFirstMethodAndShowsCodesAsTheyAreTyped)
{
    paymethods::Fields f = editor.open();
    EXPECT_EQ(f.code, "01");
    EXPECT_EQ(f.name, "DINHEIRO");
    EXPECT_EQ(f.flag, "S");
    EXPECT_EQ(editor.shownId().toInt(), cashId);

    // A row picked in the list gives its code as a plain number.
    editor.dataset().moveTo(2);
    f = editor.pickCurrent();
    EXPECT_EQ(f.code, "3");
    EXPECT_EQ(f.name, "PIX");

    f = editor.leaveCode("7");
    EXPECT_EQ(f.code, "07");
    EXPECT_EQ(f.name, "");
    EXPECT_EQ(f.flag, "");
    EXPECT_FALSE(editor.shownId().isValid());

    f = editor.leaveCode(" 4 ");
    EXPECT_EQ(f.code, "04");
    EXPECT_EQ(f.name, "CARTAO");
    EXPECT_EQ(f.flag, "C");

    f = editor.leaveCode("ab");
    EXPECT_EQ(f.code, "ab");
    EXPECT_EQ(f.name, "");
    EXPECT_FALSE(editor.shownId().isValid());
}

TEST_F(PaymentMethodsTest, NovoProposesTheNextCodeAndConfirmeInsertsWithTheDrawnId)
{
    editor.open();
    paymethods::Fields f = editor.proposeNew("N");
    EXPECT_EQ(f.code, "05");
    EXPECT_EQ(f.name, "");
    EXPECT_EQ(f.flag, "N");

    const int before = generatorNow();
    const paymethods::SaveResult r = editor.save("05", "vale presente", "n");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.code, "05");
    EXPECT_TRUE(r.message.isEmpty());
    QSqlQuery q = ExecSql("SELECT ID, NOME, BX FROM FORMAPAGA WHERE CD = 5");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), before + 1);
    EXPECT_EQ(q.value(1).toString(), "VALE PRESENTE");
    EXPECT_EQ(q.value(2).toString(), "N");
    EXPECT_EQ(editor.dataset().asInt("CD"), 5);

    // An empty table starts at 01.
    testdb::ClearTables({"FORMAPAGA"});
    EXPECT_EQ(editor.proposeNew("S").code, "01");
}

TEST_F(PaymentMethodsTest, ConfirmeOnAnExistingCodeEditsItAndEveryPressDrawsAnId)
{
    editor.open();
    editor.leaveCode("3");
    const int before = generatorNow();
    const paymethods::SaveResult r = editor.save("03", "PIX BANCO", "C");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(generatorNow(), before + 1);
    QSqlQuery q = ExecSql("SELECT ID, NOME, BX FROM FORMAPAGA WHERE CD = 3");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), pixId);
    EXPECT_EQ(q.value(1).toString(), "PIX BANCO");
    EXPECT_EQ(q.value(2).toString(), "C");
    EXPECT_FALSE(q.next());

    // Letters or 0 as the code save nothing, yet the generator still moves.
    for (const QString& code : {QString("xy"), QString("00")}) {
        const paymethods::SaveResult none = editor.save(code, "NADA", "S");
        EXPECT_FALSE(none.saved);
        EXPECT_EQ(none.code, code == "xy" ? "0" : "00");
    }
    EXPECT_EQ(generatorNow(), before + 3);
    EXPECT_EQ(methodCount(), 4);
}

TEST_F(PaymentMethodsTest, ANewMethodWhoseCodeWasTakenMeanwhileGetsTheNextCode)
{
    editor.open();
    const paymethods::Fields f = editor.proposeNew("S");
    editor.leaveCode(f.code);
    // Another workstation saves its own new method 05 first.
    addMethod(5, "BOLETO", "N");

    const paymethods::SaveResult r = editor.save(f.code, "VOUCHER", "S");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.code, "06");
    EXPECT_EQ(r.message, "|   Codigo 05 ja cadastrado em outra estacao, gravado com o codigo 06   |");
    EXPECT_EQ(ScalarSql("SELECT NOME FROM FORMAPAGA WHERE CD = 5").toString(), "BOLETO");
    EXPECT_EQ(ScalarSql("SELECT NOME FROM FORMAPAGA WHERE CD = 6").toString(), "VOUCHER");

    // Now shown, the saved method is edited by the next Confirme, not inserted again.
    EXPECT_EQ(editor.save("06", "VOUCHER PRESENTE", "S").code, "06");
    EXPECT_EQ(methodCount(), 6);
    EXPECT_EQ(ScalarSql("SELECT NOME FROM FORMAPAGA WHERE CD = 6").toString(), "VOUCHER PRESENTE");
}

TEST_F(PaymentMethodsTest, ExcluirDeletesTheCurrentMethodAndShowsTheNext)
{
    editor.open();
    editor.leaveCode("2");
    const paymethods::Fields f = editor.removeCurrent();
    EXPECT_EQ(methodCount(), 3);
    EXPECT_FALSE(ScalarSql("SELECT ID FROM FORMAPAGA WHERE CD = 2").isValid());
    EXPECT_EQ(f.code, "03");
    EXPECT_EQ(f.name, "PIX");
}
