/*
 * Insert rows into the listing tests' tables through SQL, each row taking its ID from that table's
 * sequence. A client's FAX and FONE are built from its code. An expense is dated on the day equal
 * to its register number. Every sale shares one date. A return is dated 30 days before it is due.
 * clearAll empties all seven tables, including TIPOS, which the window tests fill with product
 * groups.
 */
#pragma once
// Clients, suppliers, expenses, products, sales and returns of the listing tests.
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace listtest {

struct Client {
    int code;
    // day and month are kept as text in the DEPEN3 and DEPEN4 columns.
    QString name, street, city, state, zip, email, day, month;
};

inline void addClient(const Client& c)
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, EMAIL, DEPEN3, DEPEN4, FAX, FONE) "
            "VALUES (NEXT VALUE FOR CLIENTES, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.code, c.name, c.street, c.city, c.state, c.zip, c.email, c.day, c.month,
             "FIXO-" + QString::number(c.code), "ZAP-" + QString::number(c.code)});
}

inline void addReturn(int client, const QDate& due)
{
    // The return is recorded 30 days before it is due, and VALIDADE, the due date, is the column
    // the return listings select on.
    ExecSql("INSERT INTO HISTORICO (ID, DATA, VALIDADE, SERVICO, CLIENTE) VALUES (NEXT VALUE FOR HISTORICO, ?, ?, 'CORTE', ?)",
            {due.addDays(-30), due, client});
}

inline void addExpense(int cash, const QString& history, double value)
{
    // Because the register number is also the day of the month, each register is its own day in
    // the expense listing and gets its own day total.
    ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (NEXT VALUE FOR DESPLOJA, ?, ?, ?, ?)",
            {QDate(2026, 3, cash), history, value, cash});
}

inline void addProduct(const QString& code, const QString& name, int group)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE) VALUES (NEXT VALUE FOR PRODUTOS, ?, ?, ?, 'UN')",
            {code, name, group});
}

inline void addSale(int note, int cash, const QString& client, double value)
{
    // All sales fall on the same day, so the daily sales listing separates them only by register.
    ExecSql("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CAIXA) VALUES (NEXT VALUE FOR FATURA, ?, ?, ?, ?, ?)",
            {note, QDate(2026, 3, 10), client, value, cash});
}

inline void clearAll()
{
    testdb::ClearTables({"CLIENTES", "FORNECEDOR", "DESPLOJA", "PRODUTOS", "TIPOS", "FATURA", "HISTORICO"});
}

}  // namespace listtest
