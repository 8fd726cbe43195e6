// The server goes away while the program runs: a Firebird server of the test's own is killed
// under the program's connection and started again. While it is down the user is told so in
// Portuguese and nothing is half written; once it is back, the next action of the same
// program run works, without restarting anything.
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "core/ui/uMensagem.h"
#include "stock/UnitMovEst.h"
#include "support/PrivateServer.h"
#include "support/WindowTestSupport.h"

#include <QLineEdit>
#include <QThread>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

class ServerLoss : public PrivateServerTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(serveProgram("private-server", "server-loss.fdb"));
        ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 3, 'DISTRIBUIDORA')");
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, VALOR, FORNECEDOR, UNIDADE) "
                "VALUES (GEN_ID(PRODUTOS,1), 'A1', 'ESMALTE', 5, 9.5, 3, 'UN')");
    }
    // Starts the killed server again and waits the second the program leaves between two
    // tries to connect.
    void bringBack()
    {
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        QThread::msleep(1100);
    }

    static double stock() { return ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'A1'").toDouble(); }
    static int movements() { return ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(); }

    static void type(QWidget* w, const char* name, const QString& text)
    {
        auto* e = child<QLineEdit>(w, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // An entry of 10 units of A1 typed into "Movimenta Estoque", up to its confirm button.
    static void typeEntry(QWidget* w)
    {
        type(w, "Edit1", "A1");
        type(w, "MaskEdit1", "100326");
        type(w, "Edit2", "COMPRA");
        type(w, "Edit3", "1");
        type(w, "Edit4", "10");
        type(w, "Edit5", "9,50");
    }
};

TEST_F(ServerLoss, TheUserIsToldInPortugueseAndTheNextActionWorksOnceTheServerIsBack)
{
    TFormMovEst f;
    showActive(&f);
    {
        ScopedMessageAnswerer answers;
        typeEntry(&f);
        ASSERT_TRUE(answers.calls().isEmpty()) << answers.texts().join('\n').toStdString();

        server->kill();
        click(&f, "SpeedButtonColor14");
        ASSERT_FALSE(answers.calls().isEmpty());
        for (const MessageCall& c : answers.calls()) {
            EXPECT_TRUE(c.text.contains("O servidor do banco de dados não responde")) << c.text.toStdString();
            EXPECT_FALSE(c.text.contains("connection", Qt::CaseInsensitive)) << c.text.toStdString();
            EXPECT_FALSE(c.text.contains("network", Qt::CaseInsensitive)) << c.text.toStdString();
        }

        // Still down: a second try says the same, in the same words.
        answers.clear();
        QThread::msleep(1100);
        click(&f, "SpeedButtonColor14");
        ASSERT_FALSE(answers.calls().isEmpty());
        EXPECT_TRUE(answers.calls().last().text.contains("O servidor do banco de dados não responde"))
            << answers.calls().last().text.toStdString();
    }

    bringBack();
    {
        ScopedMessageAnswerer answers;
        typeEntry(&f);
        click(&f, "SpeedButtonColor14");
        EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join('\n').toStdString();
    }
    EXPECT_EQ(stock(), 15);
    EXPECT_EQ(movements(), 1);
    // The shared queries of the connection module work on the new connection too.
    EXPECT_EQ(LOGON->RunNamedQuery("pesquisa", "SELECT COUNT(*) FROM PRODUTOS", "open").value(0).toInt(), 1);
}

// The server is restarted while the program stands idle: the next action finds it, with no
// message, as if it had never gone.
TEST_F(ServerLoss, AServerRestartedWhileTheProgramIdlesGoesUnnoticed)
{
    TFormMovEst f;
    showActive(&f);
    ScopedMessageAnswerer answers;
    typeEntry(&f);
    click(&f, "SpeedButtonColor14");
    server->kill();
    ASSERT_TRUE(server->start()) << server->error().toStdString();
    QThread::msleep(2100); // the pause after which the connection is tried before use
    typeEntry(&f);
    click(&f, "SpeedButtonColor14");
    EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(stock(), 25);
    EXPECT_EQ(movements(), 2);
}

// The server dies between two statements of one action: the first is undone with the rest.
TEST_F(ServerLoss, AnActionCutByTheLossIsNeverHalfWritten)
{
    try {
        Transaction tx;
        ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, HISTORICO) "
                "VALUES (GEN_ID(ESTFIC,1), 'A1', CURRENT_DATE, 10, 0, 'COMPRA')");
        server->kill();
        ExecSql("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + 10 WHERE CODIGO = 'A1'");
        tx.commit();
        FAIL() << "the second statement ran without a server";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost) << e.detail().toStdString();
        EXPECT_EQ(e.text(), ServerGoneText());
    }
    bringBack();
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(stock(), 5);
}

} // namespace
