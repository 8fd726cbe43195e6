// The client file and professionals windows, offscreen, driven by keys as the user does.
#include "clients/UnitCliente.h"
#include "clients/UnitVendedor.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

void typeAndEnter(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

std::string stored(const QString& sql)
{
    return ScalarSql(sql).toString().toStdString();
}

class RegistryWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"CLIENTES", "VENDEDOR"});
        Session() = SalonSession{};
        Session().CurrentUserName = "GERENTE";
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE) VALUES (GEN_ID(CLIENTES, 1), 3, 'BEATRIZ LIMA', 'SAO PAULO')");
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE) VALUES (GEN_ID(CLIENTES, 1), 7, 'ANA SOUZA', 'CAMPINAS')");
    }
    void TearDown() override
    {
        Tabela->closeAll();
        Session() = SalonSession{};
    }
};

}

TEST_F(RegistryWindowsTest, ClientFileFindsCreatesAndSavesAClient)
{
    ScopedMessageAnswerer answers({"S"});
    TFormCliente w;
    wintest::showActive(&w);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Cliente");
    EXPECT_EQ(w.caption(), "CADASTRO DE CLIENTES");
    EXPECT_EQ(w.Edit1->text(), "3");
    EXPECT_EQ(w.DBEdits[0]->text(), "BEATRIZ LIMA");

    // A code on file.
    typeAndEnter(w.Edit1, "7");
    EXPECT_EQ(w.Edit1->text(), "000007");
    EXPECT_EQ(w.DBEdits[0]->text(), "ANA SOUZA");
    EXPECT_EQ(w.DBEdits[2]->text(), "CAMPINAS");
    EXPECT_TRUE(w.DBEdits[0]->hasFocus());
    EXPECT_TRUE(answers.calls().isEmpty());

    // "Novo", then the code left with Enter: created after the question.
    QTest::mouseClick(w.SpeedButtonColor11, Qt::LeftButton);
    EXPECT_EQ(w.Edit1->text(), "000008");
    EXPECT_TRUE(w.Edit1->hasFocus());
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].text, "Cliente Nao Cadastrado");
    EXPECT_EQ(answers.calls()[0].mode, "2");
    EXPECT_EQ(w.Edit1->text(), "000008");
    EXPECT_TRUE(w.DBEdits[0]->hasFocus());
    EXPECT_EQ(w.DBMemo1->toPlainText().split('\n'), clientfile::TemplateLines());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 8"), "1");

    // The fields in their Enter order, typed as the user does.
    const QStringList typed = {"carla dias", "rua a, 1", "campinas", "sp", "13000-000", "123", "456",
                               "3232-1000", "99999-0000", "", "5", "32"};
    for (int i = 0; i < typed.size(); ++i) {
        QLineEdit* f = w.DBEdits[i];
        EXPECT_TRUE(f->hasFocus()) << i;
        QTest::keyClicks(f, typed[i]);
        QTest::keyClick(f, Qt::Key_Return);
    }
    // Day 32: the day message, and "00".
    ASSERT_EQ(answers.calls().size(), 2);
    EXPECT_EQ(answers.calls()[1].text, clientfile::kMsgDayTooLarge);
    EXPECT_EQ(answers.calls()[1].mode, "1");
    EXPECT_EQ(w.DBEdits[11]->text(), "00");
    EXPECT_TRUE(w.DBEdits[12]->hasFocus());
    QTest::keyClicks(w.DBEdits[12], "7");
    QTest::keyClick(w.DBEdits[12], Qt::Key_Return);
    EXPECT_EQ(w.DBEdits[12]->text(), "07");
    QTest::keyClicks(w.DBEdits[13], "Carla@Salao.com");
    EXPECT_EQ(w.DBEdits[13]->text(), "carla@salao.com");
    // Enter in the e-mail confirms.
    QTest::keyClick(w.DBEdits[13], Qt::Key_Return);
    EXPECT_EQ(stored("SELECT NOME || '|' || ENDERECO || '|' || CIDADE || '|' || ESTADO || '|' || CEP || '|' || CNPJ "
                     "|| '|' || ESTADUAL || '|' || FAX || '|' || DEPEN1 || '|' || COALESCE(DEPEN2, 'null') || '|' || "
                     "VEDEDOR || '|' || DEPEN3 || '|' || DEPEN4 || '|' || EMAIL || '|' || OPERADOR "
                     "FROM CLIENTES WHERE CODIGO = 8"),
              "CARLA DIAS|RUA A, 1|CAMPINAS|SP|13000-000|123|456|3232-1000|99999-0000|null|5|00|07|carla@salao.com|GERENTE");
    EXPECT_EQ(w.DBEdits[14]->text(), "GERENTE");
    EXPECT_EQ(answers.calls().size(), 2);

    // A code not on file answered "Não": nothing written, the field emptied.
    answers.clear();
    SetMessageAnswerer([](const MessageCall&) { return QString("N"); });
    typeAndEnter(w.Edit1, "40");
    SetMessageAnswerer({});
    EXPECT_EQ(w.Edit1->text(), "");
    EXPECT_TRUE(w.Edit1->hasFocus());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTES"), "3");
    EXPECT_EQ(w.DBEdits[0]->text(), "CARLA DIAS");
}

