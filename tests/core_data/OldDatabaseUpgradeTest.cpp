// A salon's database made by an older version, upgraded at start-up, works like one the
// program creates: every old product is on sale and found, the indexes and the column types
// are those of the supplied database, every stored value reads back the same, and a second
// start changes nothing.
#include "core/data/DatabaseCreator.h"
#include "core/data/LookupQueries.h"
#include "core/data/PasswordHash.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/StockLedger.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "stock/ProductCatalogue.h"
#include "support/HeldRow.h"
#include "support/OldDatabase.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <QTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reconnects the shared module to another database for the duration of a test.
struct UseDatabase {
    explicit UseDatabase(const QString& path) { EXPECT_TRUE(LOGON->ConnectTo(path).connected); }
    ~UseDatabase() { LOGON->ConnectTo(testdb::DatabasePath()); }
};

// Every column of every table: "TABLE.COLUMN" -> its type, subtype, length, scale,
// character length and whether it may be empty.
QMap<QString, QString> columnTypes()
{
    QMap<QString, QString> types;
    QSqlQuery q = ExecSql(
        "SELECT TRIM(r.RDB$RELATION_NAME) || '.' || TRIM(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
        "COALESCE(f.RDB$FIELD_SUB_TYPE, 0), f.RDB$FIELD_LENGTH, COALESCE(f.RDB$FIELD_SCALE, 0), "
        "COALESCE(f.RDB$CHARACTER_LENGTH, 0), COALESCE(r.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS r JOIN RDB$RELATIONS t ON t.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND t.RDB$VIEW_BLR IS NULL");
    while (q.next()) {
        QStringList t;
        for (int i = 1; i <= 6; ++i)
            t << q.value(i).toString();
        types[q.value(0).toString()] = t.join('/');
    }
    return types;
}

// Every index of the tables: "TABLE (COLUMNS) unique? name", a primary key's index named by
// its constraint kind (older versions left the key unnamed).
QSet<QString> indexSet()
{
    QSet<QString> set;
    QSqlQuery q = ExecSql(
        "SELECT TRIM(i.RDB$INDEX_NAME), TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$UNIQUE_FLAG, 0), "
        "COALESCE(i.RDB$INDEX_TYPE, 0), TRIM(c.RDB$CONSTRAINT_TYPE) FROM RDB$INDICES i "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS c ON c.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
        "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0");
    while (q.next()) {
        QStringList columns;
        QSqlQuery s = ExecSql("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ? "
                              "ORDER BY RDB$FIELD_POSITION",
                              {q.value(0)});
        while (s.next())
            columns << s.value(0).toString();
        const QString name = q.value(4).toString().isEmpty() ? q.value(0).toString() : q.value(4).toString();
        set << QString("%1 (%2) unique %3 descending %4 %5")
                   .arg(q.value(1).toString(), columns.join(", "), q.value(2).toString(), q.value(3).toString(), name);
    }
    return set;
}

// How many record formats the tables have: a change of a column's type adds one.
int recordFormats()
{
    return ScalarSql("SELECT COUNT(*) FROM RDB$FORMATS f JOIN RDB$RELATIONS r ON r.RDB$RELATION_ID = f.RDB$RELATION_ID "
                     "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0")
        .toInt();
}

const QStringList kTables = {"EMPRESA",  "MORLEST", "CLIENTES", "VENDEDOR",  "FORNECEDOR", "PRODUTOS", "TIPOS",
                             "KITMASTER", "KITPROD", "ESTFIC",   "CABMESA",   "MESA",       "FORMAPAGA", "FATURA",
                             "SERVICO",  "COUVER",  "RECARQ",   "RECFIC",    "PAGFIC",     "PAGARQ",    "TIPBAIXA",
                             "VALES",    "CONTCAIXA", "CONTDATA", "DESPLOJA", "CHEQUES",    "HISTORICO", "AGENDAMENTO"};

// Every stored value: "TABLE row COLUMN" -> the value as the program reads it (EMPRESA, the
// one table without an ID, by its place).
QMap<QString, QVariant> storedValues()
{
    QMap<QString, QVariant> values;
    for (const QString& t : kTables) {
        QSqlQuery q = ExecSql("SELECT * FROM " + t + (t == "EMPRESA" ? QString() : QString(" ORDER BY ID")));
        for (int row = 0; q.next(); ++row) {
            const QSqlRecord r = q.record();
            const QString key = t == "EMPRESA" ? QString::number(row) : r.value("ID").toString();
            for (int c = 0; c < r.count(); ++c)
                values[t + " " + key + " " + r.fieldName(c).toUpper()] = r.value(c);
        }
    }
    return values;
}

