/*
 * Builds a small stock fixture by writing SQL directly, with ids taken from each table's
 * generator. Reset empties products, movements, groups and suppliers. AddProduct and AddRow insert
 * rows, and Stock reads ESTGERAL back. AddRow does not touch the product's stock, so tests set
 * both sides themselves. Each helper except AddGroup accepts a connection, for tests on another
 * database.
 */
#include "StockFixture.h"

#include "support/TestDatabase.h"

namespace stockfx {

void Reset(QSqlDatabase db)
{
    for (const char* t : {"PRODUTOS", "ESTFIC", "TIPOS", "FORNECEDOR"})
        ExecSql(QString("DELETE FROM ") + t, {}, db);
}

void AddProduct(const QString& code, const QString& name, double stock, QVariant minimo, double custo, double valor,
                int classe, QSqlDatabase db)
{
    // Every product gets supplier 3 and unit 'UN'.
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MINIMO, CUSTO, VALOR, CLASSE, FORNECEDOR, UNIDADE) "
            "VALUES (GEN_ID(PRODUTOS,1), ?, ?, ?, ?, ?, ?, ?, 3, 'UN')",
            {code, name, stock, minimo, custo, valor, classe}, db);
}

void AddGroup(int code, const QString& name)
{
    // Writes only through the default connection.
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPOS,1), ?, ?)", {code, name});
}

void AddRow(const QString& code, QVariant data, QVariant entrada, QVariant saida, const QString& historico,
            QVariant valor, QVariant nfiscal, QSqlDatabase db)
{
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, HISTORICO, VALOR, NFISCAL) "
            "VALUES (GEN_ID(ESTFIC,1), ?, ?, ?, ?, ?, ?, ?)",
            {code, data, entrada, saida, historico, valor, nfiscal}, db);
}

double Stock(const QString& code, QSqlDatabase db)
{
    return ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = ?", {code}, db).toDouble();
}

} // namespace stockfx
