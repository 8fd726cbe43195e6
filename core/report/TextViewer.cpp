#include "core/report/TextViewer.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"

#include <QSaveFile>

int ViewerFontSize()
{
    SettingsFile f(MorlestPath(QStringLiteral("c:\\Morlest\\varar\\fonte.INI")));
    f.load();
    bool ok = false;
    const int size = f.line(0).trimmed().toInt(&ok);
    return ok ? size : 7;
}

QString ViewerSaveName(const QString& chosen)
{
    if (chosen.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".doc");
}

QString TextToRtf(const QString& text, int fontSize)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Lucida Console;}}\n"
                                 "\\f0\\fs%1 ")
                      .arg(fontSize * 2);
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    for (const QChar c : t) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\par\n");
        } else if (c == QLatin1Char('\f')) {
            out += QStringLiteral("\\page\n");
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // control codes of the old printers mean nothing in a document
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
        }
    }
    out += QStringLiteral("\\par\n}\n");
    return out;
}

bool SaveTextAsRtf(const QString& text, int fontSize, const QString& path, QString* error)
{
    QSaveFile f(path);
    const QByteArray data = TextToRtf(text, fontSize).toLatin1();
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    return true;
}
