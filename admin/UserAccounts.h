#pragma once
#include "core/data/UserAuth.h"

#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The users window's logic: the list of users, the access type and the six rights, saving
// and deleting. Passwords are written as hashes and never read back.

// The rights tick boxes, in the window's order, and their bits in CHAVE.
inline constexpr std::array<int, 6> kRightBits = {1, 2, 4, 8, 16, 32};
using RightTicks = std::array<bool, 6>;

int EncodeRights(const RightTicks& ticks);
RightTicks DecodeRights(int chave);

// The access-type radio group: item 0 "Gerência" is MASTER "S", item 1 "Funcionário" "N";
// any stored value but "S" shows as "Funcionário".
QString EncodeAccessType(int item);
int DecodeAccessType(const QString& master);

// What the window asks to store. An empty password keeps the stored one of an existing user.
struct UserEdit {
    std::optional<int> id; // empty for a new user
    QString name;
    QString password;
    int accessType = 1;
    RightTicks rights{};
};

struct UserChange {
    bool ok = false;
    QString message; // why it was refused or failed, for the message window
    int id = 0;      // the row written
};

// Messages of the refusals.
inline const QString kUserNameMissing = QStringLiteral("Informe o nome do usuário.");
constexpr int kUserNameWidth = 15; // MORLEST.NOME
inline const QString kUserNameTooLong = QStringLiteral("O nome do usuário tem no máximo 15 caracteres.");
inline const QString kUserPasswordMissing = QStringLiteral("Informe a senha do usuário.");
inline const QString kLastManagerKept =
    QStringLiteral("É obrigatório deixar um usuário do tipo GERÊNCIA.\nOperação cancelada.");

// Every user, in the table's order (by ID), without passwords.
QVector<UserRecord> ListUsers();

// Validates and writes one user in one transaction: a new row takes its ID from the
// generator MORLEST. Refuses an empty name, an empty password (a new user, or one with no
// password stored) and demoting the last manager; a database failure is reported.
UserChange SaveUser(const UserEdit& edit);

// Deletes a user, refusing the last manager; a database failure is reported.
UserChange DeleteUser(int id);
