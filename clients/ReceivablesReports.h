#pragma once
#include "clients/ClientAccount.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// What the receivables reports select: every client's open balance (the debit listing), the
// titles due in a period (all clients or one), and a client's movement card.
namespace recreports {

inline const QString kAllTypes = QStringLiteral("T - Todos");
inline const QString kMsgBadDates = QStringLiteral("Período inválido: informe as duas datas (dd/mm/aa).");

// ---- Debit listing ---------------------------------------------------------------------
// The summing query of the listing: every client code's balance (CODIGO, SALDO), in code
// order. A title adds nothing when it has issue, due and settlement dates; its value when
// issued and unsettled; minus its value when settled. Rounded to the cent. A title whose
// value is beyond the one range (an older database) adds nothing and is counted in FORA. The titles are
// read in the order they are stored and sorted, not walked through the code index: the walk
// visits a data page per title and, once the titles outgrow the page cache, reads it from
// disk each time (about four times slower over 500,000 titles).
extern const char* const kBalanceSums;

// One client of the listing.
struct Debtor {
    int code = 0;
    QString name, phone;  // NOME, FAX
    double balance = 0;   // the new LIMITE
    bool outOfRange = false; // a title beyond the range was left out of the balance: marked
};

// Sets CLIENTES.LIMITE of every client to the sum over its titles and answers the clients
// whose balance is not zero (or who have a title left out), in code order (then as registered). The balances come from one
// summing query, compared on the server with the stored ones as the clients are read; only
// the clients whose balance changed are written, all in one transaction. Throws DatabaseError.
std::vector<Debtor> DebitListing(QSqlDatabase db = AppDatabase());

// ---- Titles by due period ----------------------------------------------------------------
enum class Status { OpenOnly = 0, Settled = 1, All = 2 };  // "So em aberto", "Baixados", "Todos"

struct Request {
    QString firstDate, lastDate;  // as typed, "dd/mm/yy"
    QString typeItem = kAllTypes; // the period report's "Tipo": "T - Todos", "1" … "6"
    QString client = "0";         // the report by client: "0" every client
    Status status = Status::OpenOnly;
};

// The "Tipo" list of the period report.
QStringList TypeItems();

// The client field of the report by client: a whole number, else 0 (every client).
int ClientOf(const QString& typed);

// The empty text when the request can run, else the message to show.
QString CheckRequest(const Request& r);

// Stages the titles due in the period (both dates included) that pass the type, client and
// status choices, in due-date order (then as written): title, client code and name, the
// three dates, value, interest, type. Rows are emptied first. Throws DatabaseError.
void StageTitles(const Request& r, std::vector<BalanceteRow>& rows, QSqlDatabase db = AppDatabase());

// "d1 A d2" as typed.
QString PeriodText(const Request& r);

// ---- Client movement card ---------------------------------------------------------------
// The client's current-account lines dated in the period (both dates included), each with
// the balance owed after it counting every earlier title. Throws DatabaseError.
std::vector<account::Line> ClientCard(int client, const QString& clientName, const QDate& first, const QDate& last,
                                      QSqlDatabase db = AppDatabase());

}  // namespace recreports
