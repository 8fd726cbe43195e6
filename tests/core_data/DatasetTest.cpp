/*
 * Exercises the Dataset layer reached through the shared Tabela object and the named queries of
 * LOGON against a real test database. The fixture closes every dataset and empties the tables the
 * tests touch before each test, and closes them again after, so each test starts from closed
 * datasets and empty tables. The tests cover ids drawn from generators, posts and deletes written
 * at once, giving up on a row another connection holds, bound filter and locate values, computed
 * display fields, lookups that must not move other datasets, and all-or-nothing transactions.
 */
#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing first keeps a dataset from an earlier test showing rows that the clear below
        // removes.
        Tabela->closeAll();
        testdb::ClearTables({"CLIENTES", "CABMESA", "MESA", "VENDEDOR", "PRODUTOS", "SERVICO", "TIPOS"});
    }
    void TearDown() override { Tabela->closeAll(); }

    // Inserts and posts one client; later tests call setField and post right after it to change
    // that same row.
    void addClient(int code, const QString& name)
    {
        Dataset& c = Tabela->TabCliente;
        c.insert();
        c.setField("CODIGO", code);
        c.setField("NOME", name);
        c.post();
    }
};
}

TEST_F(DatasetTest, InsertTakesIdsFromTheGeneratorAndACancelLeavesAGap)
{
    Dataset& c = Tabela->TabCliente;
    c.open();
    c.insert();
    // The ID is filled at insert time, before any post, so it can be read straight away.
    const int first = c.asInt("ID");
    c.setField("NOME", "ANA");
    c.post();
    c.insert();
    const int cancelled = c.asInt("ID");
    c.cancel();
    c.insert();
    const int third = c.asInt("ID");
    c.post();
    // A cancelled insert still used up its generator value: if first is 5, the cancelled row took
    // 6 and the third takes 7, leaving a gap at 6.
    EXPECT_EQ(cancelled, first + 1);
    EXPECT_EQ(third, first + 2);
    // Two rows, not three: the cancel wrote nothing.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CLIENTES").toInt(), 2);
    // Cheques number through the second one-row table.
    Dataset& ch = Tabela->TabCheques;
    ch.open();
    ch.insert();
    EXPECT_GT(ch.asInt("ID"), 0);
    // Cancelled so no cheque row is left behind.
    ch.cancel();
}

TEST_F(DatasetTest, PostsAndDeletesAreWrittenAtOnce)
{
    addClient(10, "JOÃO");
    EXPECT_EQ(ScalarSql("SELECT NOME FROM CLIENTES WHERE CODIGO = 10").toString(), "JOÃO");
    Dataset& c = Tabela->TabCliente;
    // The apostrophe checks that the new name reaches the table as written.
    c.setField("NOME", "MARIA D'ÁVILA");
    c.post();
    EXPECT_EQ(ScalarSql("SELECT NOME FROM CLIENTES WHERE CODIGO = 10").toString(), "MARIA D'ÁVILA");
    c.remove();
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
    // The only row was removed, so the dataset is left empty.
    EXPECT_TRUE(c.isEmpty());
}

// A client's row is also written by every close of their comanda: a post or delete that meets
// it held by another workstation gives up in time, writes nothing, and goes through once the
// row is free.
TEST_F(DatasetTest, APostOrDeleteOnAHeldRowGivesUpInTimeAndWritesNothing)
{
    addClient(10, "JOÃO");
    Dataset& c = Tabela->TabCliente;
    const QString name = "SELECT NOME FROM CLIENTES WHERE CODIGO = 10";
    {
        // A second connection keeps this row locked while the block runs; the update leaves the
        // row's values as they are.
        testdb::HeldRow held(testdb::DatabasePath(), "UPDATE CLIENTES SET ULTFATURA = ULTFATURA WHERE CODIGO = 10",
                             20000);
        ASSERT_TRUE(held.held());
        c.setField("NOME", "MARIA");
        // The post must fail within the allowed time with the shared held-row message.
        testdb::ExpectGivenUpInTime([&] { c.post(); }, Dataset::heldRowText());
        EXPECT_EQ(ScalarSql(name).toString(), "JOÃO");
        // Cancelling drops the pending name, so the delete below is tried on the unchanged row.
        c.cancel();
        testdb::ExpectGivenUpInTime([&] { c.remove(); }, Dataset::heldRowText());
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CLIENTES").toInt(), 1);
        // The failed delete leaves the row in the dataset as well as in the table.
        EXPECT_EQ(c.recordCount(), 1);
    }
    EXPECT_EQ(Dataset::heldRowText(), "Outra estação está gravando este registro; nada foi gravado. Tente de novo em "
                                      "instantes.");
    // The held row was released when the block ended, so the same edit and delete now go through.
    c.edit();
    c.setField("NOME", "MARIA");
    c.post();
    EXPECT_EQ(ScalarSql(name).toString(), "MARIA");
    c.remove();
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
}

