#pragma once
#include <QString>
#include <QStringList>

// A settings file is a plain list of lines, each setting addressed by its zero-based line
// number; the file is read whole and written whole. A missing file or a missing line gives
// the default asked for, so a short file never stops the program.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // Reads the file; false (and no lines) when it does not exist or cannot be read.
    bool load();
    bool exists() const;

    QString line(int index, const QString& defaultValue = QString()) const;
    int lineInt(int index, int defaultValue) const;
    void setLine(int index, const QString& value);
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }

    // Writes every line, replacing the file; false with errorString() on failure.
    bool save();
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // Who may read a file written: its owner only for a file that holds a secret (the
    // database password); otherwise as the user's file mode mask allows.
    enum class Access { Default, OwnerOnly };

    // One-call helpers for the common cases.
    static QStringList readLines(const QString& path);
    static bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                           Access access = Access::Default);

private:
    QString m_path;
    QStringList m_lines;
    QString m_error;
};
