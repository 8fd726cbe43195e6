/*
 * Seeds and reads the close tests' salon database through ExecSql and testdb::RowStrings, on
 * whatever connection the caller passes. ResetSalon must come first: it empties every table the
 * other helpers fill or a close writes, then reseeds the fixed payment methods, clients and
 * professional. AddProduct, AddKit and AddComanda then add rows on top. Snapshot joins the results
 * of fixed queries, each preceded by its own SQL text, so two snapshots compare equal only when
 * those tables hold the same values.
 */
#include "CloseFixture.h"

#include <QDate>

namespace closefx {

void ResetSalon(QSqlDatabase db)
{
    // Rows are deleted but the generators behind GEN_ID are not reset, so IDs keep growing from
    // test to test; Snapshot and the tests leave ID columns out.
    for (const char* t : {"CLIENTES", "VENDEDOR", "PRODUTOS", "KITMASTER", "KITPROD", "ESTFIC", "CABMESA", "MESA",
                          "FORMAPAGA", "FATURA", "SERVICO", "RECARQ", "HISTORICO"})
        ExecSql(QString("DELETE FROM ") + t, {}, db);
    ExecSql("UPDATE EMPRESA SET NUMERADOR = 123", {}, db);
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 12", {}, db);
    // VALOR starts at 0 for every method, and a close test checks that it stays there; CD, not the
    // generated ID, is the code the tests pay with.
    const QString method = "INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)";
    ExecSql(method, {"DINHEIRO", "S", 1}, db);
    ExecSql(method, {"CARTAO", "C", 2}, db);
    ExecSql(method, {"A PRAZO", "N", 3}, db);
    const QString client = "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), ?, ?)";
    ExecSql(client, {7, "ANA SOUZA"}, db);
    // Bound as a parameter, the apostrophe needs no escaping; a test expects this exact name back
    // in FATURA and RECARQ.
    ExecSql(client, {8, "BRUNO D'ÁVILA"}, db);
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR,1), 5, 'CARLA')", {}, db);
}

void AddProduct(const QString& code, double stock, double peso, QSqlDatabase db)
{
    // The name is derived from the code, and the refusal messages quote it, as in "P3 - PRODUTO
    // P3".
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, PESO) VALUES (GEN_ID(PRODUTOS,1), ?, ?, ?, ?)",
            {code, "PRODUTO " + code, stock, peso}, db);
}

void AddKit(const QString& code, double commission, const std::vector<KitItem>& items, QSqlDatabase db)
{
    ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, COMISSAO) VALUES (GEN_ID(KITMASTER,1), ?, ?, ?)",
            {code, "KIT " + code, commission}, db);
    // Items link to their kit through its CODIGO, not its generated ID.
    for (const KitItem& i : items)
        ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), ?, ?, ?)",
                {code, i.product, i.quant}, db);
}

void AddComanda(int mesa, int professional, int client, double paidBefore, const std::vector<Line>& lines,
                QSqlDatabase db)
{
    // Calling this twice for the same mesa adds a second header, so tests close or delete a
    // comanda before building it again.
    ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR) VALUES (GEN_ID(CABMESA,1), ?, ?, ?, ?)",
            {mesa, professional, client, paidBefore}, db);
    for (const Line& l : lines)
        ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (GEN_ID(MESA,1), ?, ?, ?, ?, ?, ?)",
                {mesa, l.codigo, l.nomep, l.quant, l.valor, l.func}, db);
}

RowList Rows(const QString& sql, QSqlDatabase db)
{
    return testdb::RowStrings(sql, {}, db);
}

RowList Snapshot(QSqlDatabase db)
{
    RowList all;
    for (const char* sql :
         {"SELECT NUMERADOR FROM EMPRESA", "SELECT CODIGO, NOME, ULTFATURA FROM CLIENTES ORDER BY CODIGO",
          "SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO",
          "SELECT MESA, VENDEDOR, CLIENTE, VALOR FROM CABMESA ORDER BY ID",
          "SELECT MESA, CODIGO, QUANT, VALOR FROM MESA ORDER BY ID", "SELECT CD, VALOR FROM FORMAPAGA ORDER BY ID",
          "SELECT COUNT(*) FROM FATURA", "SELECT COUNT(*) FROM SERVICO", "SELECT COUNT(*) FROM RECARQ",
          "SELECT COUNT(*) FROM ESTFIC"}) {
        // The query text goes in before its rows, so a mismatch shows which query's rows differ.
        all.push_back(sql);
        const RowList rows = Rows(sql, db);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

} // namespace closefx
