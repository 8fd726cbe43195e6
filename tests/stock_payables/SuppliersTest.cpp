// The supplier file: navigation by code, creation after the question, "Novo", save and delete,
// through its logic and through the window.
#include "core/ui/uMensagem.h"
#include "stock/Suppliers.h"
#include "stock/Unitforne.h"
#include "support/WindowTestSupport.h"
#include "tests/stock_payables/PayablesFixture.h"

#include <QLineEdit>

using namespace paytest;
using namespace wintest;

namespace {

class SuppliersTest : public PayablesFixture {
protected:
    void SetUp() override
    {
        PayablesFixture::SetUp();
        testdb::ClearTables({"FORNECEDOR"});
        for (int code : {1, 2, 7})
            addSupplier(code, QString("FORNECEDOR %1").arg(code));
    }
    void TearDown() override
    {
        file.close();
        PayablesFixture::TearDown();
    }
    static int count() { return ScalarSql("SELECT COUNT(*) FROM FORNECEDOR").toInt(); }

    suppliers::SupplierFile file{Tabela->TabForne};
};

registry::Question answer(bool yes, int* asked)
{
    return [yes, asked] {
        ++*asked;
        return yes;
    };
}

}  // namespace

TEST_F(SuppliersTest, TheCodeFieldFindsCreatesOrRefuses)
{
    EXPECT_EQ(file.open(), "000001");
    EXPECT_EQ(file.currentValues().first(), "FORNECEDOR 1");
    int asked = 0;

    struct Case {
        QString typed;
        bool answer;
        QString codeText;
        suppliers::Focus focus;
        bool message;
        int asked, suppliers;
    };
    const std::vector<Case> cases = {
        {"2", false, "000002", suppliers::Focus::Name, false, 0, 3},    // on file
        {"3", false, "", suppliers::Focus::Code, false, 1, 3},          // "Não": nothing written
        {"0", true, "0", suppliers::Focus::Code, false, 0, 3},
        {"abc", true, "0", suppliers::Focus::Code, false, 0, 3},
        {"12,5", true, "12,5", suppliers::Focus::Code, true, 0, 3},     // refused with a message
        {" 9 ", true, "000009", suppliers::Focus::Name, false, 1, 4},   // "S": written at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        asked = 0;
        const suppliers::CodeStep step = file.leaveCode(c.typed, answer(c.answer, &asked));
        EXPECT_EQ(step.codeText, c.codeText);
        EXPECT_EQ(step.focus, c.focus);
        EXPECT_EQ(!step.message.isEmpty(), c.message) << step.message.toStdString();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(count(), c.suppliers);
    }
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGO = 9 AND ID IS NOT NULL").toInt(), 1);
    EXPECT_EQ(file.currentValues().first(), "");
}

TEST_F(SuppliersTest, NovoProposesTheNextCodeAndConfirmeSavesTheTypedFields)
{
    file.open();
    EXPECT_EQ(file.proposeNew(), "000008");
    EXPECT_EQ(count(), 3);

    int asked = 0;
    file.leaveCode("2", answer(true, &asked));
    QStringList values = file.currentValues();
    values[2] = "campinas";
    values[3] = "sp";
    EXPECT_TRUE(file.confirm(values).ok);
    EXPECT_EQ(testdb::RowStrings("SELECT CODIGO, NOME, CIDADE, ESTADO, ENDERECO, OPERADOR FROM FORNECEDOR WHERE "
                                 "CODIGO = 2"),
              testdb::RowList({"2|FORNECEDOR 2|CAMPINAS|SP|null|null"}));

    // Deleting the last supplier leaves the code field on the row that became current.
    file.leaveCode("7", answer(true, &asked));
    EXPECT_EQ(file.removeCurrent(answer(false, &asked)).codeText, "000007");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(file.removeCurrent(answer(true, &asked)).codeText, "000002");
    EXPECT_EQ(count(), 2);

    testdb::ClearTables({"FORNECEDOR"});
    EXPECT_EQ(file.open(), "");
    EXPECT_EQ(file.proposeNew(), "000001");
}

TEST_F(SuppliersTest, TheWindowCreatesASupplierTheMomentTheAnswerIsSim)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    {
        TFormForne w;
        showActive(&w);
        auto* code = child<QLineEdit>(&w, "Edit1");
        auto* name = child<QLineEdit>(&w, "DBEdit1");
        EXPECT_EQ(code->text(), "000001");
        EXPECT_EQ(name->text(), "FORNECEDOR 1");

        // Typing 2 shows supplier 2; a changed city is saved by "Confirme ".
        code->setText("2");
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(code->text(), "000002");
        EXPECT_EQ(name->text(), "FORNECEDOR 2");
        EXPECT_TRUE(name->hasFocus());
        child<QLineEdit>(&w, "DBEdit3")->setText("Jundiai");
        click(&w, "SpeedButtonColor14");
        EXPECT_EQ(ScalarSql("SELECT CIDADE FROM FORNECEDOR WHERE CODIGO = 2").toString(), "JUNDIAI");
        EXPECT_TRUE(answers.calls().isEmpty());

        // "Novo" proposes 000008; leaving the field and answering "S" creates it at once.
        click(&w, "SpeedButtonColor11");
        EXPECT_EQ(code->text(), "000008");
        EXPECT_TRUE(code->hasFocus());
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(answers.texts(), QStringList({suppliers::kMsgNotOnFile}));
        EXPECT_EQ(code->text(), "000008");
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(name->text(), "");
        QTest::keyClicks(name, "nova distribuidora");
        // The last field's Enter confirms.
        QTest::keyClick(child<QLineEdit>(&w, "DBEdit9"), Qt::Key_Return);
        EXPECT_EQ(ScalarSql("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 8").toString(), "NOVA DISTRIBUIDORA");

        click(&w, "SpeedButtonColor11");
        QTest::keyClick(code, Qt::Key_Return);
    }
    // Closed before "Confirme ": supplier 9 stays on file.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGO = 9").toInt(), 1);
}
