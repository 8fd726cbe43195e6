// The appointment editor's rules without its window: first values, the checks made before
// it closes, the client and value rules of the insert and the update, a professional's time
// booked once, an appointment deleted elsewhere.
#include "AgendaFixture.h"

#include "clients/Agenda.h"
#include "clients/Appointments.h"

#include <QSqlQuery>

using namespace agendatest;
using appointments::Form;
using appointments::Outcome;

namespace {

// Forms start on the fixture's day with the service padded by spaces, so every save also checks
// the trimming.
class Appointments : public AgendaFixture {
protected:
    Form form(int professional, const QTime& start) const
    {
        Form f = appointments::NewForm(professional, kDay, start);
        f.service = "  CORTE  ";
        return f;
    }
    // The stored row's columns, by name.
    static QVariant stored(const QString& column, int id = 0)
    {
        // Id 0 means the newest row, the one with the highest ID.
        if (id == 0)
            id = ScalarSql("SELECT MAX(ID) FROM AGENDAMENTO").toInt();
        return ScalarSql("SELECT " + column + " FROM AGENDAMENTO WHERE ID = ?", {id});
    }
};

TEST(AppointmentForm, ANewOneLastsHalfAnHourAndIsMarked)
{
    Form f = appointments::NewForm(12, kDay, QTime(10, 30));
    EXPECT_EQ(f.professionalId, 12);
    EXPECT_EQ(f.date, kDay);
    EXPECT_EQ(f.start, QTime(10, 30));
    // A new form ends half an hour after its start and has status 0.
    EXPECT_EQ(f.end, QTime(11, 0));
    EXPECT_EQ(f.status, 0);
    // Past midnight the end wraps; no professional is none chosen.
    f = appointments::NewForm(0, kDay, QTime(23, 45));
    EXPECT_EQ(f.end, QTime(0, 15));
    // Professional 0 becomes kNoChoice, the value the validation refuses as none chosen.
    EXPECT_EQ(f.professionalId, appointments::kNoChoice);
}

TEST(AppointmentForm, ValueTypedWithCommaOrPoint)
{
    struct Case {
        const char* typed;
        bool ok;
        QVariant value;  // invalid: stored as no value
    };
    // A comma or a point works as the decimal mark. Blank input is accepted and stored as no
    // value. "0,005" rounds to 0.01. "1.234,50" reads the point as a thousands mark, giving
    // 1234.5, while "1,234.50" and text with letters are refused.
    const Case cases[] = {{"35,50", true, 35.5}, {"35.50", true, 35.5}, {" 10 ", true, 10.0},
                          {"", true, QVariant()},  {"   ", true, QVariant()}, {"0,005", true, 0.01},
                          {"abc", false, {}},      {"1.234,50", true, 1234.5}, {"1,234.50", false, {}},  {"12,5x", false, {}}};
    for (const Case& c : cases) {
        QVariant v;
        EXPECT_EQ(appointments::ParseValue(c.typed, &v), c.ok) << c.typed;
        if (!c.ok)
            continue;
        // An invalid expected value means the parsed value must be null.
        EXPECT_EQ(v.isNull(), !c.value.isValid()) << c.typed;
        EXPECT_DOUBLE_EQ(v.toDouble(), c.value.toDouble()) << c.typed;
    }
}

TEST_F(Appointments, RefusedBeforeTheEditorClosesAndNothingWritten)
{
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
        QString message;
    };
    // Each case puts one fault into an otherwise valid form. Validate and Insert's refusal give
    // the same message, and nothing is written. In "35,5O" the last character is the letter O. A
    // start with seconds is refused like a quarter hour.
    const Case cases[] = {
        {"value", [](Form& f) { f.value = "35,5O"; }, "Valor inválido: 35,5O"},
        {"professional", [](Form& f) { f.professionalId = appointments::kNoChoice; }, "Selecione o funcionário."},
        {"quarter hour", [](Form& f) { f.start = QTime(9, 15); },
         "O horário inicial deve ser uma hora cheia ou meia hora (por exemplo 09:00 ou 09:30)."},
        {"seconds", [](Form& f) { f.start = QTime(9, 30, 30); },
         "O horário inicial deve ser uma hora cheia ou meia hora (por exemplo 09:00 ou 09:30)."},
        {"end before start", [](Form& f) { f.start = QTime(10, 0); f.end = QTime(9, 30); },
         appointments::kMsgEndBeforeStart},
    };
    for (const Case& c : cases) {
        Form f = form(ana, QTime(9, 30));
        c.change(f);
        EXPECT_EQ(appointments::Validate(f), c.message) << c.what;
        const appointments::SaveResult r = appointments::Insert(f);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
    EXPECT_EQ(count(), 0);
    // The unchanged form validates to an empty message.
    EXPECT_EQ(appointments::Validate(form(ana, QTime(9, 30))), "");
}

TEST(AppointmentForm, AnEndBeforeTheStartUnlessItRunsPastMidnight)
{
    // Cases kept as given. 10:00 to 00:00 and 20:00 to 08:00 are refused, while 23:45 to 00:15,
    // 23:30 to 00:00 and 20:00 to 07:30 pass as past midnight. Equal times are not refused.
    const struct {
        QTime start, end;
        bool before;
    } cases[] = {
        {QTime(10, 0), QTime(9, 30), true},   {QTime(10, 0), QTime(0, 0), true},
        {QTime(20, 0), QTime(8, 0), true},    {QTime(9, 30), QTime(10, 0), false},
        {QTime(10, 0), QTime(10, 0), false},  {QTime(23, 45), QTime(0, 15), false},
        {QTime(23, 30), QTime(0, 0), false},  {QTime(20, 0), QTime(7, 30), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appointments::EndsBeforeStart(c.start, c.end), c.before)
            << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
    // The end a new appointment gets is never refused, past midnight either.
    for (const QTime start : {QTime(9, 0), QTime(23, 0), QTime(23, 30)}) {
        // NewForm's end is the start plus thirty minutes, so 23:30 ends at 00:00, and that passes
        // validation.
        Form f = appointments::NewForm(12, kDay, start);
        EXPECT_EQ(appointments::Validate(f), "") << start.toString().toStdString();
    }
}

TEST_F(Appointments, ClientAndValueRulesOfANewOne)
{
    struct Case {
        const char* what;
        int clientId;
        QString clientText;
        QString value;
        QVariant cli, name, val;
    };
    const QVariant none;
    // A picked client stores its id and no name. A typed one stores the trimmed name and no id. A
    // blank one stores neither, and a blank value stores null.
    const Case cases[] = {
        {"picked", maria, "MARIA DA SILVA SOUZA", "35,50", maria, none, 35.5},
        {"typed", appointments::kNoChoice, "  VISITANTE  ", "35.50", none, "VISITANTE", 35.5},
        {"blank", appointments::kNoChoice, "   ", "", none, none, none},
    };
    // Each case books a later hour (8, 9, 10), so no case takes a time booked by the one before.
    int hour = 8;
    for (const Case& c : cases) {
        Form f = form(ana, QTime(hour++, 0));
        f.clientId = c.clientId;
        f.clientText = c.clientText;
        f.value = c.value;
        f.notes = "LINHA 1\nLINHA 2";
        f.status = 2;
        ASSERT_EQ(appointments::Insert(f).outcome, Outcome::Saved) << c.what;
        EXPECT_EQ(stored("CLIENTE_ID").isNull(), !c.cli.isValid()) << c.what;
        EXPECT_EQ(stored("CLIENTE_ID").toInt(), c.cli.toInt()) << c.what;
        EXPECT_EQ(stored("CLIENTE_NOME").isNull(), !c.name.isValid()) << c.what;
        EXPECT_EQ(stored("CLIENTE_NOME").toString(), c.name.toString()) << c.what;
        EXPECT_EQ(stored("VALOR").isNull(), !c.val.isValid()) << c.what;
        EXPECT_DOUBLE_EQ(stored("VALOR").toDouble(), c.val.toDouble()) << c.what;
        EXPECT_EQ(stored("SERVICO").toString(), "CORTE");
        EXPECT_EQ(stored("STATUS").toInt(), 2);
        EXPECT_EQ(stored("OBSERVACAO").toString(), "LINHA 1\nLINHA 2");
        EXPECT_EQ(stored("FUNCIONARIO_ID").toInt(), ana);
        EXPECT_EQ(stored("HORA_FIM").toTime(), f.end);
    }
}

TEST_F(Appointments, AnEditedOneFreezesTheNameAndReadsBackAsStored)
{
    Form f = form(ana, QTime(10, 0));
    f.clientId = maria;
    f.clientText = "MARIA DA SILVA SOUZA";
    f.value = "35,5";
    ASSERT_EQ(appointments::Insert(f).outcome, Outcome::Saved);
    const int id = ScalarSql("SELECT MAX(ID) FROM AGENDAMENTO").toInt();
    // The client list is passed so ReadForm can match the stored client id against it.
    const std::vector<appointments::Choice> clients = appointments::Clients();

    // Read back and confirmed unchanged: the value stays 35.5, the picked name is written.
    std::optional<Form> read = appointments::ReadForm(id, clients);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clientId, maria);
    // The stored value reads back as comma text.
    EXPECT_EQ(read->value, "35,5");
    EXPECT_EQ(read->start, QTime(10, 0));
    EXPECT_EQ(read->professionalId, ana);
    // Confirming unchanged writes the picked client's name into CLIENTE_NOME next to its id.
    ASSERT_EQ(appointments::Update(id, *read).outcome, Outcome::Saved);
    EXPECT_DOUBLE_EQ(stored("VALOR", id).toDouble(), 35.5);
    EXPECT_EQ(stored("CLIENTE_ID", id).toInt(), maria);
    EXPECT_EQ(stored("CLIENTE_NOME", id).toString(), "MARIA DA SILVA SOUZA");

    // No client and no service: the name is stored empty, the service as no value.
    read->clientId = appointments::kNoChoice;
    read->clientText = "  ";
    read->service = " ";
    read->value = "";
    // With no client the name is stored as an empty string, not null. A blank service and a blank
    // value are stored as null.
    ASSERT_EQ(appointments::Update(id, *read).outcome, Outcome::Saved);
    EXPECT_TRUE(stored("CLIENTE_ID", id).isNull());
    EXPECT_FALSE(stored("CLIENTE_NOME", id).isNull());
    EXPECT_EQ(stored("CLIENTE_NOME", id).toString(), "");
    EXPECT_TRUE(stored("SERVICO", id).isNull());
    EXPECT_TRUE(stored("VALOR", id).isNull());

    // A client deleted from the file: the saved name is what the editor shows.
    ExecSql("UPDATE AGENDAMENTO SET CLIENTE_ID = ?, CLIENTE_NOME = 'MARIA ANTIGA' WHERE ID = ?", {maria, id});
    ExecSql("DELETE FROM CLIENTES WHERE ID = ?", {maria});
    // The stored id is no longer in the client list, so the form has no choice and shows the saved
    // name.
    read = appointments::ReadForm(id, appointments::Clients());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clientId, appointments::kNoChoice);
    EXPECT_EQ(read->clientText, "MARIA ANTIGA");
}

