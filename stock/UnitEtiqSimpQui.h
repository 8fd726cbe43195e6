#pragma once
#include "core/report/LabelSheet.h"
#include "stock/LabelLayoutFiles.h"

#include <memory>

// The simple labels' sheet ("Pimaco A4251 tamanho 21,2 X 38,2"): five labels to a row with
// the name, "R$ " and the price, and the code's barcode (labels::SimpleLabelBarcode); a code
// whose barcode does not fit the label is printed as text in its place.
// Geometry from "etiqueta2.INI".
class TFormEtiqSimpQui : public report::LabelSheet {
public:
    TFormEtiqSimpQui(std::shared_ptr<const report::RowSource> rows, report::PageSize paper,
                     const report::LabelSheetGeometry& geometry = labels::ReadSimpleSheetLayout());
};
