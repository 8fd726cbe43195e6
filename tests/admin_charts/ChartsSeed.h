#pragma once
// Rows the sales charts read, written straight to the tables.
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace chartseed {

inline void clearAll()
{
    Tabela->closeAll();
    testdb::ClearTables({"FATURA", "ESTFIC", "SERVICO", "PRODUTOS", "VENDEDOR"});
}

inline void sale(int cash, double value)
{
    ExecSql("INSERT INTO FATURA (ID, NOTA, DATA, VALOR, CAIXA) VALUES (?, ?, ?, ?, ?)",
            {NextGeneratorId("FATURA"), 1, QDate(2024, 5, 2), value, cash});
}

inline void exit(int cash, const QString& code, double quantity)
{
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, CAIXA) VALUES (?, ?, ?, ?, ?)",
            {NextGeneratorId("ESTFIC"), code, QDate(2024, 5, 2).addDays(cash), quantity, cash});
}

inline void ledger(int cash, int professional, int type, double value)
{
    ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, CODIGO, VALOR, CAIXA) VALUES (?, ?, ?, ?, ?, ?)",
            {NextGeneratorId("SERVICO"), QDate(2024, 5, 2), type, professional, value, cash});
}

inline void product(const QString& code, const QString& name)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, TIPOPROD) VALUES (?, ?, ?, ?)",
            {NextGeneratorId("PRODUTOS"), code, name, "Vendas"});
}

inline void professional(int code, const QString& name)
{
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)", {NextGeneratorId("VENDEDOR"), code, name});
}

// Cash registers 14 to 30: sales, stock exits of P1 and P2, and professional 3's ledger
// with the rows a close writes besides the line rows (total 2, discount 6).
inline void standardRows()
{
    sale(14, 100);
    sale(15, 10);
    sale(15, 5.5);
    sale(20, 30);
    sale(25, 7);
    exit(15, "P1", 2);
    exit(15, "P1", 1);
    exit(16, "P2", 4);
    exit(20, "P1", 3.5);
    exit(30, "P1", 9);
    ledger(15, 3, 1, 50);
    ledger(15, 3, 7, 20);
    ledger(20, 3, 9, 10);
    ledger(20, 3, 2, 999);
    ledger(20, 3, 6, 5);
    ledger(15, 4, 1, 70);
    ledger(31, 3, 1, 8);
}

} // namespace chartseed