// What differs between two readings, one line a key, readable in a failure.
template <typename Value>
std::vector<std::string> differences(const QMap<QString, Value>& got, const QMap<QString, Value>& want)
{
    std::vector<std::string> out;
    QStringList keys = got.keys() + want.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& k : keys)
        if (!got.contains(k) || !want.contains(k) || got.value(k) != want.value(k))
            out.push_back(QString("%1: %2 instead of %3")
                              .arg(k, got.contains(k) ? QVariant(got.value(k)).toString() : "nothing",
                                   want.contains(k) ? QVariant(want.value(k)).toString() : "nothing")
                              .toStdString());
    return out;
}

std::vector<std::string> differences(const QSet<QString>& got, const QSet<QString>& want)
{
    std::vector<std::string> out;
    for (const QString& k : got - want)
        out.push_back("more: " + k.toStdString());
    for (const QString& k : want - got)
        out.push_back("missing: " + k.toStdString());
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<std::string> kNone;

// The single-precision columns: "TABLE.COLUMN".
QSet<QString> singleColumns()
{
    QSet<QString> set;
    QSqlQuery q = ExecSql("SELECT TRIM(r.RDB$RELATION_NAME) || '.' || TRIM(r.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS r "
                          "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE f.RDB$FIELD_TYPE = 10");
    while (q.next())
        set << q.value(0).toString();
    return set;
}

// The values of those columns at the precision the older installation kept them: floats.
QMap<QString, QVariant> asSingle(QMap<QString, QVariant> values, const QSet<QString>& columns)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QStringList key = it.key().split(' ');
        if (columns.contains(key.front() + "." + key.back()) && !it.value().isNull())
            it.value() = float(it.value().toDouble());
    }
    return values;
}

