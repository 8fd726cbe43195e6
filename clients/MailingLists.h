#pragma once
#include "core/report/LabelSheet.h"
#include "core/report/RowSource.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Mailing material from the client file and the client returns: address labels, three to
// a row, and e-mail address lists to paste into a mail program. Nothing is sent.
namespace mailing {

// The band height of both label sheets, kept in "EtiHist.INI" (one line, whole pixels).
inline const QString kDefaultBandHeight = QStringLiteral("100");
// The field's text, or "100" when it is not a whole number.
QString BandHeightOr100(const QString& text);
// The first line of the file; "100" when the file is missing or the line is not a whole number.
QString ReadBandHeight();
// Writes the one line; false (with the reason) when the file cannot be written.
bool WriteBandHeight(const QString& height, QString* error = nullptr);

// One address label.
struct Address {
    int code = 0;
    QString name, street, city, state, zip;
};

// Which clients the mail merge prints (the first two characters of its option).
enum class MergeFilter { All, BirthMonth, ClientCode };
inline const QStringList kMergeOptions{"00 - Todos os Clientes", "01 - Filtrar por aniversario",
                                       "02 - Filtrar por cliente (Cod)"};
MergeFilter MergeFilterOf(const QString& option);
// The filter value, or "1" when it is not a whole number.
QString FilterOr1(const QString& text);

// The clients the mail merge prints, in the order they were filed: every client, those whose
// month of birth is `value` (3 and 03 alike), or the client whose code is `value`. Texts
// are upper-cased. Throws DatabaseError.
std::vector<Address> MergeAddresses(MergeFilter filter, int value);

// The client of each return due in the period (both days included), in the order the
// returns were filed: a client due twice comes twice; a return whose client is no longer
// on file is left out. Throws DatabaseError.
std::vector<Address> ReturnAddresses(const QDate& first, const QDate& last);
// The e-mail line of the returns due in the period: each address followed by ";" (";" alone
// for a client without one), same order and rule as the labels. Throws DatabaseError.
QString ReturnEmailLine(const QDate& first, const QDate& last);

// Every client's trimmed e-mail followed by ",", one per line, clients without one
// skipped, in the order they were filed. Throws DatabaseError.
QStringList ClientEmailLines();

// The rows of a label sheet, three labels to a row ("NOM1".."CEP3"); when the addresses
// run out inside a row the rest of it repeats the last one.
std::shared_ptr<report::TableRows> LabelRows(const std::vector<Address>& addresses);
// Three labels to a row, at 8, 248 and 488 pixels, each row `bandHeightPx` high.
report::LabelSheetGeometry LabelGeometry(int bandHeightPx);

}  // namespace mailing
