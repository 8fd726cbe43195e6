#include "core/data/SchemaUpgrade.h"

#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"

#include <QDebug>

const std::vector<SchemaColumn>& UpgradeColumns()
{
    static const std::vector<SchemaColumn> cols = {
        {"MESA", "RETORNO", "VARCHAR(1)"},       {"PRODUTOS", "TIPOPROD", "VARCHAR(15)"},
        {"VENDEDOR", "TIPOAGENDA", "SMALLINT"},  {"ESTFIC", "CODKIT", "VARCHAR(15)"},
        {"EMPRESA", "UID", "VARCHAR(100)"},      {"AGENDAMENTO", "CLIENTE_NOME", "VARCHAR(40)"},
    };
    return cols;
}

QStringList UpgradeSchema()
{
    QStringList added;
    for (const SchemaColumn& c : UpgradeColumns()) {
        try {
            QSqlQuery& q = LOGON->RunNamedQuery(
                "Atualiza",
                "select * from rdb$relation_fields  where RDB$RELATION_FIELDS.rdb$relation_name = ? "
                "AND  RDB$RELATION_FIELDS.RDB$FIELD_NAME = ?",
                "OPEN", {c.table, c.column});
            const bool missing = !q.isValid();
            q.finish();
            if (missing) {
                LOGON->RunNamedQuery("Atualiza2", "ALTER TABLE " + c.table + " ADD " + c.column + " " + c.type, "EXEC");
                added << c.table + "." + c.column;
            }
        } catch (...) {
            // An optional column: the operations that use it report the database's error.
        }
    }
    LOGON->Query("Atualiza").finish();
    UpgradeUserPasswordColumn();
    return added;
}

bool UpgradeUserPasswordColumn()
{
    try {
        QSqlQuery& q = LOGON->RunNamedQuery(
            "Atualiza",
            "select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
            "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'MORLEST' "
            "and r.RDB$FIELD_NAME = 'SENHA'",
            "OPEN");
        const bool narrow = q.isValid() && q.value(0).toInt() < kUserPasswordColumnLength;
        q.finish();
        if (!narrow)
            return false;
        LOGON->RunNamedQuery("Atualiza2",
                             "ALTER TABLE MORLEST ALTER COLUMN SENHA TYPE VARCHAR(" +
                                 QString::number(kUserPasswordColumnLength) + ")",
                             "EXEC");
        return true;
    } catch (const DatabaseError& e) {
        // Until it is widened, passwords typed the old way still sign in; their hashes are
        // written once the column can hold them.
        qWarning() << "MORLEST.SENHA could not be widened:" << e.text();
        return false;
    }
}
