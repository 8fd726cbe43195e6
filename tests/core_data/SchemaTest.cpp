/*
 * Checks the schema of the supplied test database and the behaviour of UpgradeSchema on freshly
 * created extra databases. Column lists come straight from the system tables, so both the set and
 * the order of columns are compared. UseDatabase points the shared logon at an extra database and
 * restores the main test database when it goes out of scope, so the upgrade tests leave the shared
 * database alone. Each upgrade test works on its own file, created by testdb::CreateExtraDatabase.
 */
#include "core/data/DatabaseCreator.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {
// Columns of a table, in order, read from the database's system tables.
QStringList columnsOf(const QString& table, QSqlDatabase db = AppDatabase())
{
    // The table name must be given as stored, in upper case; an unknown table gives an empty list,
    // not an error.
    QStringList cols;
    // TRIM removes the padding of the fixed-length name field, so results compare with plain
    // strings; ordering by RDB$FIELD_POSITION gives declaration order.
    QSqlQuery q = ExecSql("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                          "ORDER BY RDB$FIELD_POSITION",
                          {table}, db);
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

// Reconnects the shared module to another database for the duration of a test.
struct UseDatabase {
    // EXPECT rather than ASSERT, since a constructor cannot end the test; a failed connect is
    // recorded and the test goes on.
    explicit UseDatabase(const QString& path) { EXPECT_TRUE(LOGON->ConnectTo(path).connected); }
    // Reconnects to the main test database even after a failure, so tests that follow run against
    // the shared database.
    ~UseDatabase() { LOGON->ConnectTo(testdb::DatabasePath()); }
};
}

