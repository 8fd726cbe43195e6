// The client file's and the professionals' rules, against the real database.
#include "clients/ClientFile.h"
#include "clients/Professionals.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

void addClient(int code, const QString& name)
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES, 1), ?, ?)", {code, name});
}

void addProfessional(int code, const QString& name)
{
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR, 1), ?, ?)", {code, name});
}

int count(const QString& table)
{
    return ScalarSql("SELECT COUNT(*) FROM " + table).toInt();
}

class ClientFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"CLIENTES", "VENDEDOR"});
    }
    void TearDown() override { Tabela->closeAll(); }
    const registry::Question yes = [] { return true; };
    const registry::Question no = [] { return false; };
};

}

TEST(ClientFileRules, DayAndMonthOfBirthAreTwoDigitsWithinTheirLimits)
{
    struct Case {
        QString typed;
        bool month;
        QString text, message;
    };
    const QString day = clientfile::kMsgDayTooLarge, month = clientfile::kMsgMonthTooLarge;
    const Case cases[] = {
        {"7", false, "07", ""},   {"31", false, "31", ""},   {"32", false, "00", day}, {"0", false, "00", ""},
        {"", false, "", ""},      {"x", false, "", ""},      {"12", true, "12", ""},   {"13", true, "00", month},
        {"7", true, "07", ""},    {" 5 ", true, "05", ""},   {"", true, "", ""},       {"1,5", true, "", ""},
    };
    for (const Case& c : cases) {
        const clientfile::BirthPart p = c.month ? clientfile::CheckBirthMonth(c.typed) : clientfile::CheckBirthDay(c.typed);
        EXPECT_EQ(p.text, c.text) << c.typed.toStdString() << (c.month ? " month" : " day");
        EXPECT_EQ(p.message, c.message) << c.typed.toStdString();
    }
    EXPECT_EQ(day, " ultrapassou a quantidade de dia em um mes.. ");
    EXPECT_EQ(month, " ultrapassou a quantidade de mes em um ano.. ");
}

TEST_F(ClientFileTest, CodeFieldOfTheClientFile)
{
    addClient(7, "ANA SOUZA");
    addClient(3, "BEATRIZ LIMA");
    clientfile::ClientFile file(Tabela->TabCliente);
    EXPECT_EQ(file.open(), "3");

    clientfile::CodeStep s = file.leaveCode("7", no);
    EXPECT_EQ(s.codeText, "000007");
    EXPECT_EQ(s.focus, clientfile::Focus::Name);
    EXPECT_EQ(Tabela->TabCliente.text("NOME"), "ANA SOUZA");

    // Not on file, "Não": the field is emptied and keeps the focus, the table stays.
    s = file.leaveCode("12", no);
    EXPECT_EQ(s.codeText, "");
    EXPECT_EQ(s.focus, clientfile::Focus::Code);
    EXPECT_FALSE(s.closeWindow);
    EXPECT_EQ(Tabela->TabCliente.text("NOME"), "ANA SOUZA");
    EXPECT_EQ(count("CLIENTES"), 2);

    // A code with decimals is refused; an empty or other text closes the window.
    s = file.leaveCode("12,5", yes);
    EXPECT_EQ(s.message, clientfile::kMsgNotWhole);
    EXPECT_EQ(s.codeText, "");
    EXPECT_FALSE(s.closeWindow);
    EXPECT_TRUE(file.leaveCode("", yes).closeWindow);
    EXPECT_TRUE(file.leaveCode("ABC", yes).closeWindow);
    EXPECT_EQ(count("CLIENTES"), 2);

    // "S": created at once with the seven lines of the preferences template.
    s = file.leaveCode("12", yes);
    EXPECT_EQ(s.codeText, "000012");
    EXPECT_EQ(s.focus, clientfile::Focus::Name);
    EXPECT_EQ(ScalarSql("SELECT MEMO FROM CLIENTES WHERE CODIGO = 12").toString(),
              "Preferencias do cliente:\r\n"
              "- Corte Cabelo       :\r\n"
              "- Depilação          :\r\n"
              "- Pe e Mão           :\r\n"
              "- Escova             :\r\n"
              "- Massagem           :\r\n"
              "...");
    Tabela->TabCliente.setField("NOME", "CAROL");
    EXPECT_TRUE(file.confirm("MARIA").ok);
    EXPECT_EQ(ScalarSql("SELECT NOME || '/' || OPERADOR FROM CLIENTES WHERE CODIGO = 12").toString(), "CAROL/MARIA");

    EXPECT_EQ(file.proposeNew(), "000013");
    EXPECT_EQ(file.afterSearch("7"), "7");
    EXPECT_EQ(Tabela->TabCliente.text("NOME"), "ANA SOUZA");

    s = file.removeCurrent(yes);
    EXPECT_EQ(s.codeText, "000012");
    EXPECT_EQ(count("CLIENTES"), 2);
}

