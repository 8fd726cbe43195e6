#include "clients/Commissions.h"

#include "clients/EmployeeAccount.h"
#include "core/text/ConversionError.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace commissions {

PaymentFilter PaymentFilterOf(const QString& choice)
{
    if (choice == kPaymentChoices[0])
        return PaymentFilter::All;
    if (choice == kPaymentChoices[1])
        return PaymentFilter::CardOnly;
    if (choice == kPaymentChoices[2])
        return PaymentFilter::CashOther;
    return PaymentFilter::SaleTotals;
}

QString ReleasedText(int tipo)
{
    return tipo == Released ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

QString PaymentText(int tipo)
{
    if (tipo == Released)
        return QStringLiteral("Din/Ch/Out");
    if (tipo == Pending)
        return QStringLiteral("Pend C/C");
    return QStringLiteral("Cart Deb/Cre");
}

QStringList ProfessionalItems(QSqlDatabase db)
{
    QStringList items;
    QSqlQuery q = ExecSql("SELECT CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO, ID", {}, db);
    while (q.next())
        items << FormatFloat("00000", q.value(0).toInt()) + " " + q.value(1).toString();
    ThrowIfFetchFailed(q);
    return items;
}

int ProfessionalOfItem(const QString& item)
{
    return WholeNumberOr(item.left(5), 0);
}

double NetValue(int tipo, double value, const QString& feeText)
{
    const Money whole = Money::fromDouble(value);
    double fee = 0;
    if (tipo == Released || !TryParseAmount(feeText, &fee))
        return whole.toDouble();
    return whole.lessPercent(fee).toDouble();
}

double CommissionOf(int tipo, double net, double rate)
{
    if (tipo == Pending)
        return 0;
    return Money::fromDouble(net).percent(rate).toDouble();
}

namespace {

// The report's statements: a professional's rows of the types the payment filter takes (its
// three type codes are the last parameters), or the sales' total rows. The columns and the
// order are the same for both.
// The client of a row is looked up by its code; a code that several rows share takes the
// first of them. The product a row sold is the one of its sale's stock exits (same sale
// number and comanda) whose name, as the comanda line keeps it (its first 24 characters),
// is the row's item name: the ledger row itself keeps no product code. Rows without such an
// exit (compositions, exits since removed) show no cost.
const QString kProfessionalRows = QStringLiteral(
    "SELECT S.ID, S.DATA, S.CONTROLE, S.COMANDA, S.TIPO, S.VALOR, S.COMISSAO, S.SERVICONOME, "
    "(SELECT FIRST 1 C.NOME FROM CLIENTES C WHERE C.CODIGO = S.CLIENTE ORDER BY C.ID), "
    "(SELECT FIRST 1 P.CUSTO FROM ESTFIC E JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.NFISCAL = S.CONTROLE "
    "AND E.COMANDA = S.COMANDA AND LEFT(P.NOME, 24) = S.SERVICONOME ORDER BY E.ID, P.ID) "
    "FROM SERVICO S WHERE S.CAIXA >= ? AND S.CAIXA <= ? AND S.CODIGO = ? AND S.TIPO IN (?, ?, ?) "
    "ORDER BY S.DATA, S.ID");
const QString kSaleTotalRows = QStringLiteral(
    "SELECT S.ID, S.DATA, S.CONTROLE, S.COMANDA, S.TIPO, S.VALOR, S.COMISSAO, S.SERVICONOME, "
    "(SELECT FIRST 1 C.NOME FROM CLIENTES C WHERE C.CODIGO = S.CLIENTE ORDER BY C.ID), "
    "(SELECT FIRST 1 P.CUSTO FROM ESTFIC E JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.NFISCAL = S.CONTROLE "
    "AND E.COMANDA = S.COMANDA AND LEFT(P.NOME, 24) = S.SERVICONOME ORDER BY E.ID, P.ID) "
    "FROM SERVICO S WHERE S.CAIXA >= ? AND S.CAIXA <= ? AND S.TIPO = 2 ORDER BY S.DATA, S.ID");

// The row types a payment filter takes, three codes (repeated where it takes fewer).
QVariantList typesOf(PaymentFilter f)
{
    switch (f) {
    case PaymentFilter::CardOnly:
        return {Card, Card, Card};
    case PaymentFilter::CashOther:
        return {Released, Pending, Pending};
    default:
        return {Released, Card, Pending};
    }
}

}

Report BuildReport(const ReportRequest& req, QSqlDatabase db)
{
    Report rep;
    const bool totals = req.payments == PaymentFilter::SaleTotals;
    QVariantList params{req.firstCash, req.lastCash};
    if (!totals)
        params << req.professional << typesOf(req.payments);
    QSqlQuery q = ExecSql(totals ? kSaleTotalRows : kProfessionalRows, params, db);
    Money gross, net, commission;
    while (q.next()) {
        ReportRow r;
        r.id = q.value(0).toInt();
        r.date = q.value(1).toDate();
        r.control = q.value(2).toInt();
        r.comanda = q.value(3).toString();
        r.tipo = q.value(4).toInt();
        r.value = q.value(5).toDouble();
        r.clientService = q.value(8).toString().left(15) + "/" + q.value(7).toString().left(15);
        r.productCost = q.value(9).toDouble();
        double rate = 0;
        if (req.productRate) {
            r.rateText = q.value(6).isNull() ? QString() : FormatNumberForEdit(q.value(6).toDouble());
            rate = q.value(6).toDouble();
        } else {
            r.rateText = FormatNumberForEdit(req.typedRate);
            rate = req.typedRate;
        }
        // A row an older database stored beyond the range is listed, marked, and left out of
        // the totals; the professional's other rows still add up.
        try {
            if (!InMoneyRange(r.value) || !InMoneyRange(rate))
                throw ConversionError("Valor fora do limite");
            r.net = NetValue(r.tipo, r.value, req.feeText);
            r.commission = CommissionOf(r.tipo, r.net, rate);
            gross += Money::fromDouble(r.value);
            net += Money::fromDouble(r.net);
            commission += Money::fromDouble(r.commission);
        } catch (const ConversionError&) {
            r.outOfRange = true;
            r.net = 0;
            r.commission = 0;
        }
        rep.rows.push_back(std::move(r));
    }
    ThrowIfFetchFailed(q);
    rep.gross = gross.toDouble();
    rep.net = net.toDouble();
    rep.commission = commission.toDouble();
    rep.rent = RoundMoney(
        ScalarSql("SELECT FIRST 1 ALUGUEL FROM VENDEDOR WHERE CODIGO = ? ORDER BY ID", {req.professional}, db)
            .toDouble());
    rep.balance = vales::Balance(req.professional, db);
    return rep;
}

Condition EditorCondition(int firstCash, int lastCash, int professional)
{
    return {QStringLiteral("CAIXA >= ? AND CAIXA <= ? AND CODIGO = ? AND TIPO IN (1, 7)"),
            {firstCash, lastCash, professional}};
}

int SwitchRow(int id, QSqlDatabase db)
{
    int tipo = 0;
    RunInTransaction(
        [&] {
            QSqlQuery q = ExecSql("UPDATE SERVICO SET TIPO = CASE TIPO WHEN 7 THEN 1 WHEN 1 THEN 7 ELSE TIPO END "
                                  "WHERE ID = ? RETURNING TIPO",
                                  {id}, db);
            tipo = q.next() ? q.value(0).toInt() : 0;
        },
        db);
    return tipo;
}

int ReleasePendingOfSale(int control, int cashNumber, QSqlDatabase db)
{
    int changed = 0;
    RunInTransaction(
        [&] {
            QSqlQuery q = ExecSql("UPDATE SERVICO SET TIPO = 1, CAIXA = ? WHERE CONTROLE = ? AND TIPO = 7",
                                  {cashNumber, control}, db);
            changed = q.numRowsAffected();
        },
        db);
    return changed;
}

}
