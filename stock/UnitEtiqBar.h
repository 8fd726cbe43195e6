#pragma once
#include "core/report/LabelSheet.h"
#include "stock/LabelLayoutFiles.h"

#include <memory>

// The barcode labels' sheet ("16,93 x 44,45 mm  pimaco 6089"): four labels to a row, each
// with the company line, the name, the code and price, and the code's barcode. The geometry
// and the font size come from "etiqueta1.INI".
class TFormEtiqBar : public report::LabelSheet {
public:
    // perRow: 1 to 4; the columns past it stay empty. companyLine: printed on each label.
    TFormEtiqBar(std::shared_ptr<const report::RowSource> rows, report::PageSize paper, int perRow,
                 const QString& companyLine, const labels::BarcodeSheetLayout& layout = labels::ReadBarcodeSheetLayout());
};
