// The day grid of the agenda and what its cells do, against the database.
#include "AgendaFixture.h"

#include "clients/Agenda.h"
#include "core/data/BoundedWrite.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

using namespace agendatest;
using agenda::CellAction;

namespace {

// The shared fixture under its own suite name, for the tests that need the seeded professionals
// and clients.
class AgendaGrid : public AgendaFixture {};

TEST(AgendaSlots, EveryHalfHourBetweenTheHoursBothIncluded)
{
    struct Case {
        int first, last;
        size_t rows;
        QTime firstRow, lastRow;
    };
    // 8 to 18 gives 21 rows: two per hour for the ten hours 08:00 to 17:30, plus 18:00 itself. A
    // reversed range gives none. 0 to 23 gives 23 × 2 + 1 = 47. Equal hours give the single row at
    // that hour.
    for (const Case& c : {Case{8, 18, 21, QTime(8, 0), QTime(18, 0)}, Case{18, 8, 0, {}, {}},
                          Case{0, 23, 47, QTime(0, 0), QTime(23, 0)}, Case{12, 12, 1, QTime(12, 0), QTime(12, 0)}}) {
        const std::vector<QTime> slots_ = agenda::TimeSlots(c.first, c.last);
        ASSERT_EQ(slots_.size(), c.rows) << c.first << "-" << c.last;
        if (c.rows) {
            EXPECT_EQ(slots_.front(), c.firstRow);
            EXPECT_EQ(slots_.back(), c.lastRow);
            // With one row, 1 % 1 is 0, so the index stays in range and the check compares the
            // only slot with itself. Otherwise the second slot must be the first plus half an
            // hour.
            EXPECT_EQ(slots_[1 % c.rows], c.rows > 1 ? c.firstRow.addSecs(1800) : c.firstRow);
        }
    }
}

TEST(AgendaCell, ClientAndServiceEachCutToFifteen)
{
    // Each part is cut to fifteen characters before the slash. "MARIA DA SILVA SOUZA" keeps "MARIA
    // DA SILVA " with its trailing space. "HIDRATAÇÃO CAPILAR COMPLETA" becomes "HIDRATAÇÃO CAPI".
    // Two empty parts still give the slash.
    EXPECT_EQ(agenda::CellText("MARIA DA SILVA SOUZA", "CORTE E ESCOVA"), "MARIA DA SILVA /CORTE E ESCOVA");
    EXPECT_EQ(agenda::CellText("ANA", "HIDRATAÇÃO CAPILAR COMPLETA"), "ANA/HIDRATAÇÃO CAPI");
    EXPECT_EQ(agenda::CellText("", ""), "/");
}

TEST_F(AgendaGrid, ColumnsAreTheProfessionalsInCodeOrder)
{
    // Columns follow code order: BIA (code 1), ANA (code 2), then the unnamed code 3, whose title
    // is "Funcionario". Field names are "F" plus the id rather than the code, so BIA's column is
    // F7 and ANA's is F12. Field 0 is the hour column.
    const agenda::DayGrid g = agenda::LoadDay(kDay, 8, 18);
    ASSERT_EQ(g.columns.size(), 3u);
    EXPECT_EQ(g.columns[0].title, "BIA");
    EXPECT_EQ(g.columns[1].title, "ANA");
    EXPECT_EQ(g.columns[2].title, "Funcionario");
    EXPECT_EQ(g.fieldName(0), "HORA");
    EXPECT_EQ(g.fieldName(1), "F7");
    EXPECT_EQ(g.fieldName(2), "F12");
    EXPECT_EQ(g.hours.size(), 21u);
    // A professional added later gets a column at the next load, after the lower codes.
    professional(40, 5, "CAROL");
    const agenda::DayGrid again = agenda::LoadDay(kDay, 8, 18);
    ASSERT_EQ(again.columns.size(), 4u);
    EXPECT_EQ(again.columns[3].title, "CAROL");
    EXPECT_EQ(again.fieldName(4), "F40");
}

TEST_F(AgendaGrid, AppointmentsShowOnlyOnTheirHalfHourOfTheirProfessional)
{
    const int a930 = book(ana, QTime(9, 30), maria, "CORTE E ESCOVA");
    const int b930 = book(bia, QTime(9, 30), QVariant(), "MANICURE", "CLIENTE AVULSA");
    book(ana, QTime(9, 15), maria, "FORA DA MEIA HORA");
    book(ana, QTime(19, 0), maria, "DEPOIS DO HORARIO");
    book(-1, QTime(10, 0), maria, "SEM PROFISSIONAL");
    book(ana, QTime(11, 0), joao, "OUTRO DIA", QVariant(QMetaType::fromType<QString>()), kDay.addDays(1));
    const int frozen = book(bia, QTime(18, 0), joao, "ESCOVA", "NOME GRAVADO");

    // Only three of the seven bookings may show. 09:15 is off the half hour, 19:00 is past the
    // last row, id -1 has no column, and the next day's booking is not loaded.
    const agenda::DayGrid g = agenda::LoadDay(kDay, 8, 18);
    int shown = 0;
    for (const auto& row : g.cells)
        for (const agenda::Cell& c : row)
            shown += c.appointmentId != 0;
    EXPECT_EQ(shown, 3);
    const int r930 = g.rowOf(QTime(9, 30));
    // Rows count half hours from 08:00, so 08:00, 08:30, 09:00, 09:30 put 09:30 at row 3.
    ASSERT_EQ(r930, 3);
    EXPECT_EQ(g.cells[3][size_t(g.columnOf(ana))].text, "MARIA DA SILVA /CORTE E ESCOVA");
    EXPECT_EQ(g.cells[3][size_t(g.columnOf(ana))].appointmentId, a930);
    // Two professionals at one time share the row, each in its own column.
    EXPECT_EQ(g.cells[3][size_t(g.columnOf(bia))].text, "CLIENTE AVULSA/MANICURE");
    EXPECT_EQ(g.cells[3][size_t(g.columnOf(bia))].appointmentId, b930);
    // A saved name wins over the client file's.
    EXPECT_EQ(g.cells[20][size_t(g.columnOf(bia))].text, "NOME GRAVADO/ESCOVA");
    // Row 20 is 18:00, the last row of 08 to 18, so the bound is included.
    EXPECT_EQ(g.cells[20][size_t(g.columnOf(bia))].appointmentId, frozen);
    // A time with no half-hour row gives -1 rather than the nearest row.
    EXPECT_EQ(g.rowOf(QTime(9, 15)), -1);
}

// A cell that holds a cancelled and a live appointment shows the live one, whichever is read
// first; a cancelled one alone is still shown.
TEST_F(AgendaGrid, ALiveAppointmentIsShownBeforeACancelledOne)
{
    // The status comes from kStatusCancelled, so the test follows that constant's value.
    auto cancel = [](int id) { ExecSql("UPDATE AGENDAMENTO SET STATUS = ? WHERE ID = ?", {agenda::kStatusCancelled, id}); };
    const int liveFirst = book(ana, QTime(9, 0), maria, "CORTE");
    cancel(book(ana, QTime(9, 0), joao, "CANCELADO"));
    cancel(book(bia, QTime(9, 0), joao, "CANCELADO"));
    const int liveLast = book(bia, QTime(9, 0), maria, "ESCOVA");
    const int alone = book(ana, QTime(10, 0), joao, "SO CANCELADO");
    cancel(alone);

    const agenda::DayGrid g = agenda::LoadDay(kDay, 8, 18);
    const auto cell = [&](int professional, const QTime& t) {
        return g.cells[size_t(g.rowOf(t))][size_t(g.columnOf(professional))];
    };
    // At ANA's 09:00 the live booking was inserted before the cancelled one, and at BIA's after
    // it, so the live one wins in either order. At 10:00 the cancelled booking is alone and still
    // fills its cell.
    EXPECT_EQ(cell(ana, QTime(9, 0)).appointmentId, liveFirst);
    EXPECT_EQ(cell(ana, QTime(9, 0)).text, "MARIA DA SILVA /CORTE");
    EXPECT_EQ(cell(bia, QTime(9, 0)).appointmentId, liveLast);
    EXPECT_EQ(cell(bia, QTime(9, 0)).text, "MARIA DA SILVA /ESCOVA");
    EXPECT_EQ(cell(ana, QTime(10, 0)).appointmentId, alone);
}

TEST_F(AgendaGrid, HoursKeptInTheCompanyRow)
{
    agenda::Hours h = agenda::ReadHours();
    EXPECT_EQ(h.first, 8); // stored 0 keeps the defaults
    EXPECT_EQ(h.last, 18);
    // SaveHours writes the first and last hour to SCC1 and SCC2 of EMPRESA, and ReadHours reads
    // them back.
    agenda::SaveHours(7, 20);
    EXPECT_EQ(ScalarSql("SELECT SCC1 FROM EMPRESA").toInt(), 7);
    EXPECT_EQ(ScalarSql("SELECT SCC2 FROM EMPRESA").toInt(), 20);
    h = agenda::ReadHours();
    EXPECT_EQ(h.first, 7);
    EXPECT_EQ(h.last, 20);
    // The company's row, which every close takes its control number from, held elsewhere.
    {
        // Another connection holds the EMPRESA row through a no-op update. The save must give up
        // in time with the held-elsewhere message naming the company data. The stored first hour
        // stays 7.
        testdb::HeldRow held(testdb::DatabasePath(), "UPDATE EMPRESA SET NUMERADOR = NUMERADOR", 20000);
        ASSERT_TRUE(held.held());
        testdb::ExpectGivenUpInTime([] { agenda::SaveHours(9, 19); },
                                    HeldElsewhereText(QStringLiteral("os dados da empresa")));
        EXPECT_EQ(agenda::ReadHours().first, 7);
    }
    // The hold ends with the block, so the same save now goes through.
    agenda::SaveHours(9, 19);
    EXPECT_EQ(agenda::ReadHours().first, 9);
}

TEST_F(AgendaGrid, DoubleClickOpensTheAppointmentOrANewOneAtThatTime)
{
    const int booked = book(ana, QTime(10, 0), maria, "CORTE");
    const agenda::DayGrid g = agenda::LoadDay(kDay, 8, 18);
    const int r1000 = g.rowOf(QTime(10, 0)), r1030 = g.rowOf(QTime(10, 30));
    struct Case {
        int row;
        QString field;
        CellAction::Kind kind;
        int professional, id;
        QTime hour;
    };
    // A booked cell edits by id with no hour, and a free cell opens a new booking at its row's
    // time. Field names match in any case, so "f7" works. Row -1 in a professional's column opens
    // one at 09:00. Do nothing is expected for the hour column, an empty name, a bare "F", another
    // letter, or an id with a letter.
    const Case cases[] = {
        {r1000, "F12", CellAction::Kind::Edit, 12, booked, {}},
        {r1030, "F12", CellAction::Kind::New, 12, 0, QTime(10, 30)},
        {r1000, "f7", CellAction::Kind::New, 7, 0, QTime(10, 0)},
        {-1, "F12", CellAction::Kind::New, 12, 0, QTime(9, 0)},
        {r1000, "HORA", CellAction::Kind::Nothing, 0, 0, {}},
        {r1000, "hora", CellAction::Kind::Nothing, 0, 0, {}},
        {r1000, "", CellAction::Kind::Nothing, 0, 0, {}},
        {r1000, "F", CellAction::Kind::Nothing, 0, 0, {}},
        {r1000, "X12", CellAction::Kind::Nothing, 0, 0, {}},
        {r1000, "F1A", CellAction::Kind::Nothing, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const CellAction a = agenda::OpenCell(g, c.row, c.field);
        SCOPED_TRACE(c.field.toStdString() + " row " + std::to_string(c.row));
        EXPECT_EQ(a.kind, c.kind);
        if (c.kind == CellAction::Kind::Nothing)
            continue;
        EXPECT_EQ(a.professionalId, c.professional);
        EXPECT_EQ(a.appointmentId, c.id);
        EXPECT_EQ(a.hour, c.hour);
    }
    // Hours 18 to 08 give no rows: a professional's column opens a new one at 09:00.
    const agenda::DayGrid none = agenda::LoadDay(kDay, 18, 8);
    EXPECT_TRUE(none.isEmpty());
    const CellAction a = agenda::OpenCell(none, -1, "F7");
    EXPECT_EQ(a.kind, CellAction::Kind::New);
    EXPECT_EQ(a.hour, QTime(9, 0));
}

TEST_F(AgendaGrid, DeletionChecksInTheirOrder)
{
    const int booked = book(ana, QTime(10, 0), maria, "CORTE");
    const agenda::DayGrid g = agenda::LoadDay(kDay, 8, 18);
    const int r = g.rowOf(QTime(10, 0));
    struct Case {
        QString field;
        int row;
        QString refusal;
        int id;
    };
    // The refusals are listed in the order the checks are made: no field, the hour column, a wrong
    // or bare prefix, a non-numeric id, then an id with no column (F999). After those comes a cell
    // with nothing in it, whether a free row of ANA's or BIA's column at the booked time. Only F12
    // at the booked row passes, with the booking's id.
    const Case cases[] = {
        {"", r, "Selecione um agendamento para excluir.", 0},
        {"HORA", r, "Selecione a célula do funcionário/horário para excluir.", 0},
        {"X12", r, "Selecione uma coluna válida de funcionário.", 0},
        {"F", r, "Selecione uma coluna válida de funcionário.", 0},
        {"FAB", r, "ID do funcionário inválido.", 0},
        {"F999", r, "Campo interno não encontrado para exclusão.", 0},
        {"F12", r + 1, "Não há agendamento nesta célula para excluir.", 0},
        {"F7", r, "Não há agendamento nesta célula para excluir.", 0},
        {"F12", r, "", booked},
    };
    for (const Case& c : cases) {
        const agenda::DeleteCheck d = agenda::CheckDelete(g, c.row, c.field);
        EXPECT_FALSE(d.nothing) << c.field.toStdString();
        EXPECT_EQ(d.refusal, c.refusal) << c.field.toStdString();
        EXPECT_EQ(d.appointmentId, c.id) << c.field.toStdString();
    }
    // An empty day grid: nothing happens at all.
    EXPECT_TRUE(agenda::CheckDelete(agenda::LoadDay(kDay, 18, 8), -1, "F12").nothing);

    // Deleting returns true when the row goes. A second delete of the same id returns false,
    // because nothing is left to delete.
    EXPECT_TRUE(agenda::DeleteAppointment(booked));
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(agenda::DeleteAppointment(booked));
}

}  // namespace
