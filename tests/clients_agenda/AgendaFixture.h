#pragma once
// A salon with three professionals (codes 1, 2, 3; the third without a name), two clients
// and no appointments; helpers to book and read appointments straight in the database.
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace agendatest {

inline const QDate kDay(2026, 3, 10);

class AgendaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Tabela)
            Tabela->closeAll();
        testdb::ClearTables({"AGENDAMENTO", "VENDEDOR", "CLIENTES"});
        ExecSql("UPDATE EMPRESA SET SCC1 = 0, SCC2 = 0");
        // Ids deliberately unlike the codes: the agenda orders by code and keys by id.
        ana = professional(12, 2, "ANA");
        bia = professional(7, 1, "BIA");
        noName = professional(30, 3, "");
        maria = client(5, 1, "MARIA DA SILVA SOUZA");
        joao = client(6, 2, "JOÃO PEREIRA");
    }

    static int professional(int id, int code, const QString& name)
    {
        ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)", {id, code, name});
        return id;
    }
    static int client(int id, int code, const QString& name)
    {
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (?, ?, ?)", {id, code, name});
        return id;
    }
    // Books straight in the table; returns the appointment's id.
    static int book(int professionalId, const QTime& start, const QVariant& clientId, const QString& service,
                    const QVariant& clientName = QVariant(QMetaType::fromType<QString>()), const QDate& day = kDay)
    {
        ExecSql("INSERT INTO AGENDAMENTO (DATA, HORA_INICIO, HORA_FIM, FUNCIONARIO_ID, CLIENTE_ID, CLIENTE_NOME, "
                "SERVICO, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                {day, start, start.addSecs(1800), professionalId,
                 clientId.isValid() ? clientId : QVariant(QMetaType::fromType<int>()), clientName, service});
        return ScalarSql("SELECT MAX(ID) FROM AGENDAMENTO").toInt();
    }
    static int count(const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return ScalarSql("SELECT COUNT(*) FROM AGENDAMENTO WHERE " + where, params).toInt();
    }

    int ana = 0, bia = 0, noName = 0, maria = 0, joao = 0;
};

}  // namespace agendatest