TEST_F(ClientFileTest, ConfirmSavesTheBirthDayAndMonthAsTwoDigits)
{
    // Typed and confirmed at once, the fields were never left: "5" and "3" as typed would
    // keep the client out of the March birthday list, which selects on "03".
    addClient(4, "DORA");
    clientfile::ClientFile file(Tabela->TabCliente);
    file.open();
    Tabela->TabCliente.setField("DEPEN3", "5");
    Tabela->TabCliente.setField("DEPEN4", "3");
    registry::Result r = file.confirm("MARIA");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(ScalarSql("SELECT DEPEN3 || '/' || DEPEN4 FROM CLIENTES WHERE CODIGO = 4").toString(), "05/03");

    // Out of range: "00" with the month's message; empty stays empty.
    Tabela->TabCliente.setField("DEPEN3", QVariant());
    Tabela->TabCliente.setField("DEPEN4", "13");
    r = file.confirm("MARIA");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, clientfile::kMsgMonthTooLarge);
    EXPECT_EQ(ScalarSql("SELECT COALESCE(DEPEN3, 'null') || '/' || DEPEN4 FROM CLIENTES WHERE CODIGO = 4").toString(),
              "null/00");
}

TEST_F(ClientFileTest, NovoOnAnEmptyClientTableProposesTheFirstCode)
{
    clientfile::ClientFile file(Tabela->TabCliente);
    EXPECT_EQ(file.open(), "");
    EXPECT_EQ(file.proposeNew(), "000001");
    EXPECT_EQ(file.removeCurrent(yes).codeText, "");
}

TEST_F(ClientFileTest, CodeFieldOfTheProfessionals)
{
    professionals::Professionals prof(Tabela->TabVendedor);
    EXPECT_EQ(prof.open(), "");
    EXPECT_EQ(prof.proposeNew().codeText, "000001");

    addProfessional(2, "BIA");
    addProfessional(5, "CARLA");
    EXPECT_EQ(prof.open(), "000002");

    // On file: shown, the field keeps what was typed.
    professionals::Step s = prof.leaveCode("5", no);
    EXPECT_EQ(s.codeText, "5");
    EXPECT_EQ(s.focus, professionals::Focus::Stay);
    EXPECT_EQ(Tabela->TabVendedor.text("NOME"), "CARLA");

    // "Não": nothing created, the typed code kept.
    s = prof.leaveCode("9", no);
    EXPECT_EQ(s.codeText, "9");
    EXPECT_FALSE(s.closeWindow);
    EXPECT_EQ(count("VENDEDOR"), 2);

    // Not a whole number, empty included: the window closes.
    for (const QString& typed : {QString(""), QString("1,5"), QString("X")})
        EXPECT_TRUE(prof.leaveCode(typed, yes).closeWindow) << typed.toStdString();

    s = prof.leaveCode("9", yes);
    EXPECT_EQ(s.codeText, "9");
    EXPECT_EQ(s.focus, professionals::Focus::Name);
    EXPECT_EQ(count("VENDEDOR"), 3);
    Tabela->TabVendedor.setField("NOME", "DORA");
    Tabela->TabVendedor.setField("SALARIO", 1500.5);
    s = prof.confirm();
    EXPECT_TRUE(s.message.isEmpty());
    EXPECT_FALSE(s.codeText.has_value());
    EXPECT_EQ(s.focus, professionals::Focus::Code);
    EXPECT_EQ(ScalarSql("SELECT NOME FROM VENDEDOR WHERE CODIGO = 9").toString(), "DORA");

    // "Novo" keeps what was typed into the current professional.
    Tabela->TabVendedor.setField("CIDADE", "CAMPINAS");
    EXPECT_EQ(prof.proposeNew().codeText, "000010");
    EXPECT_EQ(ScalarSql("SELECT CIDADE FROM VENDEDOR WHERE CODIGO = 9").toString(), "CAMPINAS");

    // A search that matches nothing leaves the first professional current.
    s = prof.afterSearch("0");
    EXPECT_EQ(s.codeText, "0");
    EXPECT_EQ(Tabela->TabVendedor.text("NOME"), "BIA");
    prof.afterSearch("5");
    EXPECT_EQ(prof.close(), "5");
}
