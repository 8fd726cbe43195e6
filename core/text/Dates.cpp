#include "core/text/Dates.h"

#include "core/text/ConversionError.h"

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void SkipBlanks(const QString& text, qsizetype& i)
{
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
}

// A two-digit year placed in the hundred years that start 50 years before today.
int WindowYear(int twoDigitYear, const QDate& today)
{
    const int windowStart = today.year() - 50;
    int year = twoDigitYear + windowStart / 100 * 100;
    if (year < windowStart)
        year += 100;
    return year;
}

QDate ParseOrThrow(const QString& text)
{
    const QDate date = ParseDate(text);
    if (!date.isValid())
        throw ConversionError("'" + text.toStdString() + "' is not a valid date");
    return date;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QDate ParseDate(const QString& text, QDate today)
{
    if (!today.isValid())
        today = QDate::currentDate();
    int numbers[3] = {0, 0, 0};
    qsizetype lengths[3] = {0, 0, 0};
    int count = 0;
    qsizetype i = 0;
    for (;;) {
        SkipBlanks(text, i);
        const qsizetype start = i;
        int value = 0;
        while (i < text.size() && IsAsciiDigit(text[i]) && i - start < 4)
            value = value * 10 + (text[i++].unicode() - '0');
        const qsizetype length = i - start;
        if (length == 0 || (i < text.size() && IsAsciiDigit(text[i])) || (count < 2 && length > 2))
            return {};
        numbers[count] = value;
        lengths[count] = length;
        ++count;
        SkipBlanks(text, i);
        if (i == text.size())
            break;
        if (count == 3 || text[i] != QLatin1Char('/'))
            return {};
        ++i;
    }
    if (count < 2)
        return {};
    int year = today.year();
    if (count == 3)
        year = lengths[2] <= 2 ? WindowYear(numbers[2], today) : numbers[2];
    if (!QDate::isValid(year, numbers[1], numbers[0]))
        return {};
    return QDate(year, numbers[1], numbers[0]);
}

QString FormatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return TwoDigits(date.day()) + QLatin1Char('/') + TwoDigits(date.month()) + QLatin1Char('/') +
           TwoDigits(date.year() % 100);
}

QString FormatDateLong(const QDate& date)
{
    if (!date.isValid())
        return {};
    return TwoDigits(date.day()) + QLatin1Char('/') + TwoDigits(date.month()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString IsValidDate(const QString& text)
{
    return ParseDate(text).isValid() ? QStringLiteral("S") : QStringLiteral("N");
}

QString DateToSqlLiteral(const QString& text)
{
    const QDate date = ParseOrThrow(text);
    return Quoted(TwoDigits(date.month()) + QLatin1Char('/') + TwoDigits(date.day()) + QLatin1Char('/') +
                  QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
}

QString DateToSqlLiteralShort(const QString& text)
{
    const QDate date = ParseOrThrow(text);
    return Quoted(TwoDigits(date.month()) + QLatin1Char('/') + TwoDigits(date.day()) + QLatin1Char('/') +
                  TwoDigits(date.year() % 100));
}

QString MonthNamePt(const QDate& date)
{
    static const char* const kMonths[12] = {"Janeiro", "Fevereiro", "Marco",    "Abril",
                                            "Maio",    "Junho",     "Julho",    "Agosto",
                                            "Setembro", "Outubro",  "Novembro", "Dezembro"};
    if (!date.isValid())
        return {};
    return QLatin1String(kMonths[date.month() - 1]);
}

int DatePart(int selector, const QDate& date)
{
    switch (selector) {
    case 1:
        return date.day();
    case 2:
        return date.month();
    case 3:
        return date.year();
    default:
        return -1;
    }
}
