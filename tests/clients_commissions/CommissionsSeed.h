#pragma once
// A small salon for the commission and employee-account tests: professionals 7 (BIA, rent
// 150) and 8 (CAIO), clients 5 and 6, products P1 (cost 12,30) and P2, and the sales the
// checkout books for them.
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "sales/ComandaPosting.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace comfx {

inline void ResetSalon()
{
    Tabela->closeAll();
    testdb::ClearTables({"VALES", "SERVICO", "VENDEDOR", "CLIENTES", "PRODUTOS", "COUVER", "KITMASTER", "KITPROD",
                         "ESTFIC"});
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME, ALUGUEL) VALUES (GEN_ID(VENDEDOR, 1), 7, 'BIA', 150)");
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR, 1), 8, 'CAIO')");
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES, 1), 5, 'MARIA DAS GRAÇAS FERREIRA')");
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES, 1), 6, 'JOANA')");
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, PESO, ESTGERAL) "
            "VALUES (GEN_ID(PRODUTOS, 1), 'P1', 'CORTE', 12.3, 10, 0)");
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, PESO, ESTGERAL) "
            "VALUES (GEN_ID(PRODUTOS, 1), 'P2', 'ESCOVA', 5, NULL, 0)");
}

// One sale as the checkout posts it: its lines' ledger rows of the given type.
inline void Sale(int control, int cash, int client, int ledgerType, const std::vector<checkout::ComandaLine>& lines,
                 double fee = 0, QDate date = QDate(2026, 3, 10))
{
    checkout::PostingContext ctx;
    ctx.comanda = control + 100;
    ctx.professional = lines.empty() ? 0 : lines.front().func;
    ctx.saleDate = date;
    ctx.control = control;
    ctx.cashNumber = cash;
    ctx.clientCode = client;
    ctx.feePercent = fee;
    ctx.lineType = ledgerType;
    checkout::PostComandaLines(lines, ctx);
}

inline void Vale(int code, QDate date, const QString& hist, double debit, double credit)
{
    ExecSql("INSERT INTO VALES (ID, CODIGO, DATA, HISTORICO, DEBITO, CREDITO) VALUES (GEN_ID(VALES, 1), ?, ?, ?, ?, ?)",
            {code, date, hist, debit, credit});
}

}
