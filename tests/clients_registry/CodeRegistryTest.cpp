// The controller of the windows navigated by their code (clients, professionals,
// suppliers), against the real database.
#include "core/data/CodeRegistry.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace registry;

namespace {

int addRow(const QString& table, int code, const QString& name)
{
    const int id = NextGeneratorId(table);
    ExecSql("INSERT INTO " + table + " (ID, CODIGO, NOME) VALUES (?, ?, ?)", {id, code, name});
    return id;
}

int rowsWithCode(const QString& table, int code)
{
    return ScalarSql("SELECT COUNT(*) FROM " + table + " WHERE CODIGO = ?", {code}).toInt();
}

// The three registries share the controller; each test runs on all of them.
struct Registry {
    Dataset* ds;
    QString table;
};

std::vector<Registry> registries()
{
    return {{&Tabela->TabCliente, "CLIENTES"}, {&Tabela->TabVendedor, "VENDEDOR"}, {&Tabela->TabForne, "FORNECEDOR"}};
}

class CodeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"CLIENTES", "VENDEDOR", "FORNECEDOR"});
    }
    void TearDown() override { Tabela->closeAll(); }
    // Codes 1, 2 and 7 on file.
    void fill(const QString& table)
    {
        addRow(table, 2, "BETA");
        addRow(table, 7, "SETE");
        addRow(table, 1, "ALFA");
    }
};

}

TEST(CodeRegistryText, TypedCodesAndTheirSixDigitForm)
{
    struct Case {
        QString typed;
        CodeKind kind;
        int code;
    };
    const Case cases[] = {
        {"7", CodeKind::Whole, 7},         {" 12 ", CodeKind::Whole, 12},   {"000007", CodeKind::Whole, 7},
        {"0", CodeKind::Whole, 0},         {"-3", CodeKind::Whole, -3},     {"12,5", CodeKind::NotWhole, 0},
        {"", CodeKind::NotANumber, 0},     {"ab", CodeKind::NotANumber, 0}, {"99999999999", CodeKind::NotWhole, 0},
    };
    for (const Case& c : cases) {
        const TypedCode t = ParseCode(c.typed);
        EXPECT_EQ(t.kind, c.kind) << c.typed.toStdString();
        EXPECT_EQ(t.code, c.code) << c.typed.toStdString();
    }
    EXPECT_EQ(FormatCode(7), "000007");
    EXPECT_EQ(FormatCode(0), "000000");
    EXPECT_EQ(FormatCode(123456), "123456");
}

TEST_F(CodeRegistryTest, OpensOnTheLowestCodeAndFindsATypedOneWithoutAsking)
{
    for (const Registry& r : registries()) {
        fill(r.table);
        CodeRegistry reg(*r.ds);
        reg.open();
        EXPECT_EQ(reg.currentCode(), 1) << r.table.toStdString();
        int asked = 0;
        const LookupResult found = reg.leaveCode(7, [&] { return ++asked, true; });
        EXPECT_EQ(found.outcome, Lookup::Found);
        EXPECT_EQ(found.code, 7);
        EXPECT_TRUE(found.message.isEmpty());
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(r.ds->text("NOME"), "SETE");
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM " + r.table).toInt(), 3);
    }
}

TEST_F(CodeRegistryTest, ACodeNotOnFileIsCreatedOnlyAfterYes)
{
    for (const Registry& r : registries()) {
        fill(r.table);
        CodeRegistry reg(*r.ds);
        reg.open();
        reg.leaveCode(2, {});
        ASSERT_EQ(reg.currentCode(), 2);

        // "Não": nothing written, the dataset stays where it was.
        int asked = 0;
        LookupResult res = reg.leaveCode(3, [&] { return ++asked, false; });
        EXPECT_EQ(res.outcome, Lookup::Declined) << r.table.toStdString();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(rowsWithCode(r.table, 3), 0);
        EXPECT_EQ(reg.currentCode(), 2);
        EXPECT_EQ(r.ds->state(), Dataset::State::Browse);

        // "S": written at once with a generator ID, the dataset on it and ready for typing.
        const int generatorBefore = ScalarSql("SELECT GEN_ID(" + r.table + ", 0) FROM GERAID").toInt();
        res = reg.leaveCode(3, [&] { return ++asked, true; });
        EXPECT_EQ(res.outcome, Lookup::Created);
        EXPECT_EQ(res.code, 3);
        EXPECT_TRUE(res.message.isEmpty());
        EXPECT_EQ(rowsWithCode(r.table, 3), 1);
        EXPECT_EQ(reg.currentCode(), 3);
        EXPECT_GT(r.ds->asInt("ID"), generatorBefore);
        EXPECT_EQ(r.ds->state(), Dataset::State::Edit);

        // The user's typing goes into the new row and "Confirme" saves it.
        r.ds->setField("NOME", "NOVO");
        EXPECT_TRUE(reg.save().ok);
        EXPECT_EQ(ScalarSql("SELECT NOME FROM " + r.table + " WHERE CODIGO = 3").toString(), "NOVO");
    }
}

