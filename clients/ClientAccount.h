#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// A client's current account, read from the receivable titles (RECARQ): each title gives a
// debit line when it was issued and a credit line when it was settled, with the balance the
// client owes after each line. Sale titles carry the client's name in NOME; entries typed in
// the receivables window carry ":" and a description there. Both the client statement and the
// receivables window build their lines here; they differ only in the rules below.
namespace account {

// One RECARQ row as the account reads it; an empty date column gives an invalid QDate.
struct Title {
    int id = 0;
    QString number;  // DUPLICATA
    QString name;    // NOME
    QDate issue;     // EMISSAO
    QDate due;       // VENCIMENTO
    QDate paid;      // BAIXA
    Money value;     // VALOR
    bool outOfRange = false; // VALOR beyond the one range (an older database): value 0
};

// The client's titles in title-number order (ties by ID, so the order is the same every
// time). Throws DatabaseError.
std::vector<Title> ReadClientTitles(int clientCode, QSqlDatabase db = AppDatabase());

// One statement line.
struct Line {
    int titleId = 0;               // the title's ID ("Cod Lanc")
    QDate date;                    // issue date on a debit line, settlement date on a credit line
    QString history;
    QDate due;                     // invalid when the line shows no due date
    std::optional<Money> debit;    // set on debit lines only
    std::optional<Money> credit;   // set on credit lines only
    Money balance;                 // owed after this line
    bool outOfRange = false;       // the title's VALOR is beyond the range: shown marked, not added

    bool isDebit() const { return debit.has_value(); }
};

// Which window builds the lines, and on which occasion: each has its own texts.
enum class Occasion {
    Statement,       // the client statement report
    ClientChosen,    // receivables window: a client typed or chosen
    Rebuild,         // receivables window: the rebuild button
    AfterDeletion,   // receivables window: after an entry was deleted
    AfterEntry,      // receivables window: after a debit or payment was entered
};

constexpr int kHistoryLength = 25;  // the staged history text

// A sale title of the client: its NOME does not begin with the typed entries' ":" (a sale
// title keeps the name the client had at the sale), or it is the client's name.
bool IsSaleTitle(const Title& t, const QString& clientName);

// The lines of one client's titles, each title's debit line before its credit line.
// Statement: a debit line when the title was issued and is either unsettled or a sale title
// with both due and settlement dates; histories "Fatura do Titulo " / "Pag do Titulo " and
// the whole title number (never cut), other rows their NOME cut at 25; credit lines show no
// due date; the lines keep the titles' order.
// Receivables occasions: a debit line when issued and either a sale title or unsettled;
// Rebuild and AfterEntry leave out titles with issue, due and settlement dates; sale titles'
// histories as the receivables window writes them, with the whole title number; typed
// entries their NOME cut at 25 on debit lines and after a deletion, their (empty) DUPLICATA
// on the other credit lines; the lines are ordered by date (lines of one date keep their
// order) before the balance runs.
std::vector<Line> BuildLines(const std::vector<Title>& titles, const QString& clientName, Occasion occasion);

// What the client owes after the last line (0 without lines).
Money FinalBalance(const std::vector<Line>& lines);

}  // namespace account
