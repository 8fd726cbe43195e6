#include "sales/CashRegister.h"

#include "core/data/BoundedWrite.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace cash {

namespace {

struct ControlRow {
    bool found = false;
    QVariant id;
    int caixa = 0;
    int numedador = 0;
};

// The control row is a single row; should a broken reset have left more than one, the
// oldest one is the register's.
ControlRow readControlRow(QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT FIRST 1 ID, CAIXA, NUMEDADOR FROM CONTCAIXA ORDER BY ID", {}, db);
    ControlRow r;
    if (!q.next())
        return r;
    r.found = true;
    r.id = q.value(0);
    r.caixa = q.value(1).toInt();
    r.numedador = q.value(2).toInt();
    return r;
}

// A singleton UPDATE ... RETURNING gives a row of NULLs when no row matched.
bool returnedRow(QSqlQuery& q)
{
    return q.next() && !q.value(0).isNull();
}

Result make(Outcome o, int number, const QString& message)
{
    Result r;
    r.outcome = o;
    r.number = number;
    r.message = message;
    return r;
}

// Opening and reopening need the control row with no register open; otherwise the answer
// for the user is set and false comes back.
bool closedRegister(const ControlRow& row, Result* refusal)
{
    if (!row.found) {
        *refusal = make(Outcome::NoControlRow, 0, kMsgNoControlRow);
        return false;
    }
    if (row.caixa != 0) {
        *refusal = make(Outcome::AlreadyOpen, row.caixa, kMsgAlreadyOpen);
        return false;
    }
    return true;
}

// Another workstation opened a register between the read and the update.
Result openedElsewhere(QSqlDatabase db)
{
    return make(Outcome::AlreadyOpen, ReadState(db).openNumber, kMsgAlreadyOpen);
}
}

QString HeldMessage()
{
    return HeldElsewhereText(QStringLiteral("o caixa"));
}

State ReadState(QSqlDatabase db)
{
    const ControlRow row = readControlRow(db);
    State s;
    s.controlRowFound = row.found;
    s.openNumber = row.caixa;
    s.lastNumber = row.numedador;
    return s;
}

Result OpenNew(const QString& dateText, const QString& floatText, QDate today, QSqlDatabase db)
{
    double opening = 0;
    const QDate date = ParseDate(dateText, today);
    // A float is cash in the drawer: never below zero nor beyond the one range of amounts.
    if (!TryParseAmount(floatText, &opening) || opening < 0 || !date.isValid())
        return make(Outcome::InvalidInput, ReadState(db).openNumber, kMsgFillDateAndFloat);
    opening = RoundMoney(opening);

    Result result;
    RunBoundedWrite(
        [&] {
            const ControlRow row = readControlRow(db);
            if (!closedRegister(row, &result))
                return;
            // The condition on CAIXA makes a workstation that opened in between win: this
            // update then waits for it and fails with a conflict, and the retry sees it open.
            QSqlQuery up = ExecSql("UPDATE CONTCAIXA SET CAIXA = COALESCE(NUMEDADOR, 0) + 1, "
                                   "NUMEDADOR = COALESCE(NUMEDADOR, 0) + 1 "
                                   "WHERE ID = ? AND COALESCE(CAIXA, 0) = 0 RETURNING NUMEDADOR",
                                   {row.id}, db);
            if (!returnedRow(up)) {
                result = openedElsewhere(db);
                return;
            }
            const int number = up.value(0).toInt();
            const int id = NextGeneratorId("CONTDATA", "GeraID", db);
            ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (?, ?, ?, ?)",
                    {id, number, date, opening}, db);
            result = make(Outcome::Opened, number, kMsgOpened);
        },
        HeldMessage(), db);
    return result;
}

Result Close(QSqlDatabase db)
{
    Result result;
    RunBoundedWrite(
        [&] {
            const ControlRow row = readControlRow(db);
            if (!row.found) {
                result = make(Outcome::NoControlRow, 0, kMsgNoControlRow);
                return;
            }
            if (row.caixa == 0) {
                result = make(Outcome::AlreadyClosed, 0, kMsgAlreadyClosed);
                return;
            }
            QSqlQuery up = ExecSql("UPDATE CONTCAIXA SET CAIXA = 0 WHERE ID = ? AND COALESCE(CAIXA, 0) <> 0 "
                                   "RETURNING ID",
                                   {row.id}, db);
            if (!returnedRow(up)) {
                result = make(Outcome::AlreadyClosed, 0, kMsgAlreadyClosed);
                return;
            }
            result = make(Outcome::Closed, 0, kMsgClosed);
        },
        HeldMessage(), db);
    return result;
}

Result Reopen(const QString& numberText, QSqlDatabase db)
{
    int number = 0;
    if (!TryParseWholeNumber(numberText, &number))
        number = 0;

    Result result;
    RunBoundedWrite(
        [&] {
            const ControlRow row = readControlRow(db);
            if (!closedRegister(row, &result))
                return;
            if (number == 0) {
                result = make(Outcome::Unchanged, 0, {});
                return;
            }
            if (!ScalarSql("SELECT FIRST 1 ID FROM CONTDATA WHERE CAIXA = ?", {number}, db).isValid()) {
                result = make(Outcome::NeverOpened, 0, kMsgNeverOpened);
                return;
            }
            QSqlQuery up = ExecSql("UPDATE CONTCAIXA SET CAIXA = ? WHERE ID = ? AND COALESCE(CAIXA, 0) = 0 "
                                   "RETURNING CAIXA",
                                   {number, row.id}, db);
            if (!returnedRow(up)) {
                result = openedElsewhere(db);
                return;
            }
            result = make(Outcome::Reopened, number, {});
        },
        HeldMessage(), db);
    return result;
}

QString StateCaption(int openNumber)
{
    return openNumber != 0 ? QStringLiteral("Caixa Aberto") : QStringLiteral("Caixa Fechado");
}

QString NumberCaption(int openNumber)
{
    return openNumber != 0 ? FormatFloatPadded("0000000", 7, openNumber) : QString();
}

FloatKey FilterFloatKey(const QString& textSoFar, QChar typed)
{
    FloatKey k;
    k.text = textSoFar.trimmed().isEmpty() ? QStringLiteral("0") : textSoFar;
    k.key = typed == QLatin1Char('.') ? QLatin1Char(',') : typed;
    double ignored = 0;
    if (!TryParseNumber(k.text, &ignored)) {
        k.error = "|    erro no preencimento    -> " + k.text + "  |";
        k.text.chop(1);
        k.key = QChar();
    }
    return k;
}

}
