#pragma once

#include <QDate>
#include <QString>

// Dates are shown and typed day first, "dd/mm/yy". A two-digit year falls within 50 years
// of today: in 2026, 00-75 are 2000-2075 and 76-99 are 1976-1999. Four-digit years are taken
// as written; a text of only day and month means the current year.
//
// Accepts "dd/mm/yy", "dd/mm/yyyy", one-digit days and months ("1/3/26"), and blanks around
// the numbers. Returns an invalid QDate for anything else, an empty mask "  /  /  " included.
QDate ParseDate(const QString& text, QDate today = QDate::currentDate());

QString FormatDate(const QDate& date);     // "dd/mm/yy"; "" for an invalid date
QString FormatDateLong(const QDate& date); // "dd/mm/yyyy"; "" for an invalid date

// "S" when the text reads as a date, else "N".
QString IsValidDate(const QString& text);

// The typed date as a quoted SQL literal, month first: "'mm/dd/yyyy'" and "'mm/dd/yy'",
// always with "/" whatever the locale. Throw ConversionError when the text is not a date.
QString DateToSqlLiteral(const QString& text);
QString DateToSqlLiteralShort(const QString& text);

// "Janeiro" .. "Dezembro" ("Marco" without the cedilla, as stored); "" for an invalid date.
QString MonthNamePt(const QDate& date);

// The day for 1, the month for 2, the year for 3; -1 for any other selector.
int DatePart(int selector, const QDate& date);