// A few years of a salon in miniature, written as the older version wrote them.
void seedOldSalon()
{
    RunInTransaction([] {
        // Stock in single precision, with the old drift in it, and a few amounts.
        const QString product = "INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, CLASSE, UNIDADE, ESTGERAL, "
                                "CONTROLE, ENTRADA, SAIDA) VALUES (?, ?, ?, ?, ?, 1, 'UN', ?, ?, ?, ?)";
        ExecSql(product, {1, "10", "SHAMPOO NEUTRO", 25.9, 11.3, 1000.0, 3.0, 1200.0, 200.0});
        ExecSql(product, {2, "11", "CONDICIONADOR ÓLEO DE ARGAN", 32.5, 14.0, 12.3, 0.1, 15.0, 2.7});
        ExecSql(product, {3, "20", "CORTE FEMININO", 80.0, 0.0, QVariant(), QVariant(), QVariant(), QVariant()});
        ExecSql(product, {4, "21", "ESCOVA PROGRESSIVA", 250.0, 40.0, 900.0244, -3.5, 0.001, 99999.99});
        ExecSql(product, {5, "30", "ESMALTAÇÃO", 15.0, 2.0, 1000.1, 0.0, 0.0, 0.0});
        ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME, ALUGUEL, SALARIO, ADMISSAO) VALUES (1, 5, 'MARIA', 1234.56, "
                "2500.5, '2019-04-01')");
        ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME, ALUGUEL, SALARIO) VALUES (2, 6, 'JOÃO', 99999.99, NULL)");
        ExecSql("INSERT INTO FORMAPAGA (ID, NOME, VALOR, VALOR1, VALOR2, BX, CD) VALUES (2, 'CARTAO', 150000.01, 0.3, "
                "-7.25, 'C', 2)");
        ExecSql("INSERT INTO FORMAPAGA (ID, NOME, VALOR, VALOR1, VALOR2, BX, CD) VALUES (3, 'CHEQUE', 1234.57, 0, 0, "
                "'C', 3)");
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, LIMITE, NASC) VALUES (1, 7, 'ANA SOUZA', 120.5, '1980-02-29')");
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'CABELO')");
        ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT, COMISSAO) VALUES (1, 'K1', 'DIA DA NOIVA', 400, 10)");
        ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (1, 'K1', '10', 0.5)");
        const QString title = "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                              "JUROS, NFISCAL, CAIXA, CAIXABAIXA) VALUES (?, ?, 7, 'ANA SOUZA', ?, ?, ?, ?, 0, ?, ?, ?)";
        ExecSql(title, {1, "01-000001", QDate(2024, 5, 2), QDate(2024, 5, 2), QDate(2024, 5, 2), 80.0, 1, 3, 3});
        ExecSql(title, {2, "04-000002", QDate(2024, 5, 3), QDate(2024, 6, 3), QVariant(QMetaType(QMetaType::QDate)),
                        250.0, 2, 3, QVariant()});
        ExecSql("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CODCLIENTE, COMANDA, CAIXA) VALUES "
                "(1, 1, '2024-05-02', 'ANA SOUZA', 80, 7, 12, 3)");
        ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, CODIGO, VALOR, CONTROLE, CAIXA, COMISSAO) VALUES "
                "(1, '2024-05-02', 1, 5, 80, 1, 3, 30)");
        const QString move = "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, CAIXA) "
                             "VALUES (?, ?, ?, ?, ?, ?, 3)";
        ExecSql(move, {1, "10", QDate(2024, 5, 1), "ENTRADA NF 123", 1200.0, 0.0});
        ExecSql(move, {2, "10", QDate(2024, 5, 2), "Cli: 7   Valor: 25.9", 0.0, 200.0});
        ExecSql(move, {3, "21", QDate(2024, 5, 2), "Cli: 7   Valor: 250", 0.0, 0.001});
        ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (1, 3, '2024-05-02', 150)");
        ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (1, '2024-05-02', 'CAFE', 12.5, 3)");
        ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR, STATUS) VALUES (1, 14, 5, 7, 0, 0)");
        ExecSql("INSERT INTO MESA (ID, CODIGO, QUANT, VALOR, MESA, NOMEP, FUNC) VALUES (1, '20', 1, 80, 14, "
                "'CORTE FEMININO', 5)");
        ExecSql("INSERT INTO AGENDAMENTO (DATA, HORA_INICIO, HORA_FIM, FUNCIONARIO_ID, CLIENTE_ID, SERVICO, STATUS) "
                "VALUES (?, ?, ?, 1, 1, 'CORTE', 0)",
                {QDate(2024, 5, 9), QTime(9, 0), QTime(10, 0)});
    });
    // The generators go on from the rows written above, as the older version left them.
    for (const QString& t : kTables)
        if (t != "EMPRESA" && t != "AGENDAMENTO")
            ScalarSql("SELECT GEN_ID(" + t + ", COALESCE((SELECT MAX(ID) FROM " + t + "), 0) - GEN_ID(" + t +
                      ", 0)) FROM RDB$DATABASE");
    // A view, a procedure and a trigger of the salon's own over the single-precision
    // columns: the database still lets their type change.
    ExecSql("CREATE TRIGGER PRODUTOS_SEM_ESTOQUE FOR PRODUTOS BEFORE INSERT AS BEGIN "
            "IF (NEW.ESTGERAL IS NULL) THEN NEW.ESTGERAL = 0; END");
    ExecSql("CREATE VIEW ESTOQUE_BAIXO (CODIGO, ESTGERAL) AS SELECT CODIGO, ESTGERAL FROM PRODUTOS WHERE ESTGERAL < 20");
    ExecSql("CREATE PROCEDURE TOTAL_FORMAS RETURNS (TOTAL DOUBLE PRECISION) AS BEGIN "
            "TOTAL = (SELECT SUM(VALOR) FROM FORMAPAGA); SUSPEND; END");
}

// Books `count` exits of `quantity` of a product and answers its stock total afterwards.
// One transaction: what is measured is the stock's arithmetic, not the disk.
double stockAfterExits(const QString& code, int count, double quantity)
{
    RunInTransaction([&] {
        for (int i = 0; i < count; ++i) {
            stockledger::Movement m;
            m.codigo = code;
            m.data = QDate(2026, 3, 10);
            m.historico = QStringLiteral("SAIDA");
            m.saida = quantity;
            stockledger::BookMovement(m);
        }
    });
    return ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = ?", {code}).toDouble();
}