TEST_F(Appointments, AProfessionalsTimeIsBookedOnce)
{
    ASSERT_EQ(appointments::Insert(form(ana, QTime(9, 0))).outcome, Outcome::Saved);
    const int first = ScalarSql("SELECT MAX(ID) FROM AGENDAMENTO").toInt();

    // Same professional, day and time as the first booking, so it is refused with the taken
    // message.
    appointments::SaveResult r = appointments::Insert(form(ana, QTime(9, 0)));
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, appointments::kMsgTaken);
    // Another professional, another time or another day is free.
    EXPECT_EQ(appointments::Insert(form(bia, QTime(9, 0))).outcome, Outcome::Saved);
    EXPECT_EQ(appointments::Insert(form(ana, QTime(9, 30))).outcome, Outcome::Saved);
    Form tomorrow = form(ana, QTime(9, 0));
    tomorrow.date = kDay.addDays(1);
    EXPECT_EQ(appointments::Insert(tomorrow).outcome, Outcome::Saved);
    EXPECT_EQ(count(), 4);

    // Moving one onto a taken time is refused; keeping its own time is not.
    const int second = ScalarSql("SELECT ID FROM AGENDAMENTO WHERE FUNCIONARIO_ID = ? AND HORA_INICIO = ? AND DATA = ?",
                                 {ana, QTime(9, 30), kDay})
                           .toInt();
    // Moving the 09:30 booking onto 09:00 is refused and its time stays 09:30. Updating the first
    // at its own time saves, so a booking does not block itself.
    r = appointments::Update(second, form(ana, QTime(9, 0)));
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, appointments::kMsgTaken);
    EXPECT_EQ(stored("HORA_INICIO", second).toTime(), QTime(9, 30));
    Form same = form(ana, QTime(9, 0));
    same.service = "ESCOVA";
    EXPECT_EQ(appointments::Update(first, same).outcome, Outcome::Saved);
    EXPECT_EQ(stored("SERVICO", first).toString(), "ESCOVA");
}