// Every table of the supplied database, with its columns in order, after the upgrade.
TEST(Schema, TablesAndColumnsAsSpecified)
{
    // Joining with single spaces makes one string comparison check both the names and their order;
    // each added column must therefore appear in its place.
    const QMap<QString, QString> expected = {
        {"EMPRESA", "EMPRESA ENDERECO CIDADE ESTADO CNPJ IESTADUAL NUMERADOR FISCAL DATAFATURA VENDA SCL1 SCL2 SCL3 "
                    "SCL4 SCL5 SCC1 SCC2 SCC3 SCC4 SCC5 CANHOTO IMPSIMPLES FAX UID"},
        {"MORLEST", "ID NOME SENHA MASTER RECEBER ESTOQUE PAGAR CHAVE"},
        {"CLIENTES", "ID CODIGO NOME ENDERECO CIDADE ESTADO CEP FONE FAX VEDEDOR SIMBAHIA ULTFATURA LIMITE CENDERECO "
                     "CCIDADE CESTADO CCEP CNPJ ESTADUAL CCNPJ CESTADUAL OPERADOR CONSUMO BLOQUEIO OBS REF NUMPEDIDO "
                     "CAPITAL FUNDACAO FILIAIS CANCELADO TROCA NASC DEPEN1 DEPEN2 DEPEN3 DEPEN4 DEPEN5 RG EMAIL CPF MEMO"},
        {"VENDEDOR", "ID CODIGO NOME ENDERECO CIDADE ESTADO CNPJ ESTADUAL CEP VALOR FONE ALUGUEL MATERIAIS ADMISSAO "
                     "SALARIO TIPOAGENDA"},
        {"FORNECEDOR", "ID CODIGO NOME ENDERECO CIDADE ESTADO CEP FONE FAX ESTADUAL OPERADOR CNPJ"},
        {"PRODUTOS", "ID CODIGO NOME PESO CUBAGEM IPI CLAS CLASSE VALOR UNIDADE ESTOQUE CUSTO MEDIO FORNECEDOR MINIMO "
                     "COMPOSICAO IMPFISCAL TIPO LOCACAO MEMO ESTGERAL CONTROLE ENTRADA SAIDA TIPOPROD"},
        {"TIPOS", "ID CODIGO NOME QUANT VALOR"},
        {"KITMASTER", "ID CODIGO NOME VALOT COMISSAO"},
        {"KITPROD", "ID CODIGO CODPROD QUANT"},
        {"ESTFIC", "ID CODIGO DATA HISTORICO ENTRADA SAIDA NFISCAL PEDIDO VENDEDOR VALOR CLIENTE CCUSTO CAIXA COMANDA "
                   "CODKIT"},
        {"CABMESA", "VENDEDOR MESA CLIENTE VALOR STATUS DELIVERY ID"},
        {"MESA", "ID CODIGO QUANT VALOR MESA NOMEP FUNC RETORNO"},
        {"FORMAPAGA", "ID NOME VALOR VALOR1 VALOR2 BX CD"},
        {"FATURA", "ID NOTA DATA CLIENTE VALOR VENDEDOR CODCLIENTE COMANDA CAIXA TERMINAL"},
        {"SERVICO", "ID DATA TIPO CODIGO VALOR CONTROLE CLIENTE CAIXA SERVICO COMISSAO SERVICONOME COMANDA"},
        {"COUVER", "ID CODIGO NOME VALOR VALOR2"},
        {"RECARQ", "ID DUPLICATA CODIGO EMISSAO VENCIMENTO BAIXA VALOR JUROS TIPO IMPRESSO NOME NFISCAL TOTAL BANCO "
                   "VENDEDOR CAIXA CAIXABAIXA VALOR1 VALOR2 VALOR3"},
        {"RECFIC", "ID DUPLICATA CODIGO DATA VALOR DC VENCIMENTO JUROS"},
        {"PAGFIC", "ID DUPLICATA CODIGO DATA VALOR DC VENCIMENTO JUROS"},
        {"PAGARQ", "ID DUPLICATA CODIGO EMISSAO VENCIMENTO BAIXA VALOR JUROS TIPO IMPRESSO NOME NFISCAL TOTAL BANCO"},
        {"TIPBAIXA", "ID CODIGO NOME"},
        {"VALES", "ID CODIGO DATA HISTORICO DEBITO CREDITO"},
        {"CONTCAIXA", "ID CAIXA NUMEDADOR FECHATEMPO"},
        {"CONTDATA", "ID CAIXA DATA ABERTURA"},
        {"DESPLOJA", "ID DATA HISTORICO VALOR CAIXA"},
        {"CHEQUES", "ID BANCO CHEQUE CONTA EMISSAO VENCIMENTO BAIXA VALOR CODCLI NOMEEMITENTE JUROS FATURA VENDEDOR "
                    "TERMINAL CAIXA"},
        {"HISTORICO", "ID DATA VALIDADE SERVICO FUNCIONARIO OBS1 OBS2 CLIENTE"},
        {"AGENDAMENTO", "ID DATA HORA_INICIO HORA_FIM FUNCIONARIO_ID CLIENTE_ID SERVICO VALOR STATUS OBSERVACAO "
                        "CLIENTE_NOME"},
    };
    // A mismatch is reported with the table's name, since several tables are checked in one test.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(columnsOf(it.key()).join(' '), it.value()) << it.key().toStdString();

    // Each named generator must exist exactly once; EMPRESA and AGENDAMENTO have no entry here.
    for (const char* gen : {"MORLEST", "CLIENTES", "VENDEDOR", "FORNECEDOR", "PRODUTOS", "TIPOS", "KITMASTER",
                            "KITPROD", "ESTFIC", "CABMESA", "MESA", "FORMAPAGA", "FATURA", "SERVICO", "COUVER",
                            "RECARQ", "RECFIC", "PAGARQ", "PAGFIC", "TIPBAIXA", "VALES", "CONTCAIXA", "CONTDATA",
                            "DESPLOJA", "CHEQUES", "HISTORICO"})
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?", {QString(gen)}).toInt(),
                  1)
            << gen;
}

