#include "core/data/SettingsFile.h"

#include "core/text/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

bool SettingsFile::exists() const { return QFileInfo::exists(m_path); }

bool SettingsFile::load()
{
    m_lines.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = f.errorString();
        return false;
    }
    const QByteArray raw = f.readAll();
    // Files written on the old workstations are Latin-1; ours are UTF-8.
    QString text = QString::fromUtf8(raw);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(raw);
    text.replace("\r\n", "\n");
    m_lines = text.split('\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    return true;
}

QString SettingsFile::line(int index, const QString& defaultValue) const
{
    if (index < 0 || index >= m_lines.size())
        return defaultValue;
    return m_lines[index];
}

int SettingsFile::lineInt(int index, int defaultValue) const
{
    return WholeNumberOr(line(index), defaultValue);
}

void SettingsFile::setLine(int index, const QString& value)
{
    while (m_lines.size() <= index)
        m_lines.append(QString());
    m_lines[index] = value;
}

bool SettingsFile::save()
{
    return writeLines(m_path, m_lines, &m_error);
}

QStringList SettingsFile::readLines(const QString& path)
{
    SettingsFile f(path);
    f.load();
    return f.lines();
}

bool SettingsFile::writeLines(const QString& path, const QStringList& lines, QString* error, Access access)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Set on the new file before a byte of it is written; it replaces the old file whole.
    if (access == Access::OwnerOnly && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + '\n';
    if (f.write(out) != out.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}
