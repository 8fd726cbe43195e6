#pragma once
// Barcodes on report bands: the code of a label row's field drawn as bars.
#include "core/report/Report.h"

#include <QString>

namespace labels {

enum class BarcodeStyle {
    Chosen,       // EAN-13 or Code 39 as the code asks (the barcode picture of the labels)
    Code39Font,   // always Code 39, sized like the "Code 3 de 9" font at a point size
};

// A barcode of the row's `field` in the box x, y, w, h (millimetres within the band).
// Chosen: modules one report pixel wide, bars the box's height. Code39Font: the bars as
// high and as wide as the barcode font at pointsFn(row) points, y being the top of the font's
// text (the bars start FontBarTopMm lower). Either way the symbol is
// narrowed to fit the box's width. An empty code draws nothing.
report::Element& AddBarcode(report::Band& band, double x, double y, double w, double h, const QString& field,
                            BarcodeStyle style, std::function<int(const report::Row&)> pointsFn = {});

// The barcode font's bar height and module width, in millimetres, at a point size.
double FontBarHeightMm(int points);
double FontModuleMm(int points);
double FontBarTopMm(int points);

}  // namespace labels
