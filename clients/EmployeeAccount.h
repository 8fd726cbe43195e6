#pragma once
#include "core/data/Sql.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The professionals' employee account (VALES): what the salon advances to a professional
// (debits) and takes back (credits). The balance, what the professional owes, is the sum of
// DEBITO - CREDITO over all of the professional's entries. The commission report shows it
// too.
namespace vales {

inline const QString kMsgNotFound = QStringLiteral("|      Funcionario Não Localizado...        |");
inline const QString kMsgBadEntry = QStringLiteral("|   Erro no preenchimento...    |");
inline const QString kAskReceipt = QStringLiteral("Deseja Imprimir recibo?");
inline const QString kMsgBadDate = QStringLiteral("|   Data inicial inválida...    |");

// The professional's name, or none when no professional has that code. Throws DatabaseError.
std::optional<QString> ProfessionalName(int code, QSqlDatabase db = AppDatabase());

// Sum of DEBITO - CREDITO over every entry of the professional, rounded to the cent.
double Balance(int code, QSqlDatabase db = AppDatabase());
// The balance as the windows show it: "0.00" right-aligned in 12 positions.
QString BalanceText(double balance);

// "Movimento (D/C)": lower case is raised; any text but "C" is a debit.
QString NormalizeMovement(const QString& typed);
QString MovementWord(const QString& movement); // "Credito" / "Debito"

// One entry as typed in the debit and credit window.
struct EntryInput {
    QString code, date, history, value, movement;
};
struct SavedEntry {
    int code = 0;
    QDate date;
    QString history;
    double value = 0;
    bool credit = false;
};
enum class RecordResult {
    NothingWritten, // empty code: nothing to record, no message
    Refused,        // a field that cannot be stored: kMsgBadEntry, nothing written
    Saved,
};
struct RecordOutcome {
    RecordResult result = RecordResult::NothingWritten;
    SavedEntry entry;  // when Saved
    QString reason;    // when Refused: the database's short reason, if it refused
};

// Records one entry: a code that is not a whole number is cleared (nothing written), a
// blank value is 0; a value or a date that does not convert, or a refusal of the database,
// refuses the entry.
RecordOutcome RecordEntry(const EntryInput& in, QSqlDatabase db = AppDatabase());

// The account card: entries dated before `first` make up the opening balance; every later
// entry is listed, by date and then in the order it was entered.
struct CardRow {
    QDate date;
    QString hist; // the first 20 characters of HISTORICO
    double debit = 0, credit = 0;
};
struct Card {
    double opening = 0;
    std::vector<CardRow> rows;
    double closing() const;
};
Card BuildCard(int code, const QDate& first, QSqlDatabase db = AppDatabase());

}