TEST_F(DatasetTest, FilterAndLocateBindTheirValues)
{
    addClient(1, "ANA");
    addClient(2, "O'BRIEN");
    addClient(3, "BEATRIZ");
    Dataset& c = Tabela->TabCliente;
    c.close();
    // The value is bound, so the quote in O'BRIEN is matched literally.
    c.setFilter("NOME", "O'BRIEN");
    c.open();
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.asInt("CODIGO"), 2);
    c.close();
    // Text shaped like a condition is only a value here and matches no name.
    c.setFilter("NOME", "X' OR '1'='1");
    c.open();
    EXPECT_EQ(c.recordCount(), 0);
    c.close();
    // Only a plain column name may stand before the bound value.
    EXPECT_THROW(c.setFilter("NOME = NOME OR 1", "x"), DatabaseError);
    c.clearFilter();
    c.open();
    EXPECT_EQ(c.recordCount(), 3);
    // After clearFilter all three rows are back, and locate moves to the match.
    EXPECT_TRUE(c.locate("CODIGO", 3));
    EXPECT_EQ(c.text("NOME"), "BEATRIZ");
    EXPECT_FALSE(c.locate("CODIGO", 99));
    // A row written by another workstation after the open is still found.
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), 7, 'OUTRO')");
    // Locate finds a row inserted through SQL after the dataset was opened.
    EXPECT_TRUE(c.locate("CODIGO", 7));
    EXPECT_EQ(c.text("NOME"), "OUTRO");
}

TEST_F(DatasetTest, DisplayFields)
{
    ExecSql("INSERT INTO MESA (ID, CODIGO, QUANT, VALOR, MESA, NOMEP) VALUES (1, 'A1', 2, 12.5, 5, 'CORTE')");
    Dataset& m = Tabela->TabMesa;
    m.open();
    // The code is padded: "A1" and 12 spaces fill 14 characters, then a space and the name.
    EXPECT_EQ(m.text("CODIGONOME"), "A1" + QString(12, ' ') + " CORTE");
    // tot is QUANT times VALOR: 2 × 12.5 = 25, shown with a decimal comma and two places.
    EXPECT_DOUBLE_EQ(m.asDouble("tot"), 25.0);
    EXPECT_EQ(m.displayText(0, "tot"), "25,00");
    // A line whose total is beyond the range shows the mark, not the mask's 0,00, and stands
    // right in the grid like the other totals.
    ExecSql("INSERT INTO MESA (ID, CODIGO, QUANT, VALOR, MESA, NOMEP) VALUES (2, 'A2', 1, 1e15, 5, 'ESCOVA')");
    m.close();
    m.open();
    ASSERT_EQ(m.recordCount(), 2);
    // Row order is not fixed, so the row holding A2 is found by its code.
    const int big = m.value(0, "CODIGO").toString() == "A2" ? 0 : 1;
    EXPECT_EQ(m.displayText(big, "tot"), "fora do limite");
    EXPECT_EQ(m.displayText(1 - big, "tot"), "25,00");
    {
        // The model maps tot to its first column.
        DatasetModel model(m, {{"tot", "TOTAL"}});
        EXPECT_EQ(model.data(model.index(big, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }
    // Removes the out-of-range line and reopens so only the first line is left.
    ExecSql("DELETE FROM MESA WHERE ID = 2");
    m.close();
    m.open();

    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CLASSE) VALUES (1, 'P1', 'XAMPU', 12.5, 3)");
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 3, 'CABELO')");
    Dataset& p = Tabela->TabProd;
    p.open();
    EXPECT_EQ(p.text("Valor2"), "12,50");
    // NomeCustos: the product's CLASSE 3 is looked up as TIPOS.CODIGO 3.
    EXPECT_EQ(p.text("NomeCusto"), "CABELO");

    ExecSql("INSERT INTO SERVICO (ID, TIPO) VALUES (1, 7)");
    ExecSql("INSERT INTO SERVICO (ID, TIPO) VALUES (2, 1)");
    Dataset& s = Tabela->TabServico;
    s.open();
    // TIPO 7 is expected to read NAO and TIPO 1 SIM.
    EXPECT_EQ(s.value(0, "LIBERADO").toString() + s.value(1, "LIBERADO").toString(), "NAOSIM");
}

TEST_F(DatasetTest, ComandaClientNameNeverMovesTheClientDataset)
{
    addClient(1, "ANA");
    addClient(2, "BIA");
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (1, 4, 'CARLA')");
    ExecSql("INSERT INTO CABMESA (ID, MESA, CLIENTE, VENDEDOR, STATUS) VALUES (1, 1, 2, 4, 0)");
    ExecSql("INSERT INTO CABMESA (ID, MESA, CLIENTE, VENDEDOR, STATUS) VALUES (2, 2, NULL, 4, 1)");
    ExecSql("INSERT INTO CABMESA (ID, MESA, CLIENTE, VENDEDOR, STATUS) VALUES (3, 3, 77, 4, 2)");
    Dataset& c = Tabela->TabCliente;
    // Puts the client dataset on ANA so any move made by the comanda lookups would show.
    c.first();
    ASSERT_EQ(c.text("NOME"), "ANA");
    Dataset& cab = Tabela->TabCabMesa;
    cab.open();
    EXPECT_EQ(cab.value(0, "NomeCliente").toString(), "BIA");
    // Both a null client and a code with no client (77) read as Nao Declarado.
    EXPECT_EQ(cab.value(1, "NomeCliente").toString(), "Nao Declarado");
    EXPECT_EQ(cab.value(2, "NomeCliente").toString(), "Nao Declarado");
    EXPECT_EQ(cab.value(0, "Estado").toString(), "Aberta");
    // STATUS 0 reads Aberta; 1 and 2 read Fechada.
    EXPECT_EQ(cab.value(1, "Estado").toString(), "Fechada");
    EXPECT_EQ(cab.value(2, "Estado").toString(), "Fechada");
    EXPECT_EQ(cab.value(0, "Nome").toString(), "CARLA");
    EXPECT_EQ(c.text("NOME"), "ANA");
}

TEST_F(DatasetTest, TransactionIsAllOrNothing)
{
    try {
        Transaction tx;
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), 1, 'A')");
        ExecSql("INSERT INTO NO_SUCH_TABLE VALUES (1)");
        tx.commit();
        // Reached only if the bad insert did not throw.
        FAIL() << "the bad statement must throw";
    } catch (const DatabaseError&) {
    }
    // The transaction was destroyed without a commit, so the first insert is gone too.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);

    // Both inserts are committed together.
    RunInTransaction([] {
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), 1, 'A')");
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), 2, 'B')");
    });
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM CLIENTES").toInt(), 2);
}

