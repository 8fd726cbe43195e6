#include "clients/Agenda.h"

#include "core/data/BoundedWrite.h"

#include <QHash>
#include <QSqlQuery>

namespace agenda {

namespace {

// The professional id a field "F<id>" names; false when the name is not one.
bool professionalOfField(const QString& field, int* id)
{
    if (field.size() < 2 || field.at(0).toUpper() != QLatin1Char('F'))
        return false;
    bool ok = false;
    const int value = field.mid(1).toInt(&ok);
    if (!ok)
        return false;
    *id = value;
    return true;
}

}  // namespace

const QStringList& StatusNames()
{
    static const QStringList names{"Marcado", "Em Atendimento", "Concluído", "Cancelado"};
    return names;
}

std::vector<QTime> TimeSlots(int firstHour, int lastHour)
{
    std::vector<QTime> times;
    if (firstHour < 0 || lastHour > 23)
        return times;
    const int end = lastHour * 3600;
    for (int s = firstHour * 3600; s <= end; s += kSlotSeconds)
        times.push_back(QTime(0, 0).addSecs(s));
    return times;
}

QString CellText(const QString& client, const QString& service)
{
    QString text;
    text.reserve(31);
    text.append(QStringView(client).left(15)).append(QLatin1Char('/')).append(QStringView(service).left(15));
    return text;
}

bool IsOnHalfHour(const QTime& time)
{
    return time.isValid() && (time.minute() == 0 || time.minute() == 30) && time.second() == 0 && time.msec() == 0;
}

int DayGrid::columnOf(int professionalId) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].professionalId == professionalId)
            return int(i);
    return -1;
}

int DayGrid::rowOf(const QTime& time) const
{
    for (size_t i = 0; i < hours.size(); ++i)
        if (hours[i] == time)
            return int(i);
    return -1;
}

QString DayGrid::fieldName(int gridColumn) const
{
    if (gridColumn == 0)
        return "HORA";
    if (gridColumn < 1 || gridColumn > int(columns.size()))
        return QString();
    return "F" + QString::number(columns[size_t(gridColumn - 1)].professionalId);
}

DayGrid LoadDay(const QDate& day, int firstHour, int lastHour, QSqlDatabase db)
{
    DayGrid g;
    g.day = day;
    // Both reads in one transaction: one start and one end instead of two of each.
    Transaction tx(db);
    {
        QSqlQuery q = ExecSql("SELECT ID, NOME FROM VENDEDOR ORDER BY CODIGO", {}, db);
        while (q.next()) {
            const QString name = q.value(1).toString();
            g.columns.push_back({q.value(0).toInt(), name.isEmpty() ? QString("Funcionario") : name});
        }
        ThrowIfFetchFailed(q);
    }
    g.hours = TimeSlots(firstHour, lastHour);
    g.cells.assign(g.hours.size(), std::vector<Cell>(g.columns.size()));
    if (g.hours.empty()) {
        tx.commit();
        return g;
    }

    // The row of a time and the column of a professional, found without a search per
    // appointment: a busy day has thousands.
    QHash<int, int> columnOfProfessional;
    for (size_t i = 0; i < g.columns.size(); ++i)
        columnOfProfessional.insert(g.columns[i].professionalId, int(i));
    const int firstSecond = g.hours.front().msecsSinceStartOfDay() / 1000;
    const int rows = int(g.hours.size());

    // Cells that show a live appointment: a cancelled one, which frees its time for a new
    // booking, never hides the one booked in its place.
    std::vector<std::vector<bool>> live(g.hours.size(), std::vector<bool>(g.columns.size(), false));

    QSqlQuery q = ExecSql("SELECT A.FUNCIONARIO_ID,A.SERVICO, A.ID AS IDAGENDA, A.HORA_INICIO, "
                          "COALESCE(A.CLIENTE_NOME, C.NOME) AS CLIENTE, A.STATUS FROM AGENDAMENTO A "
                          "LEFT JOIN CLIENTES C ON C.ID = A.CLIENTE_ID WHERE A.DATA = ?",
                          {day}, db);
    while (q.next()) {
        const QVariant start = q.value(3);
        const QVariant professional = q.value(0);
        if (start.isNull() || professional.isNull())
            continue;
        const QTime t = start.toTime();
        if (!IsOnHalfHour(t))
            continue;
        const int offset = t.msecsSinceStartOfDay() / 1000 - firstSecond;
        const int row = offset / kSlotSeconds;
        const auto col = columnOfProfessional.constFind(professional.toInt());
        if (offset < 0 || row >= rows || col == columnOfProfessional.cend())
            continue;
        const bool cancelled = !q.value(5).isNull() && q.value(5).toInt() == kStatusCancelled;
        if (cancelled && live[size_t(row)][size_t(*col)])
            continue;
        live[size_t(row)][size_t(*col)] = !cancelled;
        Cell& c = g.cells[size_t(row)][size_t(*col)];
        c.text = CellText(q.value(4).toString(), q.value(1).toString());
        c.appointmentId = q.value(2).toInt();
    }
    ThrowIfFetchFailed(q);
    q.finish();
    tx.commit();
    return g;
}

