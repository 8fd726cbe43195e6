/*
 * Reads the first worksheet of an .xlsx back into a map of cells keyed by reference, using the
 * external unzip tool to extract three XML parts and streaming through each one. Shared strings
 * are read first so that string cells can be resolved by index. Styles are read next so that each
 * cell's style index can become a number-format code. RowCells and RowOf then search the finished
 * map through the row digits of each reference.
 */
#include "SheetReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace {
// Runs unzip with -p, which writes the entry to standard output, and returns that output.
QByteArray unzipEntry(const QString& zip, const QString& entry)
{
    QProcess p;
    p.start("unzip", {"-p", zip, entry});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// Bijective base 26 with no zero digit: "A" is 1, "Z" is 26, and "AB" gives (0*26+1)*26+2 = 28;
// the letters are expected in upper case.
int columnNumber(const QString& letters)
{
    int n = 0;
    for (QChar c : letters)
        n = n * 26 + (c.unicode() - 'A' + 1);
    return n;
}
}  // namespace

QString ColumnOf(const QString& ref)
{
    QString s;
    for (QChar c : ref)
        if (c.isLetter())
            s += c;
    return s;
}

Sheet ReadSheet(const QString& path)
{
    QStringList shared;
    {
        QXmlStreamReader x(unzipEntry(path, "xl/sharedStrings.xml"));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            // Each si gathers the text of all its t children, so a string split into rich-text
            // runs comes back whole; its position in the list is the index that a shared-string
            // cell stores.
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                shared << cur;
                inSi = false;
            }
        }
    }
    QMap<int, QString> numFmts;
    QList<int> xfFormats;
    {
        QXmlStreamReader x(unzipEntry(path, "xl/styles.xml"));
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt")
                numFmts[x.attributes().value("numFmtId").toInt()] = x.attributes().value("formatCode").toString();
            else if (x.isStartElement() && x.name() == u"cellXfs")
                inXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs")
                inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == u"xf")
                xfFormats << x.attributes().value("numFmtId").toInt();
        }
    }
    Sheet sheet;
    QXmlStreamReader x(unzipEntry(path, "xl/worksheets/sheet1.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const QString ref = x.attributes().value("r").toString();
        const QString type = x.attributes().value("t").toString();
        const int style = x.attributes().value("s").toInt();
        QString v;
        // Scans forward to the cell's own end tag and keeps the text of its v child; a cell with
        // no v leaves v empty.
        while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"v")
                v = x.readElementText();
        }
        SheetCell c;
        // Custom codes from numFmts win; built-in id 14 has no numFmt entry and falls back to
        // "dd/mm/yy"; any other id, including 0 for a style index past the list, gets "".
        const int fmtId = style < xfFormats.size() ? xfFormats[style] : 0;
        c.format = numFmts.value(fmtId, fmtId == 14 ? QString("dd/mm/yy") : QString());
        if (type == "s") {
            c.text = shared.value(v.toInt());
        } else {
            c.text = v;
            // A cell with any type other than "s" is a Date when its format contains "dd" and a
            // Number otherwise; for example id 14 gives "dd/mm/yy" and so Date.
            c.kind = c.format.contains("dd") ? SheetCell::Kind::Date : SheetCell::Kind::Number;
        }
        sheet[ref] = c;
    }
    return sheet;
}

QStringList RowCells(const Sheet& sheet, int row)
{
    QStringList refs;
    static const QRegularExpression re("^([A-Z]+)(\\d+)$");
    for (auto it = sheet.begin(); it != sheet.end(); ++it) {
        const auto m = re.match(it.key());
        if (m.captured(2).toInt() == row)
            refs << it.key();
    }
    // Sorted by column number because the map's string order puts "AA3" before "B3", while
    // numerically B is 2 and AA is 27.
    std::sort(refs.begin(), refs.end(),
              [](const QString& a, const QString& b) { return columnNumber(ColumnOf(a)) < columnNumber(ColumnOf(b)); });
    return refs;
}

int RowOf(const Sheet& sheet, const QString& text)
{
    static const QRegularExpression re("^([A-Z]+)(\\d+)$");
    int row = 0;
    for (auto it = sheet.begin(); it != sheet.end(); ++it)
        if (it->kind == SheetCell::Kind::Text && it->text == text) {
            const int r = re.match(it.key()).captured(2).toInt();
            // Keeps the smallest matching row, with 0 meaning none found yet: matches in rows 9
            // and 4 give 4.
            row = row == 0 ? r : std::min(row, r);
        }
    return row;
}