TEST_F(CodeRegistryTest, ANewRowTakesTheWindowsInitialValues)
{
    CodeRegistry reg(Tabela->TabCliente);
    reg.open();
    const QString memo = "linha 1\r\nlinha 2";
    const LookupResult res = reg.leaveCode(5, [] { return true; }, {{"MEMO", memo}, {"DEPEN3", "00"}});
    ASSERT_EQ(res.outcome, Lookup::Created);
    EXPECT_EQ(ScalarSql("SELECT MEMO FROM CLIENTES WHERE CODIGO = 5").toString(), memo);
    EXPECT_EQ(Tabela->TabCliente.text("DEPEN3"), "00");
}

TEST_F(CodeRegistryTest, ACodeTakenByAnotherWorkstationMeanwhileGetsTheNextFreeOne)
{
    fill("FORNECEDOR");
    CodeRegistry reg(Tabela->TabForne);
    reg.open();
    EXPECT_EQ(reg.proposeNew(), 8);
    // Another workstation creates 8 while the question is on the screen.
    const LookupResult res = reg.leaveCode(8, [] {
        addRow("FORNECEDOR", 8, "OUTRA ESTACAO");
        return true;
    });
    EXPECT_EQ(res.outcome, Lookup::Created);
    EXPECT_EQ(res.code, 9);
    EXPECT_EQ(res.message, "Codigo 000008 ja cadastrado em outra estacao, gravado com o codigo 000009");
    EXPECT_EQ(rowsWithCode("FORNECEDOR", 8), 1);
    EXPECT_EQ(rowsWithCode("FORNECEDOR", 9), 1);
    EXPECT_EQ(reg.currentCode(), 9);
}

// A code "Novo" proposed names the window's new row: taken by another workstation before the
// field is left, the row goes to the next free code. A code typed, or the proposal once the
// field was left, keeps the rule that a code on file shows its row.
TEST_F(CodeRegistryTest, ACodeNovoProposedIsTheNewRowEvenWhenAnotherWorkstationTookIt)
{
    const auto yes = [] { return true; };
    for (const Registry& r : registries()) {
        SCOPED_TRACE(r.table.toStdString());
        fill(r.table);
        CodeRegistry reg(*r.ds);
        reg.open();
        ASSERT_EQ(reg.proposeNew(), 8);
        addRow(r.table, 8, "OUTRA ESTACAO");
        ASSERT_TRUE(reg.takeProposal("000008"));
        const LookupResult res = reg.leaveCode(8, yes, {}, true);
        EXPECT_EQ(res.outcome, Lookup::Created);
        EXPECT_EQ(res.code, 9);
        EXPECT_EQ(res.message, TakenCodeMessage("000008", "000009"));
        EXPECT_EQ(reg.currentCode(), 9);
        EXPECT_TRUE(r.ds->text("NOME").isEmpty());
        EXPECT_EQ(ScalarSql("SELECT NOME FROM " + r.table + " WHERE CODIGO = 8").toString(), "OUTRA ESTACAO");

        // Each leaving of the field asks once; a proposal typed over is no proposal.
        EXPECT_FALSE(reg.takeProposal("000008"));
        EXPECT_EQ(reg.proposeNew(), 10);
        EXPECT_FALSE(reg.takeProposal("10"));
        EXPECT_EQ(reg.proposeNew(), 10);
        reg.open();
        EXPECT_FALSE(reg.takeProposal("000010"));
        // Typed, a code on file shows its row.
        EXPECT_EQ(reg.leaveCode(8, yes).outcome, Lookup::Found);
        EXPECT_EQ(r.ds->text("NOME"), "OUTRA ESTACAO");
    }
}

