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

namespace {

// The entry and the release it asks for, in one transaction: both are stored or neither.
EntryResult enterWithRelease(int client, const QDate& date, const Money& amount, const Entry& e, bool release,
                             int sale, QSqlDatabase db)
{
    const bool payment = e.kind.trimmed().toUpper() == "C";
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
            if (release) {
                result.released = commissions::ReleasePendingOfSale(sale, cash, db);
                result.releaseMade = true;
            }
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

}  // namespace

EntryResult Enter(const Entry& e, QSqlDatabase db)
{
    const bool release = e.release.trimmed().toUpper() == "S";
    const int sale = ReleaseSaleNumber(e.sale);
    int client = 0;
    const QDate date = ParseDate(e.date);
    Money amount;
    EntryResult result;
    if (!TryParseWholeNumber(e.client, &client) || !date.isValid() || !Money::parse(e.amount, &amount)) {
        result = refused(kMsgFill);
    } else {
        try {
            result = enterWithRelease(client, date, amount, e, release, sale, db);
        } catch (const DatabaseError& err) {
            if (!release)
                throw;
            result = refused(QStringLiteral("O lançamento não foi gravado.\r\n") + ShortReason(err));
        }
    }
    // A release field that names no sale releases nothing and has nothing to say.
    if (!release || sale == kNoSale || result.outcome != EntryResult::Outcome::Refused)
        return result;

    // The release the user asked for does not hang on the entry: it is made on its own, with
    // the register open now, and the user is told both outcomes at once.
    int cash = 0;
    int released = 0;
    RunInTransaction(
        [&] {
            released = 0;
            cash = OpenCashNumber(db);
            if (cash != 0)
                released = commissions::ReleasePendingOfSale(sale, cash, db);
        },
        db);
    if (cash == 0) {
        result.outcome = EntryResult::Outcome::CashClosed;
        result.message = kMsgCashClosed;
        return result;
    }
    result.releaseMade = true;
    result.released = released;
    result.message = ReleaseText(sale, released) + "\r\n" + result.message;
    return result;
}

QString ReleaseText(int sale, int released)
{
    if (released == 0)
        return QStringLiteral("Nenhuma comissão pendente da venda %1 para liberar.").arg(sale);
    return QStringLiteral("Comissões da venda %1 liberadas (%2).").arg(sale).arg(released);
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
