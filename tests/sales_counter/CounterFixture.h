/*
 * Seeding helpers for the counter-sale tests. They clear the counter tables, set the register row,
 * and insert products, compositions, professionals, clients, comanda headers and line rows. All
 * writes go through ExecSql with bound parameters, and IDs come from each table's sequence.
 */
#pragma once
// Seed rows shared by the counter-sale tests.
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace counter_test {

inline void ResetCounterTables()
{
    // CONTCAIXA is not cleared. Its row is kept and reset below to a closed register with
    // numerator 0.
    testdb::ClearTables({"MESA", "CABMESA", "PRODUTOS", "KITMASTER", "VENDEDOR", "CLIENTES", "SERVICO", "CONTDATA",
                         "HISTORICO"});
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = 0");
}

// Opens register `number` (0 closes it) with a CONTDATA row of that date.
inline void SetCash(int number, const QDate& date = QDate(2026, 3, 5))
{
    // The numerator is set to the same value as the register number.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = ?, NUMEDADOR = ?", {number, number});
    // Register 0 gets no CONTDATA row, so a closed register shows no date of its own.
    if (number != 0)
        ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (NEXT VALUE FOR CONTDATA, ?, ?, 0)",
                {number, date});
}

inline void AddProduct(const QString& code, const QString& name, double price, const QString& kind = "Vendas")
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, TIPOPROD) VALUES (NEXT VALUE FOR PRODUTOS, ?, ?, ?, ?)",
            {code, name, price, kind});
}

inline void AddComposition(const QString& code, const QString& name, double price)
{
    // The composition price is written to column VALOT.
    ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (NEXT VALUE FOR KITMASTER, ?, ?, ?)",
            {code, name, price});
}

inline void AddProfessional(int code, const QString& name)
{
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR VENDEDOR, ?, ?)", {code, name});
}

inline void AddClient(int code, const QString& name, const QString& memo = {})
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, MEMO) VALUES (NEXT VALUE FOR CLIENTES, ?, ?, ?)",
            {code, name, memo});
}

// A comanda header written straight to the table; returns its ID.
inline int AddComanda(int number, int client = 1, int professional = 1, int status = 0)
{
    // The ID is taken from the sequence first so it can be returned. Status 0 leaves the header
    // open to lines, and a nonzero status closes it.
    const int id = ScalarSql("SELECT NEXT VALUE FOR CABMESA FROM RDB$DATABASE").toInt();
    ExecSql("INSERT INTO CABMESA (ID, MESA, CLIENTE, VENDEDOR, STATUS) VALUES (?, ?, ?, ?, ?)",
            {id, number, client, professional, status});
    return id;
}

inline int AddLineRow(int number, const QString& code, double quant, double price, int func = 1,
                      const QString& name = "ITEM")
{
    // As for headers, the ID comes from the sequence so the caller can refer to the line later.
    const int id = ScalarSql("SELECT NEXT VALUE FOR MESA FROM RDB$DATABASE").toInt();
    ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, number, code, name, quant, price, func});
    return id;
}

inline int CountRows(const QString& sql, const QVariantList& params = {})
{
    return ScalarSql(sql, params).toInt();
}

}
