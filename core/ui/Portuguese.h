#pragma once
#include <QByteArray>
#include <QLocale>
#include <QString>

// The program speaks Portuguese (Brazil) whatever the machine's language: the default
// locale (month and weekday names, the toolkit's own number and date formats) and Qt's own
// translations, so file and print dialogs and the buttons of message boxes are Portuguese.

QLocale SalonLocale();

// Qt reads the machine's language once, while the application object is made, and its file
// dialogs write dates and sizes in it. Made before the application object and released right
// after it, this has Qt read Portuguese (Brazil) and then gives the C library and the
// programs started later the machine's own settings back.
//   PortugueseSystemLocale machine;
//   QApplication app(argc, argv);
//   machine.release();
class PortugueseSystemLocale {
public:
    PortugueseSystemLocale();
    ~PortugueseSystemLocale() { release(); }
    PortugueseSystemLocale(const PortugueseSystemLocale&) = delete;
    PortugueseSystemLocale& operator=(const PortugueseSystemLocale&) = delete;
    void release();

private:
    bool m_held = false;
    bool m_hadAll = false;
    QByteArray m_all;
};

// Sets the default locale and installs Qt's Portuguese translations on the application
// (once; the application object must exist). False when the translation files are missing
// (the install script puts them in place): the program then runs with the toolkit's own
// English texts in its dialogs.
bool UsePortuguese();

// "Dezembro, 2026": a month and its year, the month's name capitalised.
QString MonthYearTitle(int month, int year);

// The calendar's short weekday names, "Dom", "Seg" ... "Sáb"; day 1 is Monday, 7 Sunday.
QString ShortWeekdayName(int dayOfWeek);
