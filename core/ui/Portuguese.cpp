#include "core/ui/Portuguese.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

namespace {
// Texts of the file dialogs that Qt's Portuguese catalogue of this Qt version lacks (the kind
// of each entry: "Folder", "xlsx File").
class MissingToolkitTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const QHash<QByteArray, QString> fileKinds = {
            {"Folder", QStringLiteral("Pasta")},     {"File", QStringLiteral("Arquivo")},
            {"%1 File", QStringLiteral("Arquivo %1")}, {"Drive", QStringLiteral("Unidade")},
            {"Alias", QStringLiteral("Atalho")},     {"Shortcut", QStringLiteral("Atalho")},
        };
        if (context && sourceText && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return fileKinds.value(QByteArray(sourceText));
        return {};
    }
    bool isEmpty() const override { return false; }
};
}  // namespace

PortugueseSystemLocale::PortugueseSystemLocale()
    : m_held(true), m_hadAll(qEnvironmentVariableIsSet("LC_ALL")), m_all(qgetenv("LC_ALL"))
{
    qputenv("LC_ALL", "pt_BR.UTF-8");
}

void PortugueseSystemLocale::release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_hadAll)
        qputenv("LC_ALL", m_all);
    else
        qunsetenv("LC_ALL");
    // The C library takes the machine's settings again (numbers keep their decimal point).
    std::setlocale(LC_ALL, "");
}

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
    // Installed last, so it is asked first; it answers only what the catalogue lacks.
    QCoreApplication::installTranslator(new MissingToolkitTexts(QCoreApplication::instance()));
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
