#include "clients/ClientAccount.h"

#include <QSqlQuery>
#include <algorithm>

namespace account {

namespace {

QDate dateOf(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

QString cut(const QString& text) { return text.left(kHistoryLength); }

bool receivables(Occasion o) { return o != Occasion::Statement; }

bool leavesOutSettled(Occasion o) { return o == Occasion::Rebuild || o == Occasion::AfterEntry; }

// A sale title's history names the whole title number, never cut, so the owner can tell
// which title was paid; a typed debit shows its own text (":" and the history) cut to the
// staged width.
QString debitHistory(const Title& t, bool sale, Occasion o)
{
    if (!sale)
        return cut(t.name);
    if (o == Occasion::Statement)
        return QStringLiteral("Fatura do Titulo ") + t.number;
    // The sale titles' number without its payment-method prefix ("01-000123" -> "-000123").
    return t.number.mid(2, 12).trimmed() + QStringLiteral(" Debito na CC / Titulo ");
}

// A typed payment shows its own text on paper and after a deletion; when a client is chosen,
// rebuilt or after an entry the window shows its title number there, which a typed entry
// does not have.
QString creditHistory(const Title& t, bool sale, Occasion o)
{
    switch (o) {
    case Occasion::Statement:
        return sale ? QStringLiteral("Pag do Titulo ") + t.number : cut(t.name);
    case Occasion::AfterDeletion:
        return sale ? QStringLiteral("Pagamento do Titulo ") + t.number : cut(t.name);
    default:
        return sale ? t.number.trimmed() + QStringLiteral(" Pagamento do Titulo ") : cut(t.number);
    }
}

bool wantsDebit(const Title& t, bool sale, Occasion o)
{
    if (!t.issue.isValid())
        return false;
    if (!t.paid.isValid())
        return true;
    // A settled title: only a sale title owes first; the statement also asks its due date.
    return sale && (receivables(o) || t.due.isValid());
}

}  // namespace

std::vector<Title> ReadClientTitles(int clientCode, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT ID, DUPLICATA, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR FROM RECARQ "
                          "WHERE CODIGO = ? ORDER BY DUPLICATA, ID",
                          {clientCode}, db);
    std::vector<Title> titles;
    while (q.next()) {
        Title t;
        t.id = q.value(0).toInt();
        t.number = q.value(1).toString();
        t.name = q.value(2).toString();
        t.issue = dateOf(q.value(3));
        t.due = dateOf(q.value(4));
        t.paid = dateOf(q.value(5));
        // A value beyond the range leaves this title's lines marked and out of the balance;
        // the client's other titles still add up.
        if (const std::optional<Money> value = StoredAmount(q.value(6).toDouble()))
            t.value = *value;
        else
            t.outOfRange = true;
        titles.push_back(std::move(t));
    }
    ThrowIfFetchFailed(q);
    return titles;
}

bool IsSaleTitle(const Title& t, const QString& clientName)
{
    const QString name = t.name.trimmed();
    // Typed entries always begin with ":"; sale titles carry the name the client had at the
    // sale, which a later rename does not change.
    return !name.startsWith(QLatin1Char(':')) || name == clientName.trimmed();
}

std::vector<Line> BuildLines(const std::vector<Title>& titles, const QString& clientName, Occasion occasion)
{
    std::vector<Line> lines;
    for (const Title& t : titles) {
        if (leavesOutSettled(occasion) && t.issue.isValid() && t.due.isValid() && t.paid.isValid())
            continue;
        const bool sale = IsSaleTitle(t, clientName);
        if (wantsDebit(t, sale, occasion)) {
            Line l;
            l.titleId = t.id;
            l.date = t.issue;
            l.history = debitHistory(t, sale, occasion);
            l.due = t.due;
            l.debit = t.value;
            l.outOfRange = t.outOfRange;
            lines.push_back(std::move(l));
        }
        if (t.paid.isValid()) {
            Line l;
            l.titleId = t.id;
            l.date = t.paid;
            l.history = creditHistory(t, sale, occasion);
            if (receivables(occasion))
                l.due = t.due;
            l.credit = t.value;
            l.outOfRange = t.outOfRange;
            lines.push_back(std::move(l));
        }
    }
    if (receivables(occasion))
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.date < b.date; });
    Money balance;
    for (Line& l : lines) {
        balance += l.debit.value_or(Money()) - l.credit.value_or(Money());
        l.balance = balance;
    }
    return lines;
}

Money FinalBalance(const std::vector<Line>& lines) { return lines.empty() ? Money() : lines.back().balance; }

}  // namespace account
