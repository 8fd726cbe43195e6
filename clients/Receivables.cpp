#include "clients/Receivables.h"

#include "clients/Commissions.h"
#include "core/text/ConversionError.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>
#include <algorithm>

namespace receivables {

namespace {

constexpr int kNoSale = 9999999;

EntryResult refused(const QString& message)
{
    EntryResult r;
    r.outcome = EntryResult::Outcome::Refused;
    r.message = message;
    return r;
}

bool clientExists(int code, QSqlDatabase db)
{
    return ScalarSql("SELECT FIRST 1 1 FROM CLIENTES WHERE CODIGO = ?", {code}, db).isValid();
}

}  // namespace

int OpenCashNumber(QSqlDatabase db)
{
    const QVariant v = ScalarSql("SELECT FIRST 1 CAIXA FROM CONTCAIXA ORDER BY ID", {}, db);
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

int ReleaseSaleNumber(const QString& typed)
{
    int n = 0;
    return TryParseWholeNumber(typed, &n) ? n : kNoSale;
}

EntryResult Enter(const Entry& e, QSqlDatabase db)
{
    int client = 0;
    const QDate date = ParseDate(e.date);
    Money amount;
    if (!TryParseWholeNumber(e.client, &client) || !date.isValid() || !Money::parse(e.amount, &amount))
        return refused(kMsgFill);
    const bool payment = e.kind.trimmed().toUpper() == "C";
    const bool release = e.release.trimmed().toUpper() == "S";
    const QString name = ":" + e.history.left(kHistoryMax);

    EntryResult result;
    RunInTransaction(
        [&] {
            result = EntryResult{};
            if (!clientExists(client, db)) {
                result = refused(kMsgNoClient);
                return;
            }
            const int cash = OpenCashNumber(db);
            if (cash == 0) {
                result.outcome = EntryResult::Outcome::CashClosed;
                result.message = kMsgCashClosed;
                return;
            }
            if (release)
                result.released = commissions::ReleasePendingOfSale(ReleaseSaleNumber(e.sale), cash, db);
            const int id = NextGeneratorId("RECARQ", "GeraID", db);
            const QVariant nullDate(QMetaType(QMetaType::QDate));
            const QVariant nullInt(QMetaType(QMetaType::Int));
            const QVariant nullValue(QMetaType(QMetaType::Double));
            ExecSql("INSERT INTO RECARQ (ID, CODIGO, NOME, EMISSAO, BAIXA, VALOR, VALOR1, CAIXABAIXA, VALOR3) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, client, name, date, payment ? QVariant(date) : nullDate, amount.toDouble(),
                     amount.toDouble(), payment ? QVariant(cash) : nullInt,
                     payment ? QVariant(amount.toDouble()) : nullValue},
                    db);
            result.outcome = EntryResult::Outcome::Saved;
            result.titleId = id;
        },
        db);
    return result;
}

int DeletionNumber(const QString& typed)
{
    int n = 0;
    return TryParseWholeNumber(typed, &n) ? n : 0;
}

bool DeleteEntry(int clientCode, int titleId, const std::vector<account::Line>& shown, QSqlDatabase db)
{
    if (titleId == 0)
        return false;
    const bool isShown =
        std::any_of(shown.begin(), shown.end(), [titleId](const account::Line& l) { return l.titleId == titleId; });
    if (!isShown)
        return false;
    bool deleted = false;
    RunInTransaction(
        [&] {
            QSqlQuery q = ExecSql("DELETE FROM RECARQ WHERE ID = ? AND CODIGO = ?", {titleId, clientCode}, db);
            deleted = q.numRowsAffected() > 0;
        },
        db);
    return deleted;
}

std::vector<account::Line> Statement(int clientCode, const QString& clientName, account::Occasion occasion,
                                     QSqlDatabase db)
{
    return account::BuildLines(account::ReadClientTitles(clientCode, db), clientName, occasion);
}

}  // namespace receivables
