#pragma once
// Clients, products, stock exits and returns of the client history tests.
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace histtest {

inline QDate d(int day, int month) { return QDate(2026, month, day); }
inline QVariant dv(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate)); }

inline void addClient(int code, const QString& name, const QString& phone = {}, const QString& email = {})
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, FONE, EMAIL) VALUES (NEXT VALUE FOR CLIENTES, ?, ?, ?, ?)",
            {code, name, phone, email});
}

inline void addProduct(const QString& code, const QString& name)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR PRODUTOS, ?, ?)", {code, name});
}

// A stock exit; nfiscal 0 stands for a manual exit without sale number.
inline void addExit(int client, const QString& code, const QDate& date, double quantity, double value, int cash,
                    int nfiscal = 100, const QString& history = "VENDA")
{
    ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, CLIENTE, CAIXA, NFISCAL) "
            "VALUES (NEXT VALUE FOR ESTFIC, ?, ?, ?, ?, ?, ?, ?, ?)",
            {code, date, history, quantity, value, client, cash, nfiscal ? QVariant(nfiscal) : QVariant(QMetaType(QMetaType::Int))});
}

inline void clearAll()
{
    testdb::ClearTables({"CLIENTES", "PRODUTOS", "ESTFIC", "HISTORICO", "RECARQ"});
}

}  // namespace histtest
