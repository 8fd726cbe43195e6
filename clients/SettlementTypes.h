#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <vector>

// The settlement types (TIPBAIXA): a code and a name, kept in an editable list.
namespace settlement {

constexpr int kNameLength = 20;  // TIPBAIXA.NOME
inline const QString kMsgBadCode = QStringLiteral("Código inválido: informe um número inteiro.");

struct Type {
    int id = 0;      // 0: a row not yet stored
    QString code;    // as shown and typed
    QString name;
};

// Every type in code order. Throws DatabaseError.
std::vector<Type> List(QSqlDatabase db = AppDatabase());

// The empty text when every row can be stored, else the message to show.
QString Check(const std::vector<Type>& types);

// Stores the rows in one transaction: new rows (id 0) get their ID from the generator,
// the others are updated. Answers the rows with their IDs. Throws DatabaseError; the rows
// must have passed Check.
std::vector<Type> Save(std::vector<Type> types, QSqlDatabase db = AppDatabase());

// Deletes one stored type. Throws DatabaseError.
void Remove(int id, QSqlDatabase db = AppDatabase());

}  // namespace settlement