TEST(Schema, FirstRowsOfTheSuppliedDatabase)
{
    // The supplied database starts with exactly one row in each of these tables.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM GERAID").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM QGERAID").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
    // The counter pair starts at zero, read together as "0/0".
    EXPECT_EQ(ScalarSql("SELECT CAIXA || '/' || NUMEDADOR FROM CONTCAIXA").toString(), "0/0");
    EXPECT_EQ(ScalarSql("SELECT CD FROM FORMAPAGA").toInt(), 1);
    // The first-access user exists, hashed: no clear password anywhere in the table.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST WHERE SENHA LIKE '$argon2id$%'").toInt(),
              ScalarSql("SELECT COUNT(*) FROM MORLEST").toInt());
    // The clear first-access password must match no stored value.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST WHERE SENHA = ?", {FirstAccessPassword()}).toInt(), 0);
    // AGENDAMENTO numbers its own rows.
    ExecSql("INSERT INTO AGENDAMENTO (SERVICO) VALUES ('CORTE')");
    // The insert gives no ID, so a positive MAX(ID) shows the database filled it in.
    EXPECT_GT(ScalarSql("SELECT MAX(ID) FROM AGENDAMENTO").toInt(), 0);
    // Removes the row so other tests see the table as supplied.
    ExecSql("DELETE FROM AGENDAMENTO");
}

TEST(SchemaUpgrade, AddsTheLaterColumnsOnceInOrder)
{
    // A new database built without the later columns, which the next line confirms for
    // MESA.RETORNO.
    const QString path = testdb::CreateExtraDatabase("upgrade.fdb");
    UseDatabase use(path);
    EXPECT_EQ(columnsOf("MESA").contains("RETORNO"), false);
    const QStringList first = UpgradeSchema();
    // UpgradeSchema returns the added columns as TABLE.COLUMN, in the order it adds them.
    EXPECT_EQ(first, QStringList({"MESA.RETORNO", "PRODUTOS.TIPOPROD", "VENDEDOR.TIPOAGENDA", "ESTFIC.CODKIT",
                                  "EMPRESA.UID", "AGENDAMENTO.CLIENTE_NOME", "FATURA.TERMINAL"}));
    // A second run finds everything present and adds nothing.
    EXPECT_EQ(UpgradeSchema(), QStringList());
    // The added column goes to the end of the table's column list.
    EXPECT_EQ(columnsOf("EMPRESA").last(), "UID");
}

// A transaction the start-up left open would keep its snapshot all day, and the server could
// clean up none of the record versions the day's writes leave behind.
TEST(SchemaUpgrade, LeavesNoTransactionOpenOnTheConnection)
{
    const QString path = testdb::CreateExtraDatabase("upgrade-ends.fdb");
    UseDatabase use(path);
    // Counts this connection's transactions other than the one running the count itself.
    const auto othersOpen = [] {
        return ScalarSql("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                         "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION")
            .toInt();
    };
    // ASSERT so the check covers a run that really changed the schema.
    ASSERT_FALSE(UpgradeSchema().isEmpty());
    EXPECT_EQ(othersOpen(), 0) << "after the first start";
    // A later start, with nothing to add, is checked too.
    ASSERT_TRUE(UpgradeSchema().isEmpty());
    EXPECT_EQ(othersOpen(), 0) << "after a later start";
}

TEST(SchemaUpgrade, AMissingTableDoesNotStopTheOthers)
{
    const QString path = testdb::CreateExtraDatabase("noagenda.fdb");
    UseDatabase use(path);
    // Simulates an old database without the table.
    ExecSql("DROP TABLE AGENDAMENTO");
    const QStringList added = UpgradeSchema();
    // Six is the seven columns of a full upgrade minus AGENDAMENTO.CLIENTE_NOME.
    EXPECT_EQ(added.size(), 6);
    EXPECT_FALSE(added.contains("AGENDAMENTO.CLIENTE_NOME"));
    // A column in an unrelated table is still added.
    EXPECT_TRUE(columnsOf("ESTFIC").contains("CODKIT"));
}
