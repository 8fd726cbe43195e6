#pragma once
// Reads back the first sheet of an .xlsx written by the export (a zip of XML, via unzip).
#include <QMap>
#include <QString>

struct SheetCell {
    enum class Kind { Text, Number, Date } kind = Kind::Text;
    QString text;      // Text: the string; Number/Date: the stored value
    QString format;    // the number format's code ("" for the general one)
    double number() const { return text.toDouble(); }
};

// Cells by reference ("A1", "C12").
using Sheet = QMap<QString, SheetCell>;
Sheet ReadSheet(const QString& xlsxPath);
// The references of the cells of a row ("3" -> {"A3": ..., "F3": ...}), in column order.
QStringList RowCells(const Sheet& sheet, int row);
// The row number whose some cell holds exactly this text; 0 when none.
int RowOf(const Sheet& sheet, const QString& text);
// The column letters of a reference.
QString ColumnOf(const QString& ref);
