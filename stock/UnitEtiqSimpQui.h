#pragma once
#include "core/report/LabelSheet.h"
#include "stock/LabelLayoutFiles.h"

#include <memory>

// The simple labels' sheet ("Pimaco A4251 tamanho 21,2 X 38,2"): five labels to a row with
// the name, "R$ " and the price, and the code in Code 39 bars sized by the code's length.
// Geometry from "etiqueta2.INI".
class TFormEtiqSimpQui : public report::LabelSheet {
public:
    TFormEtiqSimpQui(std::shared_ptr<const report::RowSource> rows, report::PageSize paper,
                     const report::LabelSheetGeometry& geometry = labels::ReadSimpleSheetLayout());
};
