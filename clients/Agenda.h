#pragma once
// The appointments agenda of one day, without widgets: the half-hour rows between the
// chosen hours, one column per professional (in code order), each cell the client and
// service booked there; the hours kept in the company row; what a double click or
// "Excluir" does with the cell under the cursor.
#include "core/data/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace agenda {

inline constexpr int kDefaultFirstHour = 8;
inline constexpr int kDefaultLastHour = 18;
inline constexpr int kSlotSeconds = 1800;

// 0 "Marcado", 1 "Em Atendimento", 2 "Concluído", 3 "Cancelado".
const QStringList& StatusNames();
// A cancelled appointment holds no time: the professional's slot can be booked again.
inline constexpr int kStatusCancelled = 3;

// Every half hour from firstHour:00 up to and including lastHour:00; none when the first
// hour is later than the last.
std::vector<QTime> TimeSlots(int firstHour, int lastHour);

// The client's name and the service, each cut to 15 characters: "MARIA DA SILVA /CORTE E ESCOVA".
QString CellText(const QString& client, const QString& service);

// True for a start time on the grid's half-hour marks (the agenda shows no other).
bool IsOnHalfHour(const QTime& time);

struct Column {
    int professionalId = 0;
    QString title;  // the professional's name, "Funcionario" when it is empty
};

struct Cell {
    QString text;
    int appointmentId = 0;  // 0: the cell is free
};

struct DayGrid {
    QDate day;
    std::vector<QTime> hours;            // one row each
    std::vector<Column> columns;         // one per professional
    std::vector<std::vector<Cell>> cells;  // [row][column]

    bool isEmpty() const { return hours.empty(); }
    int columnOf(int professionalId) const;  // -1 when that professional has no column
    int rowOf(const QTime& time) const;      // -1 when no row has exactly that time
    // The field a grid column shows: "HORA" for the first, "F<id>" for a professional's.
    QString fieldName(int gridColumn) const;
};

// Reads the professionals and the day's appointments. An appointment off the half-hour
// marks, outside the hours or of a professional without a column is not shown; of two that
// share a cell a live one is shown before a cancelled one, else the one read later. Throws
// DatabaseError.
DayGrid LoadDay(const QDate& day, int firstHour, int lastHour, QSqlDatabase db = AppDatabase());

struct Hours {
    int first = kDefaultFirstHour;
    int last = kDefaultLastHour;
};
// EMPRESA.SCC1 / SCC2; a stored 0 (or nothing) keeps the default of that end.
Hours ReadHours(QSqlDatabase db = AppDatabase());
// A company row another workstation holds is waited for a few seconds at most (RowHeldError).
void SaveHours(int first, int last, QSqlDatabase db = AppDatabase());

// What a double click on a cell opens.
struct CellAction {
    enum class Kind { Nothing, Edit, New } kind = Kind::Nothing;
    int professionalId = 0;
    int appointmentId = 0;
    QTime hour;  // for a new one: the row's time, 09:00:00 without a row
};
// row -1: no current row; field: the selected field's name ("" for none).
CellAction OpenCell(const DayGrid& grid, int row, const QString& field);

// What "Excluir" does with the selected cell: nothing, a refusal, or the appointment to
// delete after the question.
struct DeleteCheck {
    bool nothing = false;
    QString refusal;
    int appointmentId = 0;
};
DeleteCheck CheckDelete(const DayGrid& grid, int row, const QString& field);

inline const char* const kAskDelete = "Deseja Excluir Este Registro ?";

// Deletes one appointment; false when no row had that id (deleted elsewhere meanwhile).
bool DeleteAppointment(int id, QSqlDatabase db = AppDatabase());

}  // namespace agenda