// What a database the program creates has after its first start.
struct Supplied {
    QMap<QString, QString> types;
    QSet<QString> indexes;
};

Supplied suppliedAfterFirstStart()
{
    UseDatabase use(testdb::CreateExtraDatabase("supplied-for-old.fdb"));
    UpgradeSchema();
    return {columnTypes(), indexSet()};
}

TEST(OldDatabaseUpgrade, WorksLikeTheSuppliedDatabaseAndASecondStartChangesNothing)
{
    const Supplied supplied = suppliedAfterFirstStart();
    // The listed indexes and a primary key for each table but EMPRESA.
    ASSERT_EQ(supplied.indexes.size(), SuppliedIndexes().size() + 27);

    UseDatabase use(testdb::CreateOldWayExtraDatabase("old-salon.fdb"));
    seedOldSalon();
    ASSERT_EQ(indexSet().size(), 27); // primary keys only
    const QMap<QString, QVariant> before = storedValues();
    ASSERT_EQ(before.value("PRODUTOS 4 ESTGERAL").toDouble(), double(900.0244f));
    const QSet<QString> single = singleColumns();
    const QVariant cleanRowVersion = ScalarSql("SELECT RDB$RECORD_VERSION FROM FORMAPAGA WHERE ID = 1");

    const QStringList added = UpgradeSchema();
    EXPECT_EQ(added, QStringList({"MESA.RETORNO", "PRODUTOS.TIPOPROD", "VENDEDOR.TIPOAGENDA", "ESTFIC.CODKIT",
                                  "EMPRESA.UID", "AGENDAMENTO.CLIENTE_NOME", "FATURA.TERMINAL"}));

    // Every old product and service is on sale and the product search finds it by name.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS DISTINCT FROM 'Vendas'").toInt(), 0);
    QSqlQuery products = ExecSql("SELECT CODIGO, NOME FROM PRODUTOS ORDER BY ID");
    int found = 0;
    while (products.next()) {
        ProductLookup lookup;
        lookup.open();
        ASSERT_TRUE(lookup.search(products.value(1).toString().toLower()));
        ASSERT_EQ(lookup.rows().rowCount(), 1) << products.value(1).toString().toStdString();
        EXPECT_EQ(lookup.close().code, products.value(0).toString());
        ++found;
    }
    EXPECT_EQ(found, 5);

    EXPECT_EQ(differences(indexSet(), supplied.indexes), kNone);
    EXPECT_EQ(differences(columnTypes(), supplied.types), kNone);

    // Every value reads back as it was (a single-precision one as the same float); the
    // first-access password is now its hash.
    const QMap<QString, QVariant> after = storedValues();
    QMap<QString, QVariant> oldColumns;
    for (auto it = before.begin(); it != before.end(); ++it)
        oldColumns[it.key()] = after.value(it.key());
    EXPECT_TRUE(VerifyPassword(oldColumns.take("MORLEST 1 SENHA").toString(), "5807"));
    QMap<QString, QVariant> expected = before;
    expected.remove("MORLEST 1 SENHA");
    // Stock is kept to the three decimals the program shows.
    expected["PRODUTOS 4 ESTGERAL"] = 900.024;
    EXPECT_EQ(differences(asSingle(oldColumns, single), asSingle(expected, single)), kNone);
    EXPECT_EQ(after.size() - before.size(), 5 + 2 + 1 + 3 + 1 + 1 + 1); // the new columns of the rows there
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTOQUE_BAIXO").toInt(), 1); // the 12,3 of argan conditioner
    EXPECT_DOUBLE_EQ(ScalarSql("SELECT TOTAL FROM TOTAL_FORMAS").toDouble(), 150000.02 + 1234.57);

    // A single-precision value reads as the decimal the older installation showed, not as
    // the float's binary residue (12,3 as 12.300000190734863); a clean value is not written.
    const struct {
        const char* value;
        double expected;
    } decimals[] = {
        {"ESTGERAL FROM PRODUTOS WHERE ID = 2", 12.3},     {"CONTROLE FROM PRODUTOS WHERE ID = 2", 0.1},
        {"SAIDA FROM PRODUTOS WHERE ID = 2", 2.7},         {"ESTGERAL FROM PRODUTOS WHERE ID = 5", 1000.1},
        {"ESTGERAL FROM PRODUTOS WHERE ID = 4", 900.024},  {"ENTRADA FROM PRODUTOS WHERE ID = 4", 0.001},
        {"VALOR FROM FORMAPAGA WHERE ID = 3", 1234.57},    {"VALOR1 FROM FORMAPAGA WHERE ID = 2", 0.3},
        {"VALOR FROM FORMAPAGA WHERE ID = 2", 150000.02},  {"ALUGUEL FROM VENDEDOR WHERE ID = 1", 1234.56},
        {"ALUGUEL FROM VENDEDOR WHERE ID = 2", 99999.99},  {"SALARIO FROM VENDEDOR WHERE ID = 1", 2500.5},
    };
    for (const auto& d : decimals) {
        const double got = ScalarSql(QString("SELECT ") + d.value).toDouble();
        EXPECT_EQ(got, d.expected) << d.value << " reads " << QString::number(got, 'g', 17).toStdString();
    }
    EXPECT_TRUE(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 3").isNull());
    EXPECT_EQ(ScalarSql("SELECT RDB$RECORD_VERSION FROM FORMAPAGA WHERE ID = 1"), cleanRowVersion);

    // A second start changes nothing.
    const int formats = recordFormats();
    EXPECT_EQ(UpgradeSinglePrecisionColumns(), QStringList());
    EXPECT_EQ(UpgradeSchemaIndexes(), QStringList());
    EXPECT_EQ(UpgradeSchema(), QStringList());
    EXPECT_EQ(differences(storedValues(), after), kNone);
    EXPECT_EQ(differences(indexSet(), supplied.indexes), kNone);
    EXPECT_EQ(differences(columnTypes(), supplied.types), kNone);
    EXPECT_EQ(recordFormats(), formats);

    // Stock now keeps its decimals: 1,000 exits of 0,1 from 1.000 leave 900, exactly as
    // stored; an old stock of 1.000,1 as well, without a float's residue.
    EXPECT_EQ(stockAfterExits("10", 1000, 0.1), 900.0);
    EXPECT_EQ(stockAfterExits("30", 1000, 0.1), 900.1);
    // Rows written from now on follow the catalogue: a type is not given to them.
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (6, '40', 'USO INTERNO')");
    UpgradeSchema();
    EXPECT_TRUE(ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE ID = 6").isNull());
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 6").toDouble(), 0.0); // the salon's trigger
}

TEST(OldDatabaseUpgrade, AStartCutShortAfterTheTypeChangeIsFinishedByTheNext)
{
    UseDatabase use(testdb::CreateOldWayExtraDatabase("old-salon-cut-short.fdb"));
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME, ALUGUEL, SALARIO) VALUES (1, 5, 'MARIA', 1234.56, 2500.5)");
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME, ALUGUEL, SALARIO) VALUES (2, 6, 'JOÃO', 800.1, 0.1)");
    // A description the salon wrote on a column the upgrade changes is its own and stays.
    ExecSql("COMMENT ON COLUMN VENDEDOR.ALUGUEL IS 'Aluguel da cadeira (d''Ana)'");
    // The start stopped once the types had changed, before the values were written back...
    ASSERT_EQ(UpgradeSinglePrecisionColumns().size(), size_t(4 + 3 + 2));
    ASSERT_EQ(ScalarSql("SELECT ALUGUEL FROM VENDEDOR WHERE ID = 1").toDouble(), double(1234.56f));
    // ...and another workstation stored an amount in double precision meanwhile (as a float
    // it would read 250.000,02).
    ExecSql("UPDATE VENDEDOR SET SALARIO = ? WHERE ID = 2", {250000.01});

    EXPECT_EQ(UpgradeSchema().size(), UpgradeColumns().size());
    EXPECT_EQ(ScalarSql("SELECT ALUGUEL FROM VENDEDOR WHERE ID = 1").toDouble(), 1234.56);
    EXPECT_EQ(ScalarSql("SELECT ALUGUEL FROM VENDEDOR WHERE ID = 2").toDouble(), 800.1);
    EXPECT_EQ(ScalarSql("SELECT SALARIO FROM VENDEDOR WHERE ID = 2").toDouble(), 250000.01);
    // The write-back is done: a later start has nothing left to write.
    EXPECT_EQ(UpgradeSinglePrecisionValues(), 0);
    const auto description = [](const QString& column) {
        return ScalarSql("SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VENDEDOR' "
                         "AND RDB$FIELD_NAME = ?",
                         {column});
    };
    EXPECT_EQ(description("ALUGUEL").toString(), "Aluguel da cadeira (d'Ana)");
    EXPECT_TRUE(description("SALARIO").isNull());
}

