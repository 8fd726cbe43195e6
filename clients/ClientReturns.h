#pragma once
#include <QDate>
#include <QString>
#include <vector>

// Client returns: the day a client should come back after a service, one HISTORICO row
// each, scheduled at the counter and listed by return date.
namespace returns {

inline const QString kMsgFill = QStringLiteral("   Houve erro no preenchimento....   ");
inline const QString kMsgBadDate = QStringLiteral("Data inválida. Por favor, digite uma data correta.");
constexpr int kTextLength = 30;  // SERVICO, FUNCIONARIO, OBS1

// What the scheduling window shows and what was typed in it.
struct Request {
    QString serviceDate;   // "dd/mm/yy"
    QString service;
    QString professional;
    QString clientCode;
    QString returnDate;    // may be left blank: the return is kept without a date
    QString observation;
};

// True when the typed return date reads as a date or was left blank (the mask's separators
// alone). A date typed wrong is refused rather than stored as a return without a date, which
// no list, label or e-mail of returns would ever show.
bool ReturnDateAccepted(const QString& typed);

// The refusal of a return date that does not read, naming the field.
QString BadReturnDateMessage(const QString& typed);

// Writes the return. False when the service date, the client code or a typed return date
// does not convert (nothing written). Texts longer than their columns are kept to the
// column's size. Throws DatabaseError (nothing written).
bool Schedule(const Request& r);

// One return as the list prints it; the client's data are blank when the client is no
// longer on file.
struct Row {
    QDate date, returnDate;
    QString service, professional, observation;
    int clientCode = 0;
    QString clientName, phone, email;
};

// The returns whose return date lies in the period, both ends included, by return date.
// Throws DatabaseError.
std::vector<Row> List(const QDate& first, const QDate& last);

}  // namespace returns
