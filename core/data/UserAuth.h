#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <optional>

// A row of the users table MORLEST, without its password.
struct UserRecord {
    int id = 0;
    QString name;   // NOME
    QString master; // MASTER: "S" manager, "N" employee, "G"/"C" counter only
    int rights = 0; // CHAVE
};

// Signs a user in by name and password. The name is looked up in the database with a bound
// parameter (blanks around it and letter case ignored) and only the rows of that name are
// read; the password is verified against each row's hash. When several rows match, the
// last one (highest ID) wins. A row still holding an old clear password that matches is
// rewritten as a hash on the spot, unless another connection holds the row: the sign-in
// does not wait for it, and the hash is written at a later sign-in or start. A blank name
// or a blank password is refused before any row is read. Throws DatabaseError when the
// table cannot be read.
std::optional<UserRecord> AuthenticateUser(const QString& typedName, const QString& typedPassword,
                                           QSqlDatabase db = AppDatabase());

struct SalonSession;

// One confirmation in the restricted-operation window: signs the user in and, on a match,
// records their MASTER and CHAVE as the session's AccessGranted and RightsMask; a failure
// counts in LoginAttemptCount. AccessGranted is "N" until someone signs in.
std::optional<UserRecord> ConfirmRestrictedSignIn(const QString& typedName, const QString& typedPassword,
                                                  SalonSession& session);