TEST_F(RegistryWindowsTest, ClientFileReportsAFailedSaveAndClosesOnAnEmptyCode)
{
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    TFormCliente w;
    wintest::showActive(&w);
    typeAndEnter(w.Edit1, "7");
    // Another workstation deleted the client meanwhile.
    ExecSql("DELETE FROM CLIENTES WHERE CODIGO = 7");
    QTest::keyClicks(w.DBEdits[0], " X");
    QTest::mouseClick(w.SpeedButtonColor14, Qt::LeftButton);
    ASSERT_EQ(answers.texts(), QStringList({"Este registro foi excluído em outra estação; nada foi gravado."}));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTES"), "1");
    EXPECT_EQ(w.DBEdits[0]->text(), "BEATRIZ LIMA");

    // Deleting after the question.
    answers.clear();
    QTest::mouseClick(w.SpeedButtonColor12, Qt::LeftButton);
    EXPECT_EQ(answers.texts(), QStringList({"Deseja Excluir Este Registro ?"}));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTES"), "0");
    EXPECT_EQ(w.Edit1->text(), "");
    EXPECT_EQ(w.DBEdits[0]->text(), "");

    // Leaving the code field empty is the way out.
    typeAndEnter(w.Edit1, "");
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(Tabela->TabCliente.isOpen());
}

TEST_F(RegistryWindowsTest, ClientFileConfirmedWithTheMouseKeepsTheBirthMonthInTwoDigits)
{
    ScopedMessageAnswerer answers;
    TFormCliente w;
    wintest::showActive(&w);
    typeAndEnter(w.Edit1, "7");
    w.DBEdits[12]->setFocus();
    QTest::keyClicks(w.DBEdits[12], "3");
    // The button takes no focus: the month field is never left.
    QTest::mouseClick(w.SpeedButtonColor14, Qt::LeftButton);
    EXPECT_EQ(stored("SELECT DEPEN4 FROM CLIENTES WHERE CODIGO = 7"), "03");
    EXPECT_EQ(w.DBEdits[12]->text(), "03");
    EXPECT_TRUE(answers.calls().isEmpty());

    // Destroyed while the month still has the focus and a new text: its check must not run
    // on a window half destroyed.
    QTest::keyClick(w.DBEdits[12], Qt::Key_Backspace);
    QTest::keyClicks(w.DBEdits[12], "4");
}

