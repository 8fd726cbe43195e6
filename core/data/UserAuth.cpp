#include "core/data/UserAuth.h"

#include "core/data/BoundedWaitTransaction.h"
#include "core/data/PasswordHash.h"
#include "core/data/Session.h"

#include <QDebug>
#include <vector>

std::optional<UserRecord> AuthenticateUser(const QString& typedName, const QString& typedPassword, QSqlDatabase db)
{
    struct Candidate {
        UserRecord user;
        QString stored;
    };
    // No user name is this long (NOME holds 15 letters); the bound value is cast to this size.
    constexpr int longestName = 255;
    const QString name = NormalizeLoginText(typedName);
    // A blank name or password never signs in, whatever rows older databases carry (a NULL
    // or empty password, a row with neither name nor password).
    if (name.isEmpty() || name.size() > longestName || NormalizeLoginText(typedPassword).isEmpty())
        return std::nullopt;
    std::vector<Candidate> candidates;
    {
        QSqlQuery q = ExecSql("SELECT ID, NOME, SENHA, MASTER, CHAVE FROM MORLEST "
                              "WHERE UPPER(TRIM(COALESCE(NOME, ''))) = CAST(? AS VARCHAR(255)) ORDER BY ID DESC",
                              {name}, db);
        while (q.next())
            candidates.push_back({{q.value(0).toInt(), q.value(1).toString(), q.value(3).toString(),
                                   q.value(4).toInt()},
                                  q.value(2).toString()});
    }
    for (const Candidate& c : candidates) {
        bool needsRehash = false;
        if (!VerifyPassword(c.stored, typedPassword, &needsRehash))
            continue;
        if (needsRehash) {
            try {
                // Signing in never waits for another workstation: a row it holds (in the
                // middle of an edit) fails the rewrite at once. Only the clear password read
                // above is replaced; one changed meanwhile stays.
                BoundedWaitTransaction tx(0, db);
                tx.exec("UPDATE MORLEST SET SENHA = ? WHERE ID = ? AND SENHA = ?",
                        {HashPassword(typedPassword), c.user.id, c.stored});
                tx.commit();
            } catch (const DatabaseError& e) {
                // The sign-in stands; the row is rewritten at a later sign-in or start.
                qWarning() << "could not replace the clear password of user id" << c.user.id << ":" << e.text();
            }
        }
        return c.user;
    }
    return std::nullopt;
}

std::optional<UserRecord> ConfirmRestrictedSignIn(const QString& typedName, const QString& typedPassword,
                                                  SalonSession& session)
{
    session.AccessGranted = QStringLiteral("N");
    const std::optional<UserRecord> user = AuthenticateUser(typedName, typedPassword);
    if (!user) {
        ++session.LoginAttemptCount;
        return std::nullopt;
    }
    session.AccessGranted = user->master;
    session.RightsMask = user->rights;
    return user;
}