Hours ReadHours(QSqlDatabase db)
{
    Hours h;
    QSqlQuery q = ExecSql("SELECT SCC1, SCC2 FROM EMPRESA", {}, db);
    if (q.next()) {
        const int first = q.value(0).toInt();
        const int last = q.value(1).toInt();
        // A stored 0 leaves the default; an index beyond the list would choose nothing.
        if (first > 0 && first <= 23)
            h.first = first;
        if (last > 0 && last <= 23)
            h.last = last;
    }
    return h;
}

void SaveHours(int first, int last, QSqlDatabase db)
{
    // The company's row is the one every close takes its control number from.
    RunBoundedWrite([&] { ExecSql("UPDATE EMPRESA SET SCC1 = ?, SCC2 = ?", {first, last}, db); },
                    HeldElsewhereText(QStringLiteral("os dados da empresa")), db);
}

CellAction OpenCell(const DayGrid& grid, int row, const QString& field)
{
    CellAction a;
    int professional = 0;
    if (field.toUpper() == "HORA" || !professionalOfField(field, &professional))
        return a;
    const int col = grid.columnOf(professional);
    const bool hasRow = row >= 0 && row < int(grid.hours.size());
    const int id = (col >= 0 && hasRow) ? grid.cells[size_t(row)][size_t(col)].appointmentId : 0;
    a.professionalId = professional;
    if (id != 0) {
        a.kind = CellAction::Kind::Edit;
        a.appointmentId = id;
        return a;
    }
    a.kind = CellAction::Kind::New;
    a.hour = hasRow ? grid.hours[size_t(row)] : QTime(9, 0);
    return a;
}

DeleteCheck CheckDelete(const DayGrid& grid, int row, const QString& field)
{
    DeleteCheck c;
    if (grid.isEmpty()) {
        c.nothing = true;
        return c;
    }
    if (field.isEmpty()) {
        c.refusal = "Selecione um agendamento para excluir.";
        return c;
    }
    if (field.toUpper() == "HORA") {
        c.refusal = "Selecione a célula do funcionário/horário para excluir.";
        return c;
    }
    if (field.size() < 2 || field.at(0).toUpper() != QLatin1Char('F')) {
        c.refusal = "Selecione uma coluna válida de funcionário.";
        return c;
    }
    int professional = 0;
    if (!professionalOfField(field, &professional)) {
        c.refusal = "ID do funcionário inválido.";
        return c;
    }
    const int col = grid.columnOf(professional);
    if (col < 0) {
        c.refusal = "Campo interno não encontrado para exclusão.";
        return c;
    }
    const int id = (row >= 0 && row < int(grid.hours.size())) ? grid.cells[size_t(row)][size_t(col)].appointmentId : 0;
    if (id <= 0) {
        c.refusal = "Não há agendamento nesta célula para excluir.";
        return c;
    }
    c.appointmentId = id;
    return c;
}

bool DeleteAppointment(int id, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("DELETE FROM AGENDAMENTO WHERE ID = ?", {id}, db);
    return q.numRowsAffected() > 0;
}

}  // namespace agenda