TEST_F(RegistryWindowsTest, ProfessionalsCreatedFromAnEmptyTableAndHandedBackOnClosing)
{
    ScopedMessageAnswerer answers({"S"});
    TFormVendedor w;
    wintest::showActive(&w);
    EXPECT_EQ(w.windowTitle(), ".: Cadastro de atendentes/profissionais :.");
    EXPECT_EQ(w.caption(), "Cadastro de Atendentes");
    EXPECT_EQ(w.Edit1->text(), "");

    QTest::mouseClick(w.SpeedButtonColor11, Qt::LeftButton);
    EXPECT_EQ(w.Edit1->text(), "000001");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(answers.texts(), QStringList({"Não cadastrado - Deseja cadastrar ?"}));
    EXPECT_TRUE(w.DBEdits[0]->hasFocus());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM VENDEDOR WHERE CODIGO = 1"), "1");

    const QStringList typed = {"bia", "rua b", "campinas", "sp", "13000", "111", "222", "3232", "01/03/26", "1500.5"};
    for (int i = 0; i < typed.size(); ++i) {
        EXPECT_TRUE(w.DBEdits[i]->hasFocus()) << i;
        QTest::keyClicks(w.DBEdits[i], typed[i]);
        QTest::keyClick(w.DBEdits[i], Qt::Key_Return);
    }
    EXPECT_EQ(w.DBEdits[9]->text(), "1500,5");
    EXPECT_TRUE(w.DBMemo1->hasFocus());
    QTest::keyClicks(w.DBMemo1, "SECADOR");
    QTest::keyClick(w.DBMemo1, Qt::Key_Return);
    EXPECT_TRUE(w.DBEdits[10]->hasFocus());
    QTest::keyClicks(w.DBEdits[10], "80.25");
    QTest::keyClick(w.DBEdits[10], Qt::Key_Return);  // presses "Confirme "
    EXPECT_TRUE(w.Edit1->hasFocus());
    EXPECT_EQ(stored("SELECT NOME || '|' || ENDERECO || '|' || CIDADE || '|' || ESTADO || '|' || CEP || '|' || CNPJ || "
                     "'|' || ESTADUAL || '|' || FONE || '|' || ADMISSAO || '|' || SALARIO || '|' || MATERIAIS || '|' "
                     "|| ALUGUEL FROM VENDEDOR WHERE CODIGO = 1"),
              "BIA|RUA B|CAMPINAS|SP|13000|111|222|3232|2026-03-01|1500.500000000000|SECADOR|80.25000000000000");
    EXPECT_EQ(answers.calls().size(), 1);

    // A date that does not read is said and the stored one shown again.
    w.DBEdits[8]->setFocus();
    w.DBEdits[8]->selectAll();
    QTest::keyClicks(w.DBEdits[8], "99/99/99");
    w.Edit1->setFocus();
    EXPECT_EQ(answers.calls().size(), 2);
    EXPECT_EQ(w.DBEdits[8]->text(), "01/03/26");

    // "Não" to a new code keeps the typed code and creates nothing.
    answers.clear();
    SetMessageAnswerer([](const MessageCall&) { return QString("N"); });
    typeAndEnter(w.Edit1, "4");
    SetMessageAnswerer({});
    EXPECT_EQ(w.Edit1->text(), "4");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM VENDEDOR"), "1");

    Session().SelectedCode.clear();
    w.close();
    EXPECT_EQ(Session().SelectedCode, "1");
    EXPECT_FALSE(Tabela->TabVendedor.isOpen());
}

TEST_F(RegistryWindowsTest, ProfessionalsWindowClosesWhenTheCodeFieldIsLeftEmpty)
{
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR, 1), 2, 'BIA')");
    TFormVendedor w;
    wintest::showActive(&w);
    EXPECT_EQ(w.Edit1->text(), "000002");
    EXPECT_EQ(w.DBEdits[0]->text(), "BIA");
    typeAndEnter(w.Edit1, "");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Session().SelectedCode, "2");
}