// A cancelled appointment gives its time back: the time is booked again, and the cancelled
// one may still be edited, but not made live again over the new booking.
TEST_F(Appointments, ACancelledOneDoesNotHoldItsTime)
{
    const int cancelled = book(ana, QTime(9, 0), maria, "CORTE");
    Form cancel = form(ana, QTime(9, 0));
    cancel.status = agenda::kStatusCancelled;
    // Cancelling goes through Update with the cancelled status.
    ASSERT_EQ(appointments::Update(cancelled, cancel).outcome, Outcome::Saved);

    ASSERT_EQ(appointments::Insert(form(ana, QTime(9, 0))).outcome, Outcome::Saved);
    // Both rows stay at ANA's 09:00: the cancelled one and the new live one.
    EXPECT_EQ(count("FUNCIONARIO_ID = ? AND HORA_INICIO = ?", {ana, QTime(9, 0)}), 2);
    // Taken again by the live one.
    appointments::SaveResult r = appointments::Insert(form(ana, QTime(9, 0)));
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, appointments::kMsgTaken);

    cancel.notes = "CLIENTE DESMARCOU";
    // The cancelled booking still saves edits. Setting status 0 again would clash with the live
    // booking, so it is refused and the row stays cancelled.
    EXPECT_EQ(appointments::Update(cancelled, cancel).outcome, Outcome::Saved);
    EXPECT_EQ(stored("OBSERVACAO", cancelled).toString(), "CLIENTE DESMARCOU");
    Form relive = cancel;
    relive.status = 0;
    r = appointments::Update(cancelled, relive);
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, appointments::kMsgTaken);
    EXPECT_EQ(stored("STATUS", cancelled).toInt(), agenda::kStatusCancelled);

    // A booking with no status on file holds its time like a marked one.
    const int noStatus = book(bia, QTime(9, 0), maria, "ESCOVA");
    // A null status holds the time, so a new booking at BIA's 09:00 is refused.
    ExecSql("UPDATE AGENDAMENTO SET STATUS = NULL WHERE ID = ?", {noStatus});
    EXPECT_EQ(appointments::Insert(form(bia, QTime(9, 0))).outcome, Outcome::Refused);
}

