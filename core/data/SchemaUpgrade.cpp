#include "core/data/SchemaUpgrade.h"

#include "core/data/PasswordHash.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"

#include <QDebug>
#include <vector>

namespace {
// Declared width of MORLEST.SENHA, 0 when the column cannot be found.
int userPasswordColumnLength()
{
    return ScalarSql("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                     "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'MORLEST' "
                     "and r.RDB$FIELD_NAME = 'SENHA'")
        .toInt();
}
}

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
    UpgradeSchemaIndexes();
    UpgradeUserPasswordColumn();
    HashClearUserPasswords();
    return added;
}

const std::vector<SchemaIndex>& UpgradeIndexes()
{
    static const std::vector<SchemaIndex> indexes = {
        {"IX_AGENDAMENTO_DIA", "AGENDAMENTO", "DATA, FUNCIONARIO_ID, HORA_INICIO"},
        {"IX_RECARQ_CODIGO", "RECARQ", "CODIGO"},
        {"IX_RECARQ_VENCIMENTO", "RECARQ", "VENCIMENTO"},
        {"IX_DESPLOJA_CAIXA", "DESPLOJA", "CAIXA"},
        {"IX_ESTFIC_NFISCAL", "ESTFIC", "NFISCAL"},
    };
    return indexes;
}

QStringList UpgradeSchemaIndexes()
{
    QStringList created;
    for (const SchemaIndex& ix : UpgradeIndexes()) {
        try {
            if (ScalarSql("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {ix.name}).isValid())
                continue;
            ExecSql("CREATE INDEX " + ix.name + " ON " + ix.table + " (" + ix.columns + ")");
            created << ix.name;
        } catch (const DatabaseError& e) {
            // Only speed depends on it: the reads work without it.
            qWarning() << "index" << ix.name << "could not be created:" << e.text();
        }
    }
    return created;
}

bool UpgradeUserPasswordColumn()
{
    try {
        const int length = userPasswordColumnLength();
        if (length == 0 || length >= kUserPasswordColumnLength)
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

int HashClearUserPasswords()
{
    struct ClearRow {
        int id;
        QString password;
    };
    int hashed = 0;
    try {
        // The database applies a column's new width only when the widening commits, so the
        // hashes are written in a transaction of their own; a start cut short between the
        // two finishes the work at the next start.
        if (userPasswordColumnLength() < kUserPasswordColumnLength)
            return 0;
        RunInTransaction([&] {
            hashed = 0;
            std::vector<ClearRow> rows;
            {
                QSqlQuery q = ExecSql("SELECT ID, SENHA FROM MORLEST WHERE SENHA IS NOT NULL");
                while (q.next()) {
                    const QString stored = q.value(1).toString();
                    if (!IsPasswordHash(stored) && !NormalizeLoginText(stored).isEmpty())
                        rows.push_back({q.value(0).toInt(), stored});
                }
                ThrowIfFetchFailed(q);
            }
            for (const ClearRow& r : rows) {
                // Only the password read above is replaced: one changed meanwhile stays.
                QSqlQuery u = ExecSql("UPDATE MORLEST SET SENHA = ? WHERE ID = ? AND SENHA = ?",
                                      {HashPassword(r.password), r.id, r.password});
                hashed += u.numRowsAffected() > 0 ? 1 : 0;
            }
        });
    } catch (const std::exception& e) {
        // Clear passwords still sign in and are hashed at that sign-in or the next start.
        qWarning() << "clear user passwords could not be hashed:" << e.what();
        return 0;
    }
    return hashed;
}
