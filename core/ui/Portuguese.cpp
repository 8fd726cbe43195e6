#include "core/ui/Portuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale SalonLocale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

bool UsePortuguese()
{
    QLocale::setDefault(SalonLocale());
    static bool loaded = false;
    if (loaded || !QCoreApplication::instance())
        return loaded;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool all = true;
    for (const char* catalogue : {"qtbase_pt_BR"}) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QString::fromLatin1(catalogue), folder))
            QCoreApplication::installTranslator(t);
        else {
            delete t;
            all = false;
        }
    }
    loaded = all;
    return loaded;
}

QString MonthYearTitle(int month, int year)
{
    QString name = SalonLocale().standaloneMonthName(month, QLocale::LongFormat);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name + ", " + QString::number(year).rightJustified(4, '0');
}

QString ShortWeekdayName(int dayOfWeek)
{
    // The locale's own short names carry a dot ("dom."); the calendar shows three letters.
    static const char* const names[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}