// A database the previous version upgraded keeps stock in double precision, with the drift
// of its binary sums: the first start of this version rounds it to three decimals once, and
// touches nothing else.
TEST(OldDatabaseUpgrade, TheStockOnFileIsRoundedOnceAtTheFirstStart)
{
    UseDatabase use(testdb::CreateExtraDatabase("drifted-stock.fdb"));
    UpgradeSchema();
    // As the previous version left it: no rounding done, a description of the salon's own.
    ExecSql("COMMENT ON COLUMN PRODUTOS.ESTGERAL IS 'Estoque da loja'");
    const struct {
        QVariant stored;
        double rounded;
    } stocks[] = {
        {999.0999999999998, 999.1}, {2 + 4.4e-16, 2.0},   {-5.551115123125783e-17, 0.0},
        {0.0005, 0.001},            {-2.0005, -2.001},    {12.5, 12.5},
        {1.5e20, 1.5e20},           {QVariant(), 0.0},
    };
    int id = 0;
    for (const auto& s : stocks)
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, TIPOPROD, VALOR, MINIMO, ESTGERAL) "
                "VALUES (?, ?, 'ITEM', 'Vendas', 0.1, 2.0000000000000004, ?)",
                {++id, QString::number(id), s.stored});
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA, SAIDA) VALUES (1, '1', 0.30000000000000004, 0.1)");
    const QMap<QString, QVariant> before = storedValues();
    const QVariant cleanRowVersion = ScalarSql("SELECT RDB$RECORD_VERSION FROM PRODUTOS WHERE ID = 6");

    EXPECT_EQ(UpgradeStockDecimals(), 5);
    QMap<QString, QVariant> expected = before;
    id = 0;
    for (const auto& s : stocks) {
        ++id;
        if (!s.stored.isNull())
            expected[QString("PRODUTOS %1 ESTGERAL").arg(id)] = s.rounded;
    }
    EXPECT_EQ(differences(storedValues(), expected), kNone);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = ?", {i}).toDouble(), stocks[i - 1].rounded) << i;
    EXPECT_EQ(ScalarSql("SELECT RDB$RECORD_VERSION FROM PRODUTOS WHERE ID = 6"), cleanRowVersion);
    EXPECT_TRUE(ScalarSql("SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUTOS' "
                          "AND RDB$FIELD_NAME = 'ESTGERAL'")
                    .toString()
                    .startsWith("Estoque da loja\n"));

    // Once: a drift an older workstation writes afterwards is not rounded by a later start.
    ExecSql("UPDATE PRODUTOS SET ESTGERAL = 0.30000000000000004 WHERE ID = 6");
    const QMap<QString, QVariant> later = storedValues();
    EXPECT_EQ(UpgradeSchema(), QStringList());
    EXPECT_EQ(differences(storedValues(), later), kNone);
}

