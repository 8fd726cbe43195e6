#include "core/text/ConversionError.h"
#include "core/text/Dates.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* text;
    QDate expected; // invalid when the text is not a date
};

TEST(ParseDate, TwoDigitYearsFallWithinFiftyYearsOfToday)
{
    const QDate today(2026, 6, 15);
    const DateCase cases[] = {
        {"01/01/00", QDate(2000, 1, 1)},
        {"31/12/75", QDate(2075, 12, 31)},
        {"01/01/76", QDate(1976, 1, 1)},
        {"15/08/99", QDate(1999, 8, 15)},
        {"05/06/2026", QDate(2026, 6, 5)},
        {"05/06/1926", QDate(1926, 6, 5)},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(ParseDate(QString::fromUtf8(c.text), today), c.expected) << c.text;

    // The window moves with today.
    const QDate later(2080, 1, 1);
    EXPECT_EQ(ParseDate(QStringLiteral("01/01/29"), later), QDate(2129, 1, 1));
    EXPECT_EQ(ParseDate(QStringLiteral("01/01/30"), later), QDate(2030, 1, 1));
}

TEST(ParseDate, AcceptedAndRejectedTexts)
{
    const QDate today(2026, 6, 15);
    const DateCase cases[] = {
        {"1/3/26", QDate(2026, 3, 1)},
        {"  01/03/26  ", QDate(2026, 3, 1)},
        {" 1/ 3/26", QDate(2026, 3, 1)},
        {"01/03", QDate(2026, 3, 1)}, // day and month only: this year
        {"29/02/24", QDate(2024, 2, 29)},
        {"29/02/25", QDate()},
        {"  /  /  ", QDate()},
        {"", QDate()},
        {"32/01/26", QDate()},
        {"01/13/26", QDate()},
        {"00/01/26", QDate()},
        {"01-03-26", QDate()},
        {"01/03/26x", QDate()},
        {"01/03/26/1", QDate()},
        {"001/03/26", QDate()},
        {"01/03/20260", QDate()},
        {"01/03/", QDate()},
        {"ab/cd/ef", QDate()},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(ParseDate(QString::fromUtf8(c.text), today), c.expected) << '"' << c.text << '"';
}

TEST(Dates, FormatsDayFirst)
{
    EXPECT_EQ(FormatDate(QDate(2026, 3, 1)).toStdString(), "01/03/26");
    EXPECT_EQ(FormatDate(QDate(1999, 12, 31)).toStdString(), "31/12/99");
    EXPECT_EQ(FormatDateLong(QDate(2026, 3, 1)).toStdString(), "01/03/2026");
    EXPECT_EQ(FormatDate(QDate()).toStdString(), "");
}

TEST(Dates, IsValidDate)
{
    const std::pair<const char*, const char*> cases[] = {
        {"31/12/99", "S"}, {"1/1/2000", "S"}, {"31/02/26", "N"}, {"", "N"}, {"  /  /  ", "N"}, {"hoje", "N"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsValidDate(QString::fromUtf8(text)).toStdString(), expected) << text;
}

TEST(Dates, SqlLiteralsAreMonthFirstWithSlashesWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // "." between date parts
    EXPECT_EQ(DateToSqlLiteral(QStringLiteral("05/06/2026")).toStdString(), "'06/05/2026'");
    EXPECT_EQ(DateToSqlLiteralShort(QStringLiteral("05/06/2026")).toStdString(), "'06/05/26'");
    EXPECT_EQ(DateToSqlLiteral(QStringLiteral("1/2/1999")).toStdString(), "'02/01/1999'");
    EXPECT_EQ(DateToSqlLiteralShort(QStringLiteral("31/12/2005")).toStdString(), "'12/31/05'");
    QLocale::setDefault(previous);

    for (const char* bad : {"", "31/02/2026", "  /  /  ", "abc"}) {
        EXPECT_THROW(DateToSqlLiteral(QString::fromUtf8(bad)), ConversionError) << bad;
        EXPECT_THROW(DateToSqlLiteralShort(QString::fromUtf8(bad)), ConversionError) << bad;
    }
}

TEST(Dates, MonthNamesAndParts)
{
    const char* const names[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthNamePt(QDate(2026, month, 28)).toStdString(), names[month - 1]);
    for (int day : {1, 15, 31})
        EXPECT_EQ(MonthNamePt(QDate(2024, 3, day)).toStdString(), "Marco");

    const QDate date(2026, 3, 9);
    EXPECT_EQ(DatePart(1, date), 9);
    EXPECT_EQ(DatePart(2, date), 3);
    EXPECT_EQ(DatePart(3, date), 2026);
    EXPECT_EQ(DatePart(0, date), -1);
    EXPECT_EQ(DatePart(4, date), -1);
}

} // namespace
