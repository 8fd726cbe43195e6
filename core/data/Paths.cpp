#include "core/data/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString MorlestRoot()
{
    const QString env = qEnvironmentVariable("MORLEST_ROOT");
    if (!env.trimmed().isEmpty())
        return QDir::cleanPath(env.trimmed());
    return QDir::cleanPath(QDir::homePath() + "/Morlest");
}

namespace {
// Finds an entry of dir whose name matches name without regard to case.
QString matchEntry(const QDir& dir, const QString& name)
{
    if (dir.exists(name))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}
}

QString MorlestPath(const QString& given)
{
    QString p = given.trimmed();
    p.replace('\\', '/');
    // Drop a drive letter and the old root folder name.
    if (p.size() >= 2 && p[1] == ':')
        p = p.mid(2);
    while (p.startsWith('/'))
        p = p.mid(1);
    if (p.section('/', 0, 0).compare("Morlest", Qt::CaseInsensitive) == 0)
        p = p.section('/', 1);

    QDir dir(MorlestRoot());
    const QStringList parts = p.split('/', Qt::SkipEmptyParts);
    QString result = dir.path();
    for (int i = 0; i < parts.size(); ++i) {
        const QString entry = matchEntry(QDir(result), parts[i]);
        result += '/' + entry;
    }
    return result;
}

QString PrinterSetupFilePath()
{
    return MorlestPath("c:\\Morlest\\MORLESTSETUP.INI");
}

QString LocalDatabasePath()
{
    return MorlestPath("C:\\Morlest\\varar\\MORLESTSALAOF26.FDB");
}
