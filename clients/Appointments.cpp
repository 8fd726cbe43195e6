#include "clients/Appointments.h"

#include "clients/Agenda.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace appointments {

namespace {

std::vector<Choice> choices(const QString& sql, QSqlDatabase db)
{
    std::vector<Choice> out;
    QSqlQuery q = ExecSql(sql, {}, db);
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    ThrowIfFetchFailed(q);
    return out;
}

QVariant nullOf(QMetaType type)
{
    return QVariant(type);
}

// The values of the statement's parameters after the client, service and value rules.
struct Values {
    QVariant client, clientName, service, value;
};

Values valuesOf(const Form& f, bool update)
{
    Values v;
    const QString typed = f.clientText.trimmed();
    if (f.clientId != kNoChoice) {
        v.client = f.clientId;
        // An edited appointment keeps the picked client's name as it reads now.
        v.clientName = update ? QVariant(typed) : nullOf(QMetaType::fromType<QString>());
    } else {
        v.client = nullOf(QMetaType::fromType<int>());
        v.clientName = (typed.isEmpty() && !update) ? nullOf(QMetaType::fromType<QString>()) : QVariant(typed);
    }
    const QString service = f.service.trimmed();
    v.service = (update && service.isEmpty()) ? nullOf(QMetaType::fromType<QString>()) : QVariant(service);
    ParseValue(f.value, &v.value);
    return v;
}

// Every workstation that books passes through this one-row lock, so the check below sees
// what the others committed before.
void takeBookingLock(QSqlDatabase db)
{
    ExecSql("UPDATE GERAID SET ID = ID", {}, db);
}

// A cancelled appointment neither holds its time nor is kept from one already booked there.
bool slotTaken(const Form& f, int ownId, QSqlDatabase db)
{
    if (f.status == agenda::kStatusCancelled)
        return false;
    return ScalarSql("SELECT FIRST 1 ID FROM AGENDAMENTO WHERE DATA = ? AND FUNCIONARIO_ID = ? AND HORA_INICIO = ? "
                     "AND ID <> ? AND (STATUS IS NULL OR STATUS <> ?)",
                     {f.date, f.professionalId, f.start, ownId, agenda::kStatusCancelled}, db)
        .isValid();
}

SaveResult failed(const DatabaseError& e)
{
    return {Outcome::Failed, "Não foi possível gravar o agendamento.\r\n" + ShortReason(e)};
}

}  // namespace

std::vector<Choice> Professionals(QSqlDatabase db)
{
    return choices("SELECT ID, NOME FROM VENDEDOR ORDER BY NOME", db);
}

std::vector<Choice> Clients(QSqlDatabase db)
{
    return choices("SELECT ID, NOME FROM CLIENTES ORDER BY NOME", db);
}

Form NewForm(int professionalId, const QDate& date, const QTime& start)
{
    Form f;
    f.date = date;
    f.start = start;
    f.end = start.addSecs(agenda::kSlotSeconds);
    f.professionalId = professionalId > 0 ? professionalId : kNoChoice;
    f.status = 0;
    return f;
}

std::optional<Form> ReadForm(int id, const std::vector<Choice>& clients, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT DATA, HORA_INICIO, HORA_FIM, FUNCIONARIO_ID, CLIENTE_ID, CLIENTE_NOME, SERVICO, "
                          "VALOR, STATUS, OBSERVACAO FROM AGENDAMENTO WHERE ID = ?",
                          {id}, db);
    if (!q.next()) {
        ThrowIfFetchFailed(q);
        return std::nullopt;
    }
    Form f;
    f.date = q.value(0).toDate();
    f.start = q.value(1).toTime();
    f.end = q.value(2).toTime();
    f.professionalId = q.value(3).isNull() ? kNoChoice : q.value(3).toInt();
    if (!q.value(4).isNull()) {
        const int client = q.value(4).toInt();
        for (const Choice& c : clients)
            if (c.id == client) {
                f.clientId = client;
                f.clientText = c.name;
                break;
            }
    }
    if (f.clientId == kNoChoice)
        f.clientText = q.value(5).toString();
    f.service = q.value(6).toString();
    f.value = q.value(7).isNull() ? QString() : FormatNumberForEdit(q.value(7).toDouble());
    f.status = q.value(8).toInt();
    f.notes = q.value(9).toString();
    return f;
}

