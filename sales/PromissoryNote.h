#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The promissory note of the checkout: the sale's total, payable by the sale's client to the
// company on the due date typed in the checkout. Nothing is written to the database.
namespace checkout {

struct PromissoryNote {
    // Company block: the session's name, the company row's address, city, state and CNPJ.
    QString companyName, address, city, state, cnpj;
    // The session's CNPJ and city, named in the text.
    QString companyCnpj, companyCity;
    QString titleNumber; // "06" and the next control number as six digits
    QDate due, issued;
    Money amount;
    QString clientName, clientCpf, clientAddress, clientCity;

    QString amountText() const;        // "2500,50"
    QString amountInFigures() const;   // "2.500,50"
    QString dueText() const;           // "05/03/25"
    QString issuedText() const;
    // The four lines of the note's text.
    QStringList textLines() const;
};

struct PromissoryRequest {
    QString dueDateText;  // the checkout's due date field
    QString totalText;    // the checkout's total as shown
    int clientCode = 0;   // the sale's client
    QDate today = QDate::currentDate();
};

struct PromissoryResult {
    bool ok = false;
    QString message; // why the note was refused
    PromissoryNote note;
};

// A due date or amount that does not convert refuses the note with the message to show.
PromissoryResult PreparePromissoryNote(const PromissoryRequest& request, QSqlDatabase db = AppDatabase());

QString BadDateMessage();
QString BadAmountMessage();

} // namespace checkout
