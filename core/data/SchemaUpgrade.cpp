#include "core/data/SchemaUpgrade.h"

#include "core/data/UnitLogon.h"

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
    return added;
}
