#pragma once
#include "clients/ClientAccount.h"

#include <QString>
#include <vector>

// The client statement report: one client's current account, debit and credit lines with
// the balance owed, printed on a normal or a narrow page.
namespace statement {

inline const QString kMsgNotFound = QStringLiteral("|      Não Localizado       |");
inline const QString kMsgNoClient = QStringLiteral("         Cliente não Cadastrado            ");

// The typed code as a number; a text that is not one counts as 0.
int CodeOf(const QString& typed);

// The name of the client with this code; false when no client carries it.
// Throws DatabaseError.
bool FindClient(int code, QString* name);

struct Result {
    bool found = false;  // false: no client with that code, nothing was built
    int code = 0;
    QString name;
    std::vector<account::Line> lines;
};

// The statement of the typed client code. Throws DatabaseError (nothing is printed then).
Result Build(const QString& typedCode);

// The report's client line: code, " - " and name.
QString ClientCaption(const Result& r);

}  // namespace statement
