#pragma once
// Suppliers, settlement types and payable titles of the payables tests.
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace paytest {

inline void addSupplier(int code, const QString& name)
{
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)",
            {NextGeneratorId("FORNECEDOR"), code, name});
}

inline void addType(int code, const QString& name)
{
    ExecSql("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (?, ?, ?)", {NextGeneratorId("TIPBAIXA"), code, name});
}

struct Title {
    QString title;
    int supplier;
    QString name;
    QDate issue, due, paid;
    double value, interest;
    QVariant type = QVariant();
};

inline void addTitle(const Title& t)
{
    auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    ExecSql("INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {NextGeneratorId("PAGARQ"), t.title, t.supplier, t.name, date(t.issue), date(t.due), date(t.paid),
             t.value, t.interest, t.type});
}

inline void addMove(const QString& title, const QVariant& supplier, const QDate& date, double value,
                    const QString& dc)
{
    ExecSql("INSERT INTO PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC) VALUES (?, ?, ?, ?, ?, ?)",
            {NextGeneratorId("PAGFIC"), title, supplier, date, value, dc});
}

inline QDate d(int day, int month) { return QDate(2025, month, day); }

inline testdb::RowList titles()
{
    return testdb::RowStrings("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, BANCO "
                              "FROM PAGARQ ORDER BY ID");
}

inline testdb::RowList moves()
{
    return testdb::RowStrings("SELECT DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, JUROS, DC FROM PAGFIC ORDER BY ID");
}

class PayablesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"PAGARQ", "PAGFIC", "FORNECEDOR", "TIPBAIXA"});
        addSupplier(5, "DISTRIBUIDORA BELA");
        addSupplier(7, "COSMETICOS SOL");
        addType(1, "DINHEIRO");
        addType(2, "BOLETO");
    }
    void TearDown() override { Tabela->closeAll(); }
};

}  // namespace paytest
