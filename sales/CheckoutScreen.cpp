#include "sales/CheckoutScreen.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/text/ConversionError.h"
#include "core/text/NumberEntry.h"
#include "core/text/NumberFormat.h"
#include "sales/Comanda.h"
#include "sales/ComandaPosting.h"

#include <QSqlQuery>

namespace checkout {

ComandaView LoadComanda(int number, QSqlDatabase db)
{
    ComandaView v;
    v.number = number;
    QSqlQuery q = ExecSql("SELECT FIRST 1 ID, CLIENTE, VENDEDOR, VALOR FROM CABMESA WHERE MESA = ? ORDER BY ID",
                          {number}, db);
    if (!FetchRow(q))
        return v;
    v.found = true;
    v.headerId = q.value(0).toInt();
    v.client = q.value(1).toInt();
    v.professional = q.value(2).toInt();
    if (const std::optional<Money> paid = StoredAmount(q.value(3).toDouble()))
        v.paidBefore = *paid;
    else
        v.outOfRange = true;
    try {
        v.accountTotal = comanda::ComandaTotal(number, db);
    } catch (const ConversionError& e) {
        v.outOfRangeMessage = QString::fromStdString(e.what());
    }
    v.outOfRange = v.outOfRange || !v.outOfRangeMessage.isEmpty() || !InMoneyRange(v.accountTotal.toDouble());
    if (v.outOfRange && v.outOfRangeMessage.isEmpty())
        v.outOfRangeMessage = OutOfRangeMessage();
    return v;
}

ClientFound FindClient(const QString& typedCode, QSqlDatabase db)
{
    ClientFound c;
    bool ok = false;
    const int code = typedCode.trimmed().toInt(&ok);
    if (!ok)
        return c;
    QSqlQuery q = ExecSql("SELECT FIRST 1 CODIGO, NOME FROM CLIENTES WHERE CODIGO = ? ORDER BY ID", {code}, db);
    if (FetchRow(q)) {
        c.found = true;
        c.code = q.value(0).toInt();
        c.name = q.value(1).toString();
    }
    return c;
}

void SetComandaClient(const ComandaView& comanda, int client, QSqlDatabase db)
{
    comanda::ChangeClient(comanda.headerId, comanda.number, client, db);
}

QString FeeSettingPath()
{
    return MorlestPath(QStringLiteral("c:\\Morlest\\varar\\taxaadm.INI"));
}

QString ReadFeeSetting()
{
    SettingsFile f(FeeSettingPath());
    if (!f.load())
        return QStringLiteral("0");
    return NumberOrZeroText(f.line(0, QStringLiteral("0")));
}

bool SaveFeeSetting(const QString& text, QString* error)
{
    return SettingsFile::writeLines(FeeSettingPath(), {text}, error);
}

QString NumberOrZeroText(const QString& typed)
{
    return ReadTypedNumber(typed).read() ? typed : QStringLiteral("0");
}

DiscountApplied ApplyDiscount(Money accountTotal, const QString& discountText, Money currentTotal)
{
    Money discount;
    if (Money::parse(discountText, &discount))
        return {discountText, accountTotal - discount};
    // A number beyond the range is kept as typed, never read as 0: the close refuses it.
    bool beyond = false;
    TryParseAmount(discountText, nullptr, &beyond);
    return {beyond ? discountText : QStringLiteral("0"), currentTotal};
}

AmountsLeft LeaveAmount(Money accountTotal, Money paidBefore, const QString& discountText, Money currentTotal,
                        const std::array<QString, 3>& amounts)
{
    AmountsLeft r;
    r.discount = ApplyDiscount(accountTotal, discountText, currentTotal);
    Money paid;
    for (int i = 0; i < 3; ++i) {
        const Money m = AmountOrZero(amounts[i]);
        bool beyond = false;
        TryParseAmount(amounts[i], nullptr, &beyond);
        r.amounts[i] = beyond ? amounts[i] : FormatFloat(QStringLiteral("0.00"), m.toDouble());
        paid += m;
    }
    r.rest = RestOf(r.discount.total, paidBefore, paid);
    r.focusClose = r.rest.change || r.rest.amount.isZero();
    return r;
}

DiscountLeft LeaveDiscount(Money accountTotal, Money paidBefore, const QString& discountText, Money currentTotal,
                           Money refusedAttemptPaid)
{
    DiscountLeft r;
    r.discount = ApplyDiscount(accountTotal, discountText, currentTotal);
    r.rest = RestOf(r.discount.total, paidBefore, refusedAttemptPaid);
    r.amounts = {PaddedAmount(r.rest.amount).trimmed(), QStringLiteral("0"), QStringLiteral("0")};
    return r;
}

} // namespace checkout
