#pragma once
// Clients, titles, commission rows and the cash register of the receivables tests.
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace rectest {

inline QDate d(int day, int month) { return QDate(2026, month, day); }
inline QVariant dv(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate)); }

inline void addClient(int code, const QString& name, double limit = 0, const QString& fax = {},
                      QSqlDatabase db = AppDatabase())
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME, FAX, LIMITE) VALUES (NEXT VALUE FOR CLIENTES, ?, ?, ?, ?)",
            {code, name, fax, limit}, db);
}

// A title; an empty number is stored as null, like the entries typed in the receivables window.
inline int addTitle(int client, const QString& number, const QString& name, const QDate& issue, const QDate& due,
                    const QDate& paid, double value, QSqlDatabase db = AppDatabase())
{
    const int id = NextGeneratorId("RECARQ", "GeraID", db);
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, number.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(number), client, name, dv(issue),
             dv(due), dv(paid), value, 0.0, 1},
            db);
    return id;
}

inline void addCommission(int sale, int type, double value, QSqlDatabase db = AppDatabase())
{
    ExecSql("INSERT INTO SERVICO (ID, CONTROLE, TIPO, VALOR, CAIXA, CODIGO) VALUES (NEXT VALUE FOR SERVICO, ?, ?, ?, 0, 1)",
            {sale, type, value}, db);
}

inline void setCash(int number, QSqlDatabase db = AppDatabase())
{
    ExecSql("UPDATE CONTCAIXA SET CAIXA = ?", {number}, db);
}

inline void clearAll()
{
    testdb::ClearTables({"CLIENTES", "RECARQ", "SERVICO", "TIPBAIXA"});
    setCash(0);
}

}  // namespace rectest