// Another workstation in the middle of an edit holds a product row and a user row while the
// first start upgrades: the steps that would wait for them share one short wait, give up and
// the start goes on; meanwhile the old products are found as the type fill will leave them,
// and the next start does what was left.
TEST(OldDatabaseUpgrade, AStepMeetingAHeldRowIsLeftForTheNextStart)
{
    const QString path = testdb::CreateOldWayExtraDatabase("old-salon-held-row.fdb");
    UseDatabase use(path);
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (1, '10', 'SHAMPOO', 12.3)");
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (2, '11', 'CONDICIONADOR', 1000.1)");
    const QSet<QString> single = singleColumns();
    QStringList added;
    {
        // Held for a minute at most: an upgrade that waits for them takes that long.
        testdb::HeldRow product(path, "UPDATE PRODUTOS SET NOME = 'SHAMPOO NEUTRO' WHERE ID = 1");
        testdb::HeldRow user(path, "UPDATE MORLEST SET MASTER = MASTER WHERE ID = 1");
        ASSERT_TRUE(product.held() && user.held());
        QElapsedTimer elapsed;
        elapsed.start();
        added = UpgradeSchema();
        // Four steps meet a held row; one wait of two seconds for them all. The server ends
        // a wait of N seconds at a whole second, after N-1 to N: four waits would take 4 s
        // at least, one leaves room for a busy machine's slower steps.
        EXPECT_LT(elapsed.elapsed(), 4000);
        // The columns came; the held tables' rows were left as they were.
        EXPECT_EQ(added.size(), qsizetype(UpgradeColumns().size()));
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS NULL").toInt(), 2);
        ProductLookup lookup;
        lookup.open();
        EXPECT_EQ(lookup.rows().rowCount(), 2);
        ASSERT_TRUE(lookup.search("condic"));
        EXPECT_EQ(lookup.close().code, "11");
        EXPECT_FALSE(IsPasswordHash(ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = 1").toString()));
    }
    // The next start.
    EXPECT_EQ(UpgradeSchema(), QStringList());
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS DISTINCT FROM 'Vendas'").toInt(), 0);
    // One typed for internal use is no longer listed.
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, TIPOPROD) VALUES (3, '12', 'CONDICIONADOR INTERNO', "
            "'Prod Interno')");
    ProductLookup lookup;
    lookup.open();
    ASSERT_TRUE(lookup.search("condic"));
    EXPECT_EQ(lookup.rows().rowCount(), 1);
    EXPECT_EQ(lookup.close().code, "11");
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 12.3);
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 2").toDouble(), 1000.1);
    EXPECT_EQ(ScalarSql("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), "SHAMPOO");
    EXPECT_TRUE(singleColumns().isEmpty());
    EXPECT_GT(single.size(), 0);
    const QString password = ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = 1").toString();
    EXPECT_TRUE(IsPasswordHash(password) && VerifyPassword(password, "5807"));
    for (const SchemaIndex& ix : SuppliedIndexes())
        EXPECT_TRUE(ScalarSql("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {ix.name}).isValid())
            << ix.name.toStdString();
}

// A salon upgrades its workstations one at a time: one still running the older program adds
// products without a type (it does not know the column), long after the upgrade's one fill.
// Both product searches by name list them and the catalogue shows them as that fill makes
// them, for sale; saving one there writes only what the user changed.
TEST(OldDatabaseUpgrade, AProductAnOlderWorkstationAddsLaterIsFoundAndShownForSale)
{
    UseDatabase use(testdb::CreateOldWayExtraDatabase("old-salon-adds-later.fdb"));
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (1, '10', 'SHAMPOO NEUTRO', 25.9)");
    UpgradeSchema();
    ASSERT_EQ(ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE ID = 1").toString(), "Vendas");

    // As the older program writes them, with no type or an empty one.
    const struct {
        int id;
        const char* code;
        const char* name;
        QVariant type;
    } added[] = {
        {2, "20", "PRANCHA ALISADORA", QVariant()},
        {3, "21", "ESCOVA TÉRMICA", QString("")},
        {4, "22", "PENTE DE CORTE", QString("   ")},
    };
    for (const auto& a : added)
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, TIPOPROD) VALUES (?, ?, ?, 12.5, ?)",
                {a.id, a.code, a.name, a.type});
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, TIPOPROD) VALUES (5, '23', 'PENTE INTERNO', 1, "
            "'Prod Interno')");
    // A later start leaves them as they were written.
    EXPECT_EQ(UpgradeSchema(), QStringList());
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS NULL").toInt(), 1);

    ProductLookup opening;
    opening.open();
    EXPECT_EQ(opening.rows().rowCount(), 4);
    for (const auto& a : added) {
        SCOPED_TRACE(a.name);
        ProductLookup lookup;
        lookup.open();
        ASSERT_TRUE(lookup.search(QString(a.name).left(6).toLower()));
        ASSERT_EQ(lookup.rows().rowCount(), 1);
        EXPECT_EQ(lookup.close().code, a.code);
        lookup.open();
        lookup.setKind(ProductLookup::Kind::Products, QString(a.name).right(5));
        ASSERT_EQ(lookup.rows().rowCount(), 1);
        EXPECT_EQ(lookup.close().productCode, a.code);

        catalogue::ProductCatalogue products;
        products.open();
        ASSERT_TRUE(products.locate(a.code));
        EXPECT_EQ(products.fields().type, catalogue::kTypeSale);
        // A new price saved: the type stays as it was written.
        catalogue::ProductFields f = products.fields();
        f.price = "13,90";
        ASSERT_EQ(products.save(f), "");
        EXPECT_EQ(ScalarSql("SELECT VALOR FROM PRODUTOS WHERE ID = ?", {a.id}).toDouble(), 13.9);
        const QVariant type = ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE ID = ?", {a.id});
        EXPECT_EQ(type.isNull(), a.type.isNull());
        EXPECT_EQ(type.toString(), a.type.toString());
        products.close();
    }
    ProductLookup pente;
    pente.open();
    ASSERT_TRUE(pente.search("pente"));
    EXPECT_EQ(pente.rows().rowCount(), 1);
    EXPECT_EQ(pente.close().code, "22");

    // Chosen in the catalogue, the type is written and the searches follow it.
    catalogue::ProductCatalogue products;
    products.open();
    ASSERT_TRUE(products.locate("20"));
    catalogue::ProductFields f = products.fields();
    f.type = catalogue::kTypeInternal;
    ASSERT_EQ(products.save(f), "");
    products.close();
    EXPECT_EQ(ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE ID = 2").toString(), "Prod Interno");
    ProductLookup prancha;
    prancha.open();
    prancha.search("prancha");
    EXPECT_EQ(prancha.rows().rowCount(), 0);
}

TEST(OldDatabaseUpgrade, TheSuppliedDatabaseKeepsStockToItsDecimals)
{
    // No amount or quantity of the supplied database is single precision (type code 10).
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f "
                        "ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE f.RDB$FIELD_TYPE = 10 "
                        "AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0")
                  .toInt(),
              0);
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, TIPOPROD, ESTGERAL) VALUES (GEN_ID(PRODUTOS, 1), 'EXITS', "
            "'SAIDAS FRACIONADAS', 'Vendas', 1000)");
    EXPECT_EQ(stockAfterExits("EXITS", 1000, 0.1), 900.0);
    // Amounts above 99.999,99 keep their cents.
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME, ALUGUEL, SALARIO) VALUES (GEN_ID(VENDEDOR, 1), 99, 'X', "
            "123456.78, 250000.01)");
    EXPECT_EQ(ScalarSql("SELECT ALUGUEL FROM VENDEDOR WHERE CODIGO = 99").toDouble(), 123456.78);
    EXPECT_EQ(ScalarSql("SELECT SALARIO FROM VENDEDOR WHERE CODIGO = 99").toDouble(), 250000.01);
    ExecSql("DELETE FROM VENDEDOR WHERE CODIGO = 99");
    ExecSql("DELETE FROM ESTFIC WHERE CODIGO = 'EXITS'");
    ExecSql("DELETE FROM PRODUTOS WHERE CODIGO = 'EXITS'");
}

