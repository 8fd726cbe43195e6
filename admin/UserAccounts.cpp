#include "admin/UserAccounts.h"

#include "core/data/PasswordHash.h"
#include "core/data/Sql.h"
#include "core/text/Rights.h"

int EncodeRights(const RightTicks& ticks)
{
    int mask = 0;
    for (size_t i = 0; i < kRightBits.size(); ++i)
        if (ticks[i])
            mask += kRightBits[i];
    return mask;
}

RightTicks DecodeRights(int chave)
{
    RightTicks ticks{};
    for (size_t i = 0; i < kRightBits.size(); ++i)
        ticks[i] = CheckRightBit(chave, kRightBits[i]) == QLatin1String("S");
    return ticks;
}

QString EncodeAccessType(int item) { return item == 0 ? QStringLiteral("S") : QStringLiteral("N"); }

int DecodeAccessType(const QString& master) { return master == QLatin1String("S") ? 0 : 1; }

QVector<UserRecord> ListUsers()
{
    QVector<UserRecord> users;
    QSqlQuery q = ExecSql("SELECT ID, NOME, MASTER, CHAVE FROM MORLEST ORDER BY ID");
    while (q.next())
        users.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return users;
}

namespace {
// True when some manager other than the given row remains. The other managers' rows are
// locked until the transaction ends, so two workstations cannot each remove "the other"
// last manager at the same moment.
bool anotherManagerRemains(int id)
{
    QSqlQuery q = ExecSql("SELECT ID FROM MORLEST WHERE MASTER = 'S' AND ID <> ? WITH LOCK", {id});
    bool any = false;
    while (q.next())
        any = true;
    return any;
}

bool isManagerRow(int id)
{
    return ScalarSql("SELECT MASTER FROM MORLEST WHERE ID = ?", {id}).toString() == QLatin1String("S");
}

bool hasStoredPassword(int id)
{
    return !ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = ?", {id}).toString().trimmed().isEmpty();
}

struct Refusal {
    QString message;
};
}

UserChange SaveUser(const UserEdit& edit)
{
    UserChange result;
    if (edit.name.trimmed().isEmpty()) {
        result.message = kUserNameMissing;
        return result;
    }
    // MORLEST.NOME holds 15 characters; a longer name is refused before anything is written.
    if (edit.name.size() > kUserNameWidth) {
        result.message = kUserNameTooLong;
        return result;
    }
    const QString master = EncodeAccessType(edit.accessType);
    const int chave = EncodeRights(edit.rights);
    const bool newPassword = !NormalizeLoginText(edit.password).isEmpty();
    try {
        const QString hash = newPassword ? HashPassword(edit.password) : QString();
        RunInTransaction([&] {
            if (!edit.id) {
                if (!newPassword)
                    throw Refusal{kUserPasswordMissing};
                result.id = NextGeneratorId("MORLEST");
                ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (?, ?, ?, ?, ?)",
                        {result.id, edit.name, hash, master, chave});
                return;
            }
            result.id = *edit.id;
            if (!newPassword && !hasStoredPassword(result.id))
                throw Refusal{kUserPasswordMissing};
            if (master != QLatin1String("S") && isManagerRow(result.id) && !anotherManagerRemains(result.id))
                throw Refusal{kLastManagerKept};
            QSqlQuery q = newPassword
                ? ExecSql("UPDATE MORLEST SET NOME = ?, SENHA = ?, MASTER = ?, CHAVE = ? WHERE ID = ?",
                          {edit.name, hash, master, chave, result.id})
                : ExecSql("UPDATE MORLEST SET NOME = ?, MASTER = ?, CHAVE = ? WHERE ID = ?",
                          {edit.name, master, chave, result.id});
            if (q.numRowsAffected() != 1)
                throw DatabaseError("O usuário não existe mais no banco de dados.");
        });
        result.ok = true;
    } catch (const Refusal& r) {
        result.message = r.message;
    } catch (const DatabaseError& e) {
        result.message = "Não foi possível gravar o usuário.\n" + e.text();
    }
    return result;
}

UserChange DeleteUser(int id)
{
    UserChange result;
    result.id = id;
    try {
        RunInTransaction([&] {
            if (isManagerRow(id) && !anotherManagerRemains(id))
                throw Refusal{kLastManagerKept};
            ExecSql("DELETE FROM MORLEST WHERE ID = ?", {id});
        });
        result.ok = true;
    } catch (const Refusal& r) {
        result.message = r.message;
    } catch (const DatabaseError& e) {
        result.message = "Não foi possível excluir o usuário.\n" + e.text();
    }
    return result;
}
