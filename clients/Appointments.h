#pragma once
// One appointment as the editor shows it and writes it, without widgets: the lists it picks
// from, a new one's first values, the stored one read back, the checks made before the
// editor closes, and the insert or update (a professional never gets two appointments at
// one start time, also when two workstations book at once).
#include "core/data/Sql.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include <vector>

namespace appointments {

inline constexpr int kNoChoice = -1;
inline constexpr int kClientNameLength = 40;  // AGENDAMENTO.CLIENTE_NOME
inline constexpr int kServiceLength = 60;     // AGENDAMENTO.SERVICO

struct Choice {
    int id = 0;
    QString name;
};
// "SELECT ID, NOME FROM VENDEDOR ORDER BY NOME" / the same of CLIENTES.
std::vector<Choice> Professionals(QSqlDatabase db = AppDatabase());
std::vector<Choice> Clients(QSqlDatabase db = AppDatabase());

// What the editor's fields hold.
struct Form {
    QDate date;
    QTime start;
    QTime end;
    int professionalId = kNoChoice;  // kNoChoice: none chosen
    int clientId = kNoChoice;        // kNoChoice: no listed client picked
    QString clientText;              // the client list's text
    QString service;
    QString value;                   // as typed
    int status = 0;
    QString notes;
};

// A new appointment: that professional (0 for none), day and start, ending 30 minutes
// later (past midnight it wraps: 23:45 ends at 00:15), "Marcado".
Form NewForm(int professionalId, const QDate& date, const QTime& start);

// The stored appointment as the editor shows it; the client is picked when `clients`
// holds its id, otherwise its saved name is the list's text. Nothing when it is gone.
std::optional<Form> ReadForm(int id, const std::vector<Choice>& clients, QSqlDatabase db = AppDatabase());

// The value typed: blank gives no value; a comma or a point marks the decimals
// ("35,50" and "35.50" are 35.5). False when it is not an amount.
bool ParseValue(const QString& typed, QVariant* value);

// True for an end earlier than the start (10:00 to 09:30). An earlier end that makes an
// appointment of less than twelve hours is read as past midnight (23:45 to 00:15) and is not.
bool EndsBeforeStart(const QTime& start, const QTime& end);

inline const char* const kMsgEndBeforeStart = "O horário final deve ser depois do horário inicial.";

// The refusal for what is typed, "" when it can be saved: a value that is not an amount,
// no professional, a start off the agenda's half hours (it would show nowhere), an end
// before the start.
QString Validate(const Form& form);

enum class Outcome { Saved, Refused, Gone, Failed };
struct SaveResult {
    Outcome outcome = Outcome::Failed;
    QString message;  // what to tell the user when not saved
};

inline const char* const kMsgTaken = "Este funcionário já tem um agendamento neste dia e horário.";
inline const char* const kMsgGone = "Este agendamento foi excluído em outra estação.";

// Inserts a new appointment / rewrites appointment `id`, after Validate and the check that
// the professional's time is free, in one transaction.
SaveResult Insert(const Form& form, QSqlDatabase db = AppDatabase());
SaveResult Update(int id, const Form& form, QSqlDatabase db = AppDatabase());

}  // namespace appointments
