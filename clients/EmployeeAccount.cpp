#include "clients/EmployeeAccount.h"

#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace vales {

std::optional<QString> ProfessionalName(int code, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT FIRST 1 NOME FROM VENDEDOR WHERE CODIGO = ? ORDER BY ID", {code}, db);
    if (!q.next()) {
        ThrowIfFetchFailed(q);
        return std::nullopt;
    }
    return q.value(0).toString();
}

double Balance(int code, QSqlDatabase db)
{
    // Entries an older database stored beyond the one range are left out of every balance
    // (the card marks them on their lines); the range's limit is the last two parameters.
    const QVariant v = ScalarSql("SELECT SUM(COALESCE(DEBITO, 0) - COALESCE(CREDITO, 0)) FROM VALES WHERE CODIGO = ? "
                                 "AND ABS(COALESCE(DEBITO, 0)) <= ? AND ABS(COALESCE(CREDITO, 0)) <= ?",
                                 {code, kMoneyLimit, kMoneyLimit}, db);
    return RoundMoney(v.isNull() ? 0.0 : v.toDouble());
}

QString BalanceText(double balance)
{
    return FormatFloatPadded("0.00", 12, balance);
}

QString NormalizeMovement(const QString& typed)
{
    return typed.trimmed().toUpper() == "C" ? QStringLiteral("C") : QStringLiteral("D");
}

QString MovementWord(const QString& movement)
{
    return NormalizeMovement(movement) == "C" ? QStringLiteral("Credito") : QStringLiteral("Debito");
}

RecordOutcome RecordEntry(const EntryInput& in, QSqlDatabase db)
{
    RecordOutcome out;
    int code = 0;
    if (!TryParseWholeNumber(in.code, &code))
        return out;
    // A blank value is an entry of 0. A typed amount that does not read ("1.234,56" becomes
    // "1,234,56" as typed) is refused: recorded as 0 it would be a wrong entry reported as saved.
    Money value;
    const bool valueReads = in.value.trimmed().isEmpty() || Money::parse(in.value, &value);
    const QDate date = ParseDate(in.date);
    if (!valueReads || !date.isValid()) {
        out.result = RecordResult::Refused;
        return out;
    }
    const bool credit = NormalizeMovement(in.movement) == "C";
    try {
        ExecSql("INSERT INTO VALES (ID, CODIGO, HISTORICO, DATA, DEBITO, CREDITO) "
                "VALUES (NEXT VALUE FOR VALES, ?, ?, ?, ?, ?)",
                {code, in.history.left(40), date, credit ? QVariant() : QVariant(value.toDouble()),
                 credit ? QVariant(value.toDouble()) : QVariant()},
                db);
    } catch (const DatabaseError& e) {
        out.result = RecordResult::Refused;
        out.reason = ShortReason(e);
        return out;
    }
    out.result = RecordResult::Saved;
    out.entry = {code, date, in.history, value.toDouble(), credit};
    return out;
}

double Card::closing() const
{
    Money m = Money::fromDouble(opening);
    for (const CardRow& r : rows) {
        const std::optional<Money> debit = StoredAmount(r.debit), credit = StoredAmount(r.credit);
        if (debit && credit)
            m += *debit - *credit;
    }
    return m.toDouble();
}

Card BuildCard(int code, const QDate& first, QSqlDatabase db)
{
    Card card;
    // As Balance, of the entries before the first day.
    card.opening = RoundMoney(ScalarSql("SELECT SUM(COALESCE(DEBITO, 0) - COALESCE(CREDITO, 0)) FROM VALES "
                                        "WHERE CODIGO = ? AND DATA < ? AND ABS(COALESCE(DEBITO, 0)) <= ? "
                                        "AND ABS(COALESCE(CREDITO, 0)) <= ?",
                                        {code, first, kMoneyLimit, kMoneyLimit}, db)
                                  .toDouble());
    QSqlQuery q = ExecSql("SELECT DATA, HISTORICO, COALESCE(DEBITO, 0), COALESCE(CREDITO, 0) FROM VALES "
                          "WHERE CODIGO = ? AND DATA >= ? ORDER BY DATA, ID",
                          {code, first}, db);
    while (q.next())
        card.rows.push_back({q.value(0).toDate(), q.value(1).toString().left(20), q.value(2).toDouble(),
                             q.value(3).toDouble()});
    ThrowIfFetchFailed(q);
    return card;
}

}
