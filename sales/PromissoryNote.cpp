/*
 * Prepares a promissory note for the checkout and never writes. PreparePromissoryNote checks the
 * typed due date and total, then fills the company fields from the session and the first EMPRESA
 * row. It fills the client fields from the first CLIENTES row with the sale's client code. The
 * note's accessors format the amount and dates, and textLines assembles the four printed lines
 * from them.
 */
#include "sales/PromissoryNote.h"

#include "core/data/Session.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/text/Words.h"
#include "sales/ComandaPosting.h"

#include <QSqlQuery>

namespace checkout {

QString PromissoryNote::amountText() const
{
    // The plain, ungrouped figure is what AmountToWords receives in the third text line.
    return FormatFloat(QStringLiteral("0.00"), amount.toDouble());
}

QString PromissoryNote::amountInFigures() const
{
    // trimmed drops any blanks the grouped format leaves around the figure.
    return FormatFloat(QStringLiteral("#,##0.00"), amount.toDouble()).trimmed();
}

QString PromissoryNote::dueText() const
{
    return FormatDate(due);
}

QString PromissoryNote::issuedText() const
{
    return FormatDate(issued);
}

QStringList PromissoryNote::textLines() const
{
    // The first line spells out parts of the due date. The last line carries the session's city
    // and the issue date in figures with the month's name.
    return {
        "Aos " + NumberToWords(QString::number(DatePart(1, due))) + " dias do mês " + MonthNamePt(due) +
            " do ano " + NumberToWords(QString::number(DatePart(3, due))) +
            " pagarei(emos) por esta ÚNICA via de NOTA PROMISSÓRIA a ",
        companyName + "  CNPJ " + companyCnpj + " ou a sua ordem a quantia de",
        "R$ " + amountInFigures() + "  (" + AmountToWords(amountText()) + ")",
        "em moeda corrente deste pais             " + companyCity + "   " + QString::number(issued.day()) +
            " de " + MonthNamePt(issued) + " de " + QString::number(issued.year()),
    };
}

QString BadDateMessage()
{
    return QStringLiteral("|        Data Incorreta....       |");
}

QString BadAmountMessage()
{
    return QStringLiteral("|        Valor Incorreto....       |");
}

PromissoryResult PreparePromissoryNote(const PromissoryRequest& request, QSqlDatabase db)
{
    PromissoryResult r;
    PromissoryNote& n = r.note;
    // The date is parsed with request.today as reference. A failure returns with ok false and only
    // the message set.
    n.due = ParseDate(request.dueDateText, request.today);
    if (!n.due.isValid()) {
        r.message = BadDateMessage();
        return r;
    }
    // A total that does not parse refuses the note. The due date is already filled, but ok stays
    // false.
    if (!Money::parse(request.totalText, &n.amount)) {
        r.message = BadAmountMessage();
        return r;
    }
    n.issued = request.today;

    const SalonSession& s = Session();
    n.companyName = s.CompanyName;
    n.companyCnpj = s.CompanyCnpj;
    n.companyCity = s.CompanyCity;
    // Without an EMPRESA row, the address fields stay empty and next stays 1, giving the title
    // number "06000001".
    QSqlQuery company = ExecSql("SELECT FIRST 1 ENDERECO, CIDADE, ESTADO, CNPJ, NUMERADOR FROM EMPRESA", {}, db);
    int next = 1;
    if (FetchRow(company)) {
        n.address = company.value(0).toString();
        n.city = company.value(1).toString();
        n.state = company.value(2).toString();
        n.cnpj = company.value(3).toString();
        // A NUMERADOR of 41 gives next 42 and the title number "06000042".
        next = company.value(4).toInt() + 1;
    }
    // The number the next closed sale will take.
    n.titleNumber = "06" + FormatFloat(QStringLiteral("000000"), next);

    // A duplicated client code takes the row with the lowest ID. A missing client leaves the
    // client fields empty, and the note is still accepted.
    QSqlQuery client = ExecSql("SELECT FIRST 1 NOME, CNPJ, ENDERECO, CIDADE FROM CLIENTES WHERE CODIGO = ? ORDER BY ID",
                               {request.clientCode}, db);
    if (FetchRow(client)) {
        n.clientName = client.value(0).toString();
        n.clientCpf = client.value(1).toString();
        n.clientAddress = client.value(2).toString();
        n.clientCity = client.value(3).toString();
    }
    // ok is set only after both the date and the amount have converted.
    r.ok = true;
    return r;
}

} // namespace checkout