TEST(OldDatabaseUpgrade, TheIndexScriptIsReadWhole)
{
    // Each statement of db/indexes.sql is one index of the list, none passed over.
    ASSERT_EQ(SuppliedIndexes().size(), size_t(SchemaStatements("indexes.sql").size()));
    ASSERT_GE(SuppliedIndexes().size(), size_t(21));
    EXPECT_EQ(SuppliedIndexes().front().name, "IX_CLIENTES_CODIGO");
    EXPECT_EQ(SuppliedIndexes().back().columns, "DATA, FUNCIONARIO_ID, HORA_INICIO");
    QStringList doubles;
    for (const SchemaColumn& c : SuppliedDoubleColumns())
        doubles << c.table + "." + c.column;
    for (const char* c : {"PRODUTOS.ESTGERAL", "PRODUTOS.CONTROLE", "PRODUTOS.ENTRADA", "PRODUTOS.SAIDA",
                          "FORMAPAGA.VALOR", "FORMAPAGA.VALOR1", "FORMAPAGA.VALOR2", "VENDEDOR.ALUGUEL",
                          "VENDEDOR.SALARIO", "CLIENTES.LIMITE", "ESTFIC.SAIDA"})
        EXPECT_TRUE(doubles.contains(c)) << c;
    EXPECT_FALSE(doubles.contains("PRODUTOS.TIPOPROD"));
}

}  // namespace
