#pragma once
#include "core/data/Sql.h"

#include <QDate>
#include <QString>

// The cash register control: CONTCAIXA holds one row with the open register number
// (CAIXA, 0 when closed) and the last number handed out (NUMEDADOR); CONTDATA one row per
// opened number with its date and opening float. Every action reads the state from the
// database at the moment it runs, inside its own transaction, so two workstations acting
// at once can never both open a register or take the same number.
namespace cash {

// Messages of the cash register window (title "ATENÇÃO", mode "1").
inline const QString kMsgFillDateAndFloat = QStringLiteral("|        Preencha os Campos Data e Valor       |");
inline const QString kMsgAlreadyOpen = QStringLiteral("|         Caixa ja aberto...          |");
inline const QString kMsgOpened = QStringLiteral("|             Foi Aberto Novo Caixa             |");
inline const QString kMsgAlreadyClosed = QStringLiteral("|         Caixa ja Fechado...          |");
inline const QString kMsgClosed = QStringLiteral("|             O Caixa foi Fechado             |");
// Only a number that was opened once (it has its CONTDATA row) may be reopened.
inline const QString kMsgNeverOpened = QStringLiteral("|         Caixa nunca foi aberto...          |");
// Another workstation keeps the control row (it stopped in the middle of a write): the
// action gave up after a few seconds and wrote nothing. Open, close and reopen below, and
// the counter sale's openings, wait that long at most, then throw RowHeldError with it.
QString HeldMessage();
// The control row is missing (a data reset interrupted half-way).
inline const QString kMsgNoControlRow =
    QStringLiteral("|   Controle do caixa (CONTCAIXA) sem registro, refaça a inicialização do caixa   |");

struct State {
    bool controlRowFound = false;
    int openNumber = 0;   // CONTCAIXA.CAIXA, 0 when closed
    int lastNumber = 0;   // CONTCAIXA.NUMEDADOR
    bool isOpen() const { return openNumber != 0; }
};

// The control row as it is now.
State ReadState(QSqlDatabase db = AppDatabase());

enum class Outcome {
    Opened,
    Closed,
    Reopened,
    Unchanged,       // reopening number 0 while closed: stays closed, nothing said
    InvalidInput,
    AlreadyOpen,
    AlreadyClosed,
    NeverOpened,
    NoControlRow,
};

struct Result {
    Outcome outcome = Outcome::Unchanged;
    int number = 0;   // the open number after the action (0 when closed)
    QString message;  // what the window shows; empty for none
    bool changed() const
    {
        return outcome == Outcome::Opened || outcome == Outcome::Closed || outcome == Outcome::Reopened;
    }
};

// Opens the next register with the typed date ("dd/mm/yy") and float (decimal comma).
// In one transaction the control row moves from closed to NUMEDADOR + 1 and the CONTDATA
// row of that number is written; or nothing is written at all.
Result OpenNew(const QString& dateText, const QString& floatText, QDate today = QDate::currentDate(),
               QSqlDatabase db = AppDatabase());

// Closes the open register (CAIXA := 0); NUMEDADOR keeps the last number.
Result Close(QSqlDatabase db = AppDatabase());

// Reopens an earlier register so that postings can still reach it. A text that is not a
// number is 0, which leaves a closed register closed.
Result Reopen(const QString& numberText, QSqlDatabase db = AppDatabase());

// "Caixa Aberto" / "Caixa Fechado".
QString StateCaption(int openNumber);
// The state when the control row could not be read: neither open nor closed.
inline const QString kStateUnread = QStringLiteral("Caixa não lido");
// The open number as "0000000", or "" when closed.
QString NumberCaption(int openNumber);

// The float field's typing rule: before a key is applied a blank text becomes "0"; when
// the text so far is not a number it loses its last character, the key is swallowed and
// the error is shown; a typed "." becomes ",".
struct FloatKey {
    QString text;     // the field's text before the key is inserted
    QChar key;        // the key to insert, or a null QChar when swallowed
    QString error;    // message to show, empty when none
};
FloatKey FilterFloatKey(const QString& textSoFar, QChar typed);

}
