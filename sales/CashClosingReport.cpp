/*
 * Reads one cash register's closing from the database and renders it as the fixed-width text of
 * the cash report. ReadCashClosing runs the readers inside one transaction, each filling a part of
 * CashClosing: date and opening float, totals per payment method, discount, expenses and the
 * titles this register settled. A value that cannot become Money is left out of its total and
 * named in notAdded instead, which both the report lines and NotAddedMessage show. ReadSoldItems
 * separately lists the register's sale exits.
 */
#include "sales/CashClosingReport.h"

#include "core/text/ConversionError.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/text/TextPad.h"

#include <QSqlQuery>
#include <cmath>
#include <map>

namespace cashreport {

namespace {

// The register's titles summed per code prefix in the database. Amounts that cannot be
// titles are kept apart (BAD = 1) and not summed, so that they can be named one by one.
const QString kMethodTotals = QStringLiteral(
    "SELECT P, BAD, SUM(IIF(BAD = 0, A, 0)), COUNT(*) FROM ("
    " SELECT SUBSTRING(TRIM(COALESCE(DUPLICATA, '')) FROM 1 FOR 2) AS P,"
    "  COALESCE(VALOR, 0) + COALESCE(JUROS, 0) AS A,"
    "  IIF(ABS(COALESCE(VALOR, 0) + COALESCE(JUROS, 0)) < ?, 0, 1) AS BAD"
    " FROM RECARQ WHERE CAIXA = ?) GROUP BY P, BAD");
// Lists by title number the rows that kMethodTotals marks BAD, using the same limit test, so each
// can be named; its parameters come register first, limit second, the reverse of kMethodTotals.
const QString kBadTitles = QStringLiteral(
    "SELECT DUPLICATA FROM RECARQ WHERE CAIXA = ? "
    "AND NOT (ABS(COALESCE(VALOR, 0) + COALESCE(JUROS, 0)) < ?) ORDER BY ID");

const QString kDash32 = RepeatText("-", 32);
const QString kEquals32 = RepeatText("=", 32);

// Both formats right-align in a fixed width so amounts line up after the 18-column labels; amount9
// serves the narrower expense column.
QString amount11(Money m)
{
    return FormatFloatPadded("#,##0.00", 11, m.toDouble());
}

QString amount9(Money m)
{
    return FormatFloatPadded("##,##0.00", 9, m.toDouble());
}

// The amount of one value of the database, or false when it is no amount.
bool toMoney(double value, Money* out)
{
    // Non-finite values and anything at or beyond kLargestAmount are rejected before conversion; a
    // ConversionError during conversion also counts as no amount.
    if (!std::isfinite(value) || std::fabs(value) >= kLargestAmount)
        return false;
    try {
        *out = Money::fromDouble(value);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

// Gives a blank title number a readable placeholder in the not-added list.
QString titleName(const QString& duplicata)
{
    const QString t = duplicata.trimmed();
    return t.isEmpty() ? QStringLiteral("(sem número)") : t;
}

void readMethods(CashClosing& c, QSqlDatabase db)
{
    // Every registered method is listed first, in ID order, so the per-prefix sums below can be
    // added to them by code.
    QSqlQuery m = ExecSql("SELECT CD, NOME FROM FORMAPAGA ORDER BY ID", {}, db);
    while (m.next()) {
        MethodTotal t;
        t.cd = m.value(0).toInt();
        t.name = m.value(1).toString();
        c.methods.push_back(t);
    }
    ThrowIfFetchFailed(m);

    bool anyBad = false;
    std::map<QString, UnknownMethodTotal> unknown;
    // A group of BAD rows only sets anyBad and is not summed, since its rows are named one by one
    // further down.
    QSqlQuery q = ExecSql(kMethodTotals, {kLargestAmount, c.cashNumber}, db);
    while (q.next()) {
        const QString prefix = q.value(0).toString();
        const bool bad = q.value(1).toInt() != 0;
        const int count = q.value(3).toInt();
        if (bad) {
            anyBad = true;
            continue;
        }
        Money sum;
        // A group whose sum cannot become Money is reported with its row count and left out of
        // saleTotal.
        if (!toMoney(q.value(2).toDouble(), &sum)) {
            c.notAdded << QStringLiteral("Títulos \"%1\" (%2): soma inválida").arg(prefix).arg(count);
            continue;
        }
        // Example: title "03..." gives prefix "03", which toInt reads as 3 and adds to the method
        // with CD 3; a prefix like "AB", or a number with no registered method, is collected under
        // unknownMethods by its text.
        bool ok = false;
        const int cd = prefix.toInt(&ok);
        MethodTotal* method = nullptr;
        if (ok)
            for (MethodTotal& t : c.methods)
                if (t.cd == cd) {
                    method = &t;
                    break;
                }
        if (method) {
            method->amount += sum;
            method->titles += count;
        } else {
            // The map merges rows sharing an unknown prefix and hands them over in the prefix's
            // text order.
            UnknownMethodTotal& u = unknown[prefix];
            u.prefix = prefix;
            u.amount += sum;
            u.titles += count;
        }
        // Known and unknown methods alike go into saleTotal, so the printed method lines add up to
        // it.
        c.saleTotal += sum;
    }
    ThrowIfFetchFailed(q);
    for (auto& [prefix, u] : unknown)
        c.unknownMethods.push_back(u);

    if (anyBad) {
        // Queried only when some group was BAD.
        QSqlQuery b = ExecSql(kBadTitles, {c.cashNumber, kLargestAmount}, db);
        while (b.next())
            c.notAdded << QStringLiteral("Título %1: valor inválido").arg(titleName(b.value(0).toString()));
        ThrowIfFetchFailed(b);
    }
}

void readDateAndFloat(CashClosing& c, QSqlDatabase db)
{
    // The register's first CONTDATA row gives both the date and the float; without one the date
    // comes from its first ESTFIC row and the float keeps its default.
    QSqlQuery q = ExecSql("SELECT FIRST 1 DATA, ABERTURA FROM CONTDATA WHERE CAIXA = ? ORDER BY ID", {c.cashNumber},
                          db);
    if (q.next()) {
        c.dateText = FormatDate(q.value(0).toDate());
        if (!toMoney(q.value(1).toDouble(), &c.openingFloat))
            c.notAdded << QStringLiteral("Fundo de caixa: valor inválido");
        return;
    }
    // Reached only when next() found no row, so an empty result can be told apart from a failed
    // fetch.
    ThrowIfFetchFailed(q);
    const QVariant d = ScalarSql("SELECT FIRST 1 DATA FROM ESTFIC WHERE CAIXA = ? ORDER BY ID", {c.cashNumber}, db);
    c.dateText = FormatDate(d.toDate());
}

void readDiscount(CashClosing& c, QSqlDatabase db)
{
    const QVariant v = ScalarSql("SELECT SUM(VALOR) FROM SERVICO WHERE CAIXA = ? AND TIPO = 6", {c.cashNumber}, db);
    if (!toMoney(v.toDouble(), &c.discount))
        c.notAdded << QStringLiteral("Descontos: soma inválida");
}

void readExpenses(CashClosing& c, QSqlDatabase db)
{
    // Found by the register's index and then sorted, for the same reason as the titles below.
    QSqlQuery q = ExecSql("SELECT HISTORICO, VALOR FROM DESPLOJA WHERE CAIXA = ? ORDER BY ID + 0", {c.cashNumber}, db);
    while (q.next()) {
        ExpenseLine e;
        e.history = q.value(0).toString();
        // An unconvertible expense is named by its history and left out of both the list and the
        // total.
        if (!toMoney(q.value(1).toDouble(), &e.amount)) {
            c.notAdded << QStringLiteral("Despesa %1: valor inválido").arg(e.history.trimmed());
            continue;
        }
        c.expenseTotal += e.amount;
        c.expenses.push_back(e);
    }
    ThrowIfFetchFailed(q);
}

void readSettled(CashClosing& c, QSqlDatabase db)
{
    // "ID + 0": the register's few titles are found by their index and then sorted; ordered
    // by the key itself, the database walks the key index of every title ever written.
    QSqlQuery q = ExecSql("SELECT DUPLICATA, VENCIMENTO, VALOR, VALOR3, JUROS FROM RECARQ WHERE CAIXABAIXA = ? "
                          "ORDER BY ID + 0",
                          {c.cashNumber}, db);
    while (q.next()) {
        SettledTitle t;
        t.duplicata = q.value(0).toString();
        t.dueDate = q.value(1).toDate();
        // VALOR3 is used when non-zero, otherwise VALOR, and JUROS is added either way. Example:
        // VALOR 100, VALOR3 0, JUROS 5 gives 105.
        const double valor3 = q.value(3).toDouble();
        const double received = (valor3 != 0 ? valor3 : q.value(2).toDouble()) + q.value(4).toDouble();
        if (!toMoney(received, &t.received)) {
            c.notAdded << QStringLiteral("Título recebido %1: valor inválido").arg(titleName(t.duplicata));
            continue;
        }
        c.receivedTotal += t.received;
        c.settled.push_back(t);
    }
    ThrowIfFetchFailed(q);
}

}  // namespace

int CashNumberFromText(const QString& text)
{
    // Text that is not a whole number gives 0.
    return WholeNumberOr(text, 0);
}

CashClosing ReadCashClosing(int cashNumber, QSqlDatabase db)
{
    CashClosing c;
    c.cashNumber = cashNumber;
    // One snapshot: totals that belong together are read in one transaction.
    Transaction tx(db);
    readDateAndFloat(c, db);
    readMethods(c, db);
    readDiscount(c, db);
    readExpenses(c, db);
    readSettled(c, db);
    // Reached only when every reader succeeded; an exception from any of them skips the commit.
    tx.commit();
    return c;
}

std::vector<SoldItem> ReadSoldItems(int cashNumber, QSqlDatabase db)
{
    // Found through the register's index alone and sorted: "+ 0" keeps the database from
    // also walking the sale-number index over every closed sale's exits, or the whole key
    // index in ID order, both of which grow with the salon's history.
    QSqlQuery q = ExecSql("SELECT E.NFISCAL, E.COMANDA, E.CODIGO, E.HISTORICO, E.VENDEDOR, E.SAIDA, E.VALOR,"
                          " (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO ORDER BY P.ID)"
                          " FROM ESTFIC E WHERE E.CAIXA = ? AND E.NFISCAL + 0 > 0 ORDER BY E.ID + 0",
                          {cashNumber}, db);
    std::vector<SoldItem> items;
    while (q.next()) {
        SoldItem it;
        it.nfiscal = q.value(0).toInt();
        it.comanda = q.value(1).toString();
        it.code = q.value(2).toString();
        // An item with a product code takes the product's name from the subquery (first by ID),
        // one without keeps its own history; either is cut to 30 characters.
        it.name = (it.code.trimmed().isEmpty() ? q.value(3).toString() : q.value(7).toString()).left(30);
        it.professional = q.value(4).toInt();
        it.quantity = q.value(5).toDouble();
        it.unitValue = q.value(6).toDouble();
        // A quantity times unit value that Money cannot hold is still listed, marked outOfRange,
        // with its total left at the default.
        if (const std::optional<Money> total = ProductOf(it.quantity, it.unitValue))
            it.total = *total;
        else
            it.outOfRange = true;
        items.push_back(it);
    }
    ThrowIfFetchFailed(q);
    return items;
}

QStringList ClosingTextLines(const CashClosing& c, const TextHeading& h)
{
    QStringList l;
    l << h.normalCode + "MOVIMENTO DO CAIXA";
    l << RepeatText("=", 30);
    l << h.companyName;
    l << h.companyAddress;
    l << h.companyCity + " Estado.:" + h.companyState;
    // The register number is zero-padded to 7 digits, so 42 prints as 0000042.
    l << "Cx.:" + FormatFloatPadded("0000000", 7, c.cashNumber) + " Data..:" + c.dateText;
    l << kDash32;
    // A method's total may be negative (change given from cash that took nothing); it is
    // shown, so that the lines add up to the sale total.
    for (const MethodTotal& m : c.methods)
        if (!m.amount.isZero())
            l << PadRight(m.name, 18) + amount11(m.amount);
    // Unknown prefixes are printed even when their total is zero, labelled with the prefix text.
    for (const UnknownMethodTotal& u : c.unknownMethods)
        l << PadRight("Forma nao cad. " + u.prefix, 18) + amount11(u.amount);
    for (const QString& n : c.notAdded)
        l << "Nao somado: " + n;
    // The rule starts at column 18, under the amount column of the lines above.
    l << RepeatText(" ", 18) + RepeatText("-", 12);
    l << PadRight("Total da Venda", 18) + amount11(c.saleTotal);
    l << QString();
    l << PadRight("Total Desconto", 18) + amount11(c.discount);
    l << QString();
    l << PadRight("Fundo de Caixa ", 18) + amount11(c.openingFloat);
    l << PadRight("Total c/Reserva", 18) + amount11(c.totalWithFloat());
    l << PadRight("T Desconto (-)", 18) + amount11(c.discount);
    l << QString();
    l << QString();
    l << PadRight("Desp Gerais", 18);
    l << kDash32;
    l << PadRight("Historico", 18) + "Valor";
    l << kDash32;
    for (const ExpenseLine& e : c.expenses)
        l << PadRight(e.history, 18) + amount9(e.amount);
    l << kDash32;
    l << PadRight("Ttl das Despesas", 18) + amount9(c.expenseTotal);
    l << QString();
    l << "Duplicata      Vencim       Valor";
    l << kEquals32;
    for (const SettledTitle& t : c.settled)
        l << t.duplicata + " - " + FormatDate(t.dueDate) + amount11(t.received);
    l << kEquals32;
    l << RepeatText(" ", 18) + amount11(c.receivedTotal);
    return l;
}

QString NotAddedMessage(const CashClosing& c)
{
    // Empty when everything was added, so callers can skip the message; otherwise one line per
    // item follows a heading naming the register.
    if (c.notAdded.isEmpty())
        return {};
    return "Valores que não puderam ser somados no caixa " + QString::number(c.cashNumber) + ":\r\n" +
           c.notAdded.join("\r\n");
}

}  // namespace cashreport