bool ParseValue(const QString& typed, QVariant* value)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        *value = nullOf(QMetaType::fromType<double>());
        return true;
    }
    Money m;
    if (!Money::parse(t, &m))
        return false;
    *value = m.toDouble();
    return true;
}

bool EndsBeforeStart(const QTime& start, const QTime& end)
{
    if (!start.isValid() || !end.isValid() || end >= start)
        return false;
    // Read as past midnight, the appointment would last half a day or more.
    return start.secsTo(end) + 24 * 3600 >= 12 * 3600;
}

QString Validate(const Form& f)
{
    QVariant v;
    if (!ParseValue(f.value, &v))
        return "Valor inválido: " + f.value.trimmed();
    if (f.professionalId == kNoChoice || f.professionalId <= 0)
        return "Selecione o funcionário.";
    if (!f.date.isValid())
        return "Data inválida.";
    if (!agenda::IsOnHalfHour(f.start))
        return "O horário inicial deve ser uma hora cheia ou meia hora (por exemplo 09:00 ou 09:30).";
    if (EndsBeforeStart(f.start, f.end))
        return kMsgEndBeforeStart;
    return QString();
}

SaveResult Insert(const Form& f, QSqlDatabase db)
{
    if (const QString refusal = Validate(f); !refusal.isEmpty())
        return {Outcome::Refused, refusal};
    const Values v = valuesOf(f, false);
    bool taken = false;
    try {
        RunInTransaction(
            [&] {
                takeBookingLock(db);
                taken = slotTaken(f, 0, db);
                if (taken)
                    return;
                ExecSql("INSERT INTO AGENDAMENTO (DATA,HORA_INICIO,HORA_FIM,FUNCIONARIO_ID,CLIENTE_ID,CLIENTE_NOME,"
                        "SERVICO,VALOR,STATUS,OBSERVACAO) VALUES (?,?,?,?,?,?,?,?,?,?)",
                        {f.date, f.start, f.end, f.professionalId, v.client, v.clientName, v.service, v.value,
                         f.status, f.notes},
                        db);
            },
            db);
    } catch (const DatabaseError& e) {
        return failed(e);
    }
    if (taken)
        return {Outcome::Refused, kMsgTaken};
    return {Outcome::Saved, QString()};
}

SaveResult Update(int id, const Form& f, QSqlDatabase db)
{
    if (const QString refusal = Validate(f); !refusal.isEmpty())
        return {Outcome::Refused, refusal};
    const Values v = valuesOf(f, true);
    Outcome outcome = Outcome::Saved;
    try {
        RunInTransaction(
            [&] {
                outcome = Outcome::Saved;
                takeBookingLock(db);
                if (!ScalarSql("SELECT ID FROM AGENDAMENTO WHERE ID = ?", {id}, db).isValid()) {
                    outcome = Outcome::Gone;
                    return;
                }
                if (slotTaken(f, id, db)) {
                    outcome = Outcome::Refused;
                    return;
                }
                ExecSql("UPDATE AGENDAMENTO SET DATA=?,HORA_INICIO=?,HORA_FIM=?,FUNCIONARIO_ID=?,CLIENTE_ID=?,"
                        "CLIENTE_NOME=?,SERVICO=?,VALOR=?,STATUS=?,OBSERVACAO=? WHERE ID=?",
                        {f.date, f.start, f.end, f.professionalId, v.client, v.clientName, v.service, v.value,
                         f.status, f.notes, id},
                        db);
            },
            db);
    } catch (const DatabaseError& e) {
        return failed(e);
    }
    if (outcome == Outcome::Gone)
        return {Outcome::Gone, kMsgGone};
    if (outcome == Outcome::Refused)
        return {Outcome::Refused, kMsgTaken};
    return {Outcome::Saved, QString()};
}

}  // namespace appointments
