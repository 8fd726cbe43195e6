#pragma once
// Product labels: which products a label run prints and how they fill the rows of a sheet.
// Nothing here writes to the database.
#include "core/report/LabelSheet.h"
#include "core/report/RowSource.h"

#include "stock/Barcode.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace labels {

// The texts of one label.
struct LabelProduct {
    QString code;   // CODIGO
    QString name;   // first 25 characters of NOME
    QString price;  // the price text of the run
};

// One printed row of labels: column k (1..5) takes labels[k-1]; an empty code is an
// empty label.
struct LabelRow {
    std::array<LabelProduct, 5> labels;
};

// A range field's text when it is left: a whole number gets at least six digits
// ("12" -> "000012", "2000000" stays), anything else is only trimmed.
QString SixDigitCode(const QString& text);

// The first and the last product code of a range that holds every product: the lowest and
// the highest code in text order, or, when both are whole numbers, the codes of the lowest
// and the highest all-digit value ("" when there are no products).
struct CodeRange {
    QString first, last;
};
CodeRange ProductCodeRange();

// How the price of a label is written.
enum class PriceText {
    Formatted,  // "0.00" with a decimal comma ("15,50")
    Plain,      // the number as typed in a field ("15,5")
    None,       // no price
};

// The products whose code lies between first and last, both bound and filtered in the
// database. When both ends are whole numbers ("5", "000006", an EAN code), a code made only
// of digits is in the range when its value is, and such codes come first in value order;
// any other code, and every code of any other range, is compared as text, in code order.
// Throws DatabaseError.
std::vector<LabelProduct> ProductsInRange(const QString& first, const QString& last, PriceText price);

// The product whose code equals the text (already put through SixDigitCode), or false.
bool FindProduct(const QString& code, PriceText price, LabelProduct* out);

// The company's name as the EMPRESA row holds it ("" without the row).
QString CompanyNameOnFile();

// The print options of the barcode labels, in the dialog's order: "01 de cada", then
// "04 de cada" ... "60 de cada".
QStringList PrintOptions();

// The barcode label rows. Option 0 ("01 de cada"): the products one after the other,
// `perRow` to a row, the last one filling the rest of its row. Option k (1..15): every
// product on k + 1 rows of four.
std::vector<LabelRow> BarcodeLabelRows(const std::vector<LabelProduct>& products, int option, int perRow);

// The page composer: one row per typed line; a line whose code is on file gets four labels
// of that product, any other line an empty row. Codes go through SixDigitCode.
std::vector<LabelRow> ComposerRows(const QStringList& lines);

// The simple labels: the products five to a row, the last one filling its row.
std::vector<LabelRow> SimpleLabelRows(const std::vector<LabelProduct>& products);

// The rows as a sheet reads them: INDEX, then COD1..COD5, NOM1..NOM5, CUS1..CUS5.
std::shared_ptr<report::TableRows> ToSheetRows(const std::vector<LabelRow>& rows);

// The barcode font's point size for a label of the simple sheet: 20 for codes of up to 9
// characters, 18 up to 12, 16 for longer ones.
int SimpleBarcodePoints(const QString& code);

// The barcode of a simple label. A reader at 300 dpi takes a narrow bar of 0,25 mm or more,
// so the symbol is never drawn narrower: EAN-13 where the code is a valid EAN-13 (it is much
// shorter than Code 39 of the same digits), Code 39 otherwise; its narrow bar the barcode
// font's at the label's point size, narrowed to the label's width but never under 0,25 mm.
// A symbol that still does not fit is not drawn (fits false).
constexpr double kMinBarcodeModuleMm = 0.25;
constexpr double kSimpleBarcodeWidthMm = 36.0;  // a 38,2 mm label less a millimetre each side
struct SimpleBarcode {
    BarcodeChoice symbol;
    int units = 0;          // the symbol's width in drawing units (BarcodeModules; 0: cannot be made)
    double unitMm = 0;      // the width each unit is drawn
    double narrowBarMm = 0; // the narrow bar: two units
    bool fits = false;
};
SimpleBarcode SimpleLabelBarcode(const QString& code, double widthMm = kSimpleBarcodeWidthMm);

// The width a barcode may take on a sheet of that layout: the label's, or less where the
// next column starts sooner (a millimetre kept before it), so bars never run into the next
// label's.
double SimpleBarcodeWidthMm(const report::LabelSheetGeometry& geometry);

// The codes of the products whose barcode does not fit a simple label, each once, in order.
QStringList CodesWithoutSimpleBarcode(const std::vector<LabelProduct>& products,
                                      double widthMm = kSimpleBarcodeWidthMm);
// What the window asks before printing such codes.
QString UnfitBarcodesQuestion(const QStringList& codes);

}  // namespace labels
