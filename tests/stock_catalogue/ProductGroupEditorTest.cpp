#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/uMensagem.h"
#include "stock/ProductGroupEditor.h"
#include "stock/UnitTipos.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace groups;
using testdb::RowList;
using testdb::RowStrings;

namespace {

void addGroup(int code, const QString& name)
{
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)", {NextGeneratorId("TIPOS"), code, name});
}

class GroupEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"TIPOS"});
        addGroup(7, "UNHAS");
        addGroup(1, "CABELO");
        addGroup(2, "MAQUIAGEM");
    }
    void TearDown() override { editor.close(); }
    GroupEditor editor{Tabela->TabTipos};
};

}

TEST_F(GroupEditorTest, OpensOnTheLowestCodeAndNewProposesTheHighestPlusOne)
{
    Fields f = editor.open();
    EXPECT_EQ(f.code, "000001");
    EXPECT_EQ(f.name, "CABELO");
    f = editor.proposeNew();
    EXPECT_EQ(f.code, "000008");
    EXPECT_TRUE(f.name.isEmpty());

    testdb::ClearTables({"TIPOS"});
    EXPECT_EQ(editor.proposeNew().code, "000001");
}

TEST_F(GroupEditorTest, ConfirmRenamesTheGroupOfTheCodeOrInsertsANewOne)
{
    editor.open();
    const struct { const char* code; const char* name; bool saved; const char* shown; } cases[] = {
        {"000002", "maquiagem e pele", true, "000002"}, // leading zeros find group 2
        {"12345", "estetica", true, "12345"},
        {"doze", "x", false, "0"},
        {"0", "x", false, "0"},
    };
    for (const auto& c : cases) {
        const SaveResult r = editor.save(c.code, c.name);
        EXPECT_EQ(r.saved, c.saved) << c.code;
        EXPECT_EQ(r.code, c.shown) << c.code;
    }
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO"),
              RowList({"1|CABELO", "2|MAQUIAGEM E PELE", "7|UNHAS", "12345|ESTETICA"}));
}

TEST_F(GroupEditorTest, NewGroupNeverRenamesOneAnotherWorkstationCreatedMeanwhile)
{
    editor.open();
    ASSERT_EQ(editor.proposeNew().code, "000008");
    addGroup(8, "CILIOS"); // another workstation, meanwhile
    const SaveResult r = editor.save("000008", "depilacao");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.code, "000009");
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME FROM TIPOS WHERE CODIGO >= 8 ORDER BY CODIGO"),
              RowList({"8|CILIOS", "9|DEPILACAO"}));
}

TEST_F(GroupEditorTest, DeleteAfterNewTakesTheLastGroupAndProductsKeepTheirGroup)
{
    testdb::ClearTables({"PRODUTOS"});
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE) VALUES (1, '1', 'ESMALTE', 7)");
    editor.open();
    editor.proposeNew();
    editor.removeCurrent();
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM TIPOS ORDER BY CODIGO"), RowList({"1", "2"}));
    EXPECT_EQ(RowStrings("SELECT CLASSE FROM PRODUTOS"), RowList({"7"}));
}

TEST_F(GroupEditorTest, WindowEnterGoesFromCodeToNameAndConfirms)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TFormTipos w;
    wintest::showActive(&w);
    auto* code = wintest::child<QLineEdit>(&w, "Edit1");
    auto* name = wintest::child<QLineEdit>(&w, "Edit2");
    EXPECT_EQ(code->text(), "000001");
    wintest::click(&w, "SpeedButtonColor11");
    EXPECT_EQ(code->text(), "000008");
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "cilios");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(RowStrings("SELECT NOME FROM TIPOS WHERE CODIGO = 8"), RowList({"CILIOS"}));
    EXPECT_TRUE(answers.texts().isEmpty());
}
