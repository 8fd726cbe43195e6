#pragma once
#include "core/report/LabelSheet.h"
#include "stock/LabelLayoutFiles.h"

#include <memory>

// The page composer's sheet (A4): rows of four identical labels with the company's name,
// "Cod:", "R$:", the product's name and the code in Code 39 bars; a row without a code
// prints nothing. Geometry from "etiqueta1.INI".
class TFormEtiqBar3 : public report::LabelSheet {
public:
    TFormEtiqBar3(std::shared_ptr<const report::RowSource> rows, const QString& companyName,
                  const report::LabelSheetGeometry& geometry = labels::ReadComposerSheetLayout());
};
