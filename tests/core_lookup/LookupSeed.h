/*
 * Writes lookup test rows straight into the tables with ExecSql, each taking its ID from
 * NextGeneratorId named after its table, with fixed filler in columns the lookups do not search;
 * clearAll closes Tabela's datasets before emptying the six tables.
 */
#pragma once
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "support/TestDatabase.h"

#include <QDate>

// Rows the lookup tests search, written straight to the tables.
namespace seed {

inline void clearAll()
{
    Tabela->closeAll();
    testdb::ClearTables({"CLIENTES", "PRODUTOS", "KITMASTER", "FORNECEDOR", "VENDEDOR", "ESTFIC"});
}

inline int nextId(const char* generator)
{
    return NextGeneratorId(generator);
}

inline void client(int code, const QString& name)
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE) VALUES (?, ?, ?, ?)",
            {nextId("CLIENTES"), code, name, "SALVADOR"});
}

// The type is a QVariant so a test can write a null or empty type as well as a named one; price
// defaults to 10.
inline void product(const QString& code, const QString& name, const QVariant& type, double price = 10)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, TIPOPROD, VALOR) VALUES (?, ?, ?, ?, ?)",
            {nextId("PRODUTOS"), code, name, type, price});
}

inline void kit(const QString& code, const QString& name, double price)
{
    // The composition's price goes into VALOT.
    ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (?, ?, ?, ?)",
            {nextId("KITMASTER"), code, name, price});
}

inline void supplier(int code, const QString& name)
{
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (?, ?, ?, ?)",
            {nextId("FORNECEDOR"), code, name, "00.000.000/0001-00"});
}

inline void professional(int code, const QString& name)
{
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)", {nextId("VENDEDOR"), code, name});
}

// Cash is a QVariant so a null register can be written; every movement is product P1 leaving one
// unit.
inline void movement(const QVariant& cash, const QDate& date)
{
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, CAIXA) VALUES (?, ?, ?, ?, ?)",
            {nextId("ESTFIC"), "P1", date, 1.0, cash});
}
}
