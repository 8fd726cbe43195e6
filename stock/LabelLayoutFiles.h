#pragma once
// The label sheets' layout files under the root's "varar" folder, one whole number per
// line: "etiqueta1.INI" for the barcode sheets and "etiqueta2.INI" for the simple labels.
// Each reader has two sets of defaults: one when the file does not exist, one for a line
// that is missing or not a whole number.
#include "core/report/LabelSheet.h"

#include <QString>
#include <QStringList>

namespace labels {

QString BarcodeLayoutPath();  // "c:\Morlest\varar\etiqueta1.INI"
QString SimpleLayoutPath();   // "c:\Morlest\varar\etiqueta2.INI"

// The barcode labels' sheet: row pitch, four column lefts, top margin and the texts' font
// size (no file: 71, 8, 184, 360, 536, 7 mm, 7 pt; bad line: 64, 30, 213, 385, 565, 11 mm, 6 pt).
struct BarcodeSheetLayout {
    report::LabelSheetGeometry geometry;
    int fontSize = 7;
};
BarcodeSheetLayout ReadBarcodeSheetLayout();

// The page composer's sheet (no file and bad line alike: 71, 8, 184, 360, 536, 7 mm).
report::LabelSheetGeometry ReadComposerSheetLayout();

// The simple labels' sheet: row pitch, five column lefts, top margin (line 8); default
// 80, 1, 150, 300, 450, 600, 12 mm.
report::LabelSheetGeometry ReadSimpleSheetLayout();

// The layout windows' fields, in line order. Opening: each field takes its file line when
// the file has it, else the window's default. Saving writes every field, trimmed, as a new
// file; false with the reason when it cannot be written.
QStringList BarcodeLayoutDefaults();  // 64, 30, 213, 385, 565, 11
QStringList SimpleLayoutDefaults();   // 57, 4, 109, 213, 322, 428, 534, 640, 12
QStringList LoadLayoutFields(const QString& path, const QStringList& defaults);
bool SaveLayoutFields(const QString& path, const QStringList& fields, QString* error);

}  // namespace labels
