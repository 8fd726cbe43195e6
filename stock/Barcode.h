#pragma once
// Product barcodes drawn with libzint: EAN-13 for a code of exactly 13 digits that makes a
// valid EAN-13, Code 39 for every other code.
#include <QRectF>
#include <QString>

class QPainter;

enum class BarcodeKind { Ean13, Code39 };

struct BarcodeChoice {
    BarcodeKind kind = BarcodeKind::Code39;
    QString data;  // what is encoded: the trimmed code
};

// The symbology of a product code: its trimmed text of 13 digits is drawn as EAN-13 unless
// the symbol cannot be made (a wrong check digit); anything else as Code 39.
BarcodeChoice ChooseBarcode(const QString& code);

// Draws the symbol's bars (no text under them) inside rect from its left edge, each module
// moduleWidth wide (in the painter's units) or narrower when the symbol would not fit the
// rect's width; the bars take the rect's height. False, drawing nothing, when the symbol
// cannot be made (Code 39 of characters it does not carry, or an empty code).
bool DrawBarcode(QPainter& painter, const QRectF& rect, const BarcodeChoice& symbol, double moduleWidth);

// The number of modules the symbol is wide (0 when it cannot be made).
int BarcodeModules(const BarcodeChoice& symbol);