TEST_F(Appointments, EditingOneDeletedElsewhereSaysSo)
{
    const int id = book(ana, QTime(9, 0), maria, "CORTE");
    ExecSql("DELETE FROM AGENDAMENTO WHERE ID = ?", {id});
    // The update reports Gone with its message and inserts nothing in the row's place. ReadForm
    // finds nothing for the id.
    const appointments::SaveResult r = appointments::Update(id, form(ana, QTime(9, 0)));
    EXPECT_EQ(r.outcome, Outcome::Gone);
    EXPECT_EQ(r.message, appointments::kMsgGone);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(appointments::ReadForm(id, {}));
}

TEST_F(Appointments, ListsInNameOrder)
{
    // Lists sort by name, so the unnamed professional comes first with an empty name, then ANA and
    // BIA. JOÃO comes before MARIA.
    const std::vector<appointments::Choice> pros = appointments::Professionals();
    ASSERT_EQ(pros.size(), 3u);
    EXPECT_EQ(pros[0].name, "");
    EXPECT_EQ(pros[1].name, "ANA");
    EXPECT_EQ(pros[1].id, ana);
    EXPECT_EQ(pros[2].name, "BIA");
    const std::vector<appointments::Choice> clients = appointments::Clients();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].name, "JOÃO PEREIRA");
    EXPECT_EQ(clients[1].id, maria);
}

}  // namespace
