#include "stock/LabelLayoutFiles.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"

#include <vector>

namespace labels {

namespace {

// The values of lines 0..n-1: the first defaults without a file, the second ones for a line
// that is missing or not a whole number.
std::vector<int> ReadLines(const QString& path, const std::vector<int>& noFile, const std::vector<int>& badLine)
{
    SettingsFile file(path);
    if (!file.load())
        return noFile;
    std::vector<int> values;
    for (size_t i = 0; i < badLine.size(); ++i)
        values.push_back(file.lineInt(static_cast<int>(i), badLine[i]));
    return values;
}

QStringList Texts(std::initializer_list<int> values)
{
    QStringList t;
    for (int v : values)
        t << QString::number(v);
    return t;
}

}

QString BarcodeLayoutPath()
{
    return MorlestPath("c:\\Morlest\\varar\\etiqueta1.INI");
}

QString SimpleLayoutPath()
{
    return MorlestPath("c:\\Morlest\\varar\\etiqueta2.INI");
}

BarcodeSheetLayout ReadBarcodeSheetLayout()
{
    // Line 6 has no meaning; line 7 is the font size.
    const std::vector<int> v =
        ReadLines(BarcodeLayoutPath(), {71, 8, 184, 360, 536, 7, 0, 7}, {64, 30, 213, 385, 565, 11, 0, 6});
    return {{v[0], {v[1], v[2], v[3], v[4]}, v[5]}, v[7]};
}

report::LabelSheetGeometry ReadComposerSheetLayout()
{
    const std::vector<int> d{71, 8, 184, 360, 536, 7};
    const std::vector<int> v = ReadLines(BarcodeLayoutPath(), d, d);
    return {v[0], {v[1], v[2], v[3], v[4]}, v[5]};
}

report::LabelSheetGeometry ReadSimpleSheetLayout()
{
    // Lines 6 and 7 (columns six and seven) are not read: the sheet has five columns.
    const std::vector<int> d{80, 1, 150, 300, 450, 600, 0, 0, 12};
    const std::vector<int> v = ReadLines(SimpleLayoutPath(), d, d);
    return {v[0], {v[1], v[2], v[3], v[4], v[5]}, v[8]};
}

QStringList BarcodeLayoutDefaults()
{
    return Texts({64, 30, 213, 385, 565, 11});
}

QStringList SimpleLayoutDefaults()
{
    return Texts({57, 4, 109, 213, 322, 428, 534, 640, 12});
}

QStringList LoadLayoutFields(const QString& path, const QStringList& defaults)
{
    SettingsFile file(path);
    if (!file.load())
        return defaults;
    QStringList fields = defaults;
    for (int i = 0; i < fields.size() && i < file.lines().size(); ++i)
        fields[i] = file.lines()[i];
    return fields;
}

bool SaveLayoutFields(const QString& path, const QStringList& fields, QString* error)
{
    QStringList lines;
    for (const QString& f : fields)
        lines << f.trimmed();
    return SettingsFile::writeLines(path, lines, error);
}

}  // namespace labels