TEST_F(CodeRegistryTest, NovoProposesTheHighestCodePlusOneAndDropsAPendingEdit)
{
    CodeRegistry reg(Tabela->TabVendedor);
    reg.open();
    EXPECT_FALSE(reg.hasRow());
    EXPECT_EQ(reg.proposeNew(), 1);

    fill("VENDEDOR");
    reg.open();
    Tabela->TabVendedor.setField("NOME", "NAO CONFIRMADO");
    EXPECT_EQ(reg.proposeNew(), 8);
    EXPECT_EQ(reg.currentCode(), 7);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM VENDEDOR WHERE NOME = 'NAO CONFIRMADO'").toInt(), 0);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM VENDEDOR").toInt(), 3);

    EXPECT_TRUE(reg.locateCode(2));
    EXPECT_EQ(Tabela->TabVendedor.text("NOME"), "BETA");
    EXPECT_FALSE(reg.locateCode(4));
}

TEST_F(CodeRegistryTest, SaveStampsAndPostsAndAFailedSaveIsReportedWithTheStoredRowShown)
{
    fill("CLIENTES");
    CodeRegistry reg(Tabela->TabCliente);
    reg.open();
    reg.leaveCode(2, {});
    Result r = reg.save([](Dataset& ds) { ds.setField("OPERADOR", "MARIA"); });
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(ScalarSql("SELECT OPERADOR FROM CLIENTES WHERE CODIGO = 2").toString(), "MARIA");

    // A name longer than the column: refused, said in Portuguese without the statement.
    Tabela->TabCliente.setField("NOME", QString(60, 'X'));
    r = reg.save();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Não foi possível gravar o registro.")) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains("UPDATE")) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains("CLIENTES")) << r.message.toStdString();
    EXPECT_EQ(Tabela->TabCliente.state(), Dataset::State::Browse);
    EXPECT_EQ(Tabela->TabCliente.text("NOME"), "BETA");
    EXPECT_EQ(reg.currentCode(), 2);

    // The row was deleted at another workstation: nothing is written, and it is said.
    ExecSql("DELETE FROM CLIENTES WHERE CODIGO = 2");
    Tabela->TabCliente.setField("NOME", "FANTASMA");
    r = reg.save();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Este registro foi excluído em outra estação; nada foi gravado.");
    EXPECT_EQ(rowsWithCode("CLIENTES", 2), 0);
    EXPECT_EQ(Tabela->TabCliente.recordCount(), 2);
}

TEST_F(CodeRegistryTest, DeleteAsksFirstAndAFailedDeleteIsReported)
{
    fill("FORNECEDOR");
    CodeRegistry reg(Tabela->TabForne);
    reg.open();
    reg.leaveCode(7, {});
    EXPECT_TRUE(reg.removeCurrent([] { return false; }).ok);
    EXPECT_EQ(rowsWithCode("FORNECEDOR", 7), 1);

    // Deleting the last row leaves the one before it current.
    const Result r = reg.removeCurrent([] { return true; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(rowsWithCode("FORNECEDOR", 7), 0);
    EXPECT_EQ(reg.currentCode(), 2);

    // The database refuses the deletion (here a rule of its own).
    ExecSql("CREATE EXCEPTION E_TESTE_EXCLUSAO 'exclusao recusada'");
    ExecSql("CREATE TRIGGER T_TESTE_EXCLUSAO FOR FORNECEDOR BEFORE DELETE AS BEGIN "
            "IF (OLD.CODIGO = 2) THEN EXCEPTION E_TESTE_EXCLUSAO; END");
    const Result refused = reg.removeCurrent([] { return true; });
    ExecSql("DROP TRIGGER T_TESTE_EXCLUSAO");
    ExecSql("DROP EXCEPTION E_TESTE_EXCLUSAO");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.startsWith("Não foi possível excluir o registro.\r\n")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("exclusao recusada")) << refused.message.toStdString();
    EXPECT_FALSE(refused.message.contains("DELETE")) << refused.message.toStdString();
    EXPECT_EQ(rowsWithCode("FORNECEDOR", 2), 1);
    EXPECT_EQ(reg.currentCode(), 2);
    EXPECT_EQ(Tabela->TabForne.recordCount(), 2);
}