TEST(RunNamedQuery, NamesAndModes)
{
    // Names resolve whatever their case; anything unknown, including the empty name, falls back to
    // Atualiza.
    EXPECT_EQ(TLOGON::ResolveQueryName("empresa"), "Empresa");
    EXPECT_EQ(TLOGON::ResolveQueryName("HiStOrIcO"), "Historico");
    EXPECT_EQ(TLOGON::ResolveQueryName("despesas"), "Despesas");
    EXPECT_EQ(TLOGON::ResolveQueryName("nothing"), "Atualiza");
    EXPECT_EQ(TLOGON::ResolveQueryName(""), "Atualiza");
    EXPECT_EQ(TLOGON::ResolveQueryName("pesquisa2"), "Atualiza"); // has no name

    QSqlQuery& q = LOGON->RunNamedQuery("empresa", "select * from empresa", "open");
    // In open mode the query comes back positioned on its first row.
    ASSERT_TRUE(q.isValid());
    // The name given is looked up whatever its case, and the same query object is returned.
    EXPECT_EQ(&q, &LOGON->Query("EMPRESA"));
    // Modes are matched whatever their case; the ? takes the bound 1.
    EXPECT_EQ(LOGON->RunNamedQuery("Pesquisa", "select count(*) from formapaga where cd = ?", "OPEN", {1})
                  .value(0)
                  .toInt(),
              1);

    // An unknown name runs on Atualiza; exec mode writes at once.
    QSqlQuery& a = LOGON->RunNamedQuery("whatever", "update empresa set venda = ?", "Exec", {5});
    EXPECT_EQ(&a, &LOGON->Query("Atualiza"));
    EXPECT_EQ(ScalarSql("SELECT VENDA FROM EMPRESA").toInt(), 5);

    // Any other mode only keeps the text.
    QSqlQuery& c = LOGON->RunNamedQuery("clientes", "select * from clientes", "other");
    EXPECT_FALSE(c.isActive());
    EXPECT_EQ(LOGON->QueryText("CLIENTES"), "select * from clientes");
    // A failing statement throws instead of returning an inactive query.
    EXPECT_THROW(LOGON->RunNamedQuery("atualiza", "select * from no_such_table", "open"), DatabaseError);
}
