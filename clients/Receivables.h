#pragma once
#include "clients/ClientAccount.h"
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QDate>
#include <QString>
#include <vector>

// The receivables window's writes: a debit or a payment typed for a client, the release of
// one sale's pending commissions that may go with it, and the deletion of an entry. Each
// user action is one transaction; the open cash register is read inside it, at the moment
// the user confirms.
namespace receivables {

inline const QString kCashOpenText = QStringLiteral("|     Caixa Aberto      |");
inline const QString kCashClosedText = QStringLiteral("|    Caixa Fechado      |");
inline const QString kCashUnreadText = QStringLiteral("|   Caixa não lido      |");
inline const QString kMsgCashClosed = QStringLiteral("|    O caixa precisa ser aberto...      |");
inline const QString kMsgNoClient = QStringLiteral("         Cliente não Cadastrado            ");
inline const QString kMsgFill = QStringLiteral("|     erro no preenchimento...     |");
inline const QString kMsgChooseClient = QStringLiteral("Escolha o cliente e veja os lançamentos antes de excluir.");
inline const QString kCashNote =
    QStringLiteral("Para informar pagamentos ou informar débitos, é necessario abrir o caixa");

constexpr int kHistoryMax = 49;  // RECARQ.NOME holds ":" and the typed history

// CONTCAIXA.CAIXA: the open cash register number, 0 when closed. Throws DatabaseError.
int OpenCashNumber(QSqlDatabase db = AppDatabase());

// What the entry fields hold, as typed.
struct Entry {
    QString client;   // Edit2
    QString date;     // MaskEdit1, dd/mm/yy
    QString sale;     // Edit1, the sale whose commissions are released
    QString history;  // Edit3
    QString kind;     // ComboBox2: "C" a payment, anything else a debit
    QString release;  // Edit5: "S" releases the sale's pending commissions
    QString amount;   // Edit4
};

// The sale number of the release field: the typed number without leading zeros; a text that
// is not a whole number gives 9999999, which no sale carries.
int ReleaseSaleNumber(const QString& typed);

struct EntryResult {
    enum class Outcome { Saved, CashClosed, Refused };
    Outcome outcome = Outcome::Refused;
    int titleId = 0;   // the new RECARQ row
    int released = 0;  // commission rows turned from pending to released
    bool releaseMade = false;  // the release ran (on its own when the entry was refused)
    QString message;   // what to show for CashClosed and Refused
};

// Writes the entry and the release it asks for in one transaction: either both are stored
// or neither. A code, date or amount that does not read, an empty code or a code of no
// client is refused; a closed cash register refuses everything. When the entry is refused
// (by its fields or by the database) and a release was asked for, the release is still made,
// in its own transaction, and the message says both what was released and why the entry was
// not written. Throws DatabaseError when the database refuses and nothing was stored.
EntryResult Enter(const Entry& entry, QSqlDatabase db = AppDatabase());

// What a release made on its own says: how many pending commissions of the sale went.
QString ReleaseText(int sale, int released);

// The deletion window's number: a whole number, else 0 (nothing is deleted).
int DeletionNumber(const QString& typed);

// Deletes the title with that ID when it belongs to the client and is among the shown
// lines; returns whether a row went. Throws DatabaseError.
bool DeleteEntry(int clientCode, int titleId, const std::vector<account::Line>& shown,
                 QSqlDatabase db = AppDatabase());

// The statement of a client for one occasion of the window (reads the titles).
std::vector<account::Line> Statement(int clientCode, const QString& clientName, account::Occasion occasion,
                                     QSqlDatabase db = AppDatabase());

}  // namespace receivables
