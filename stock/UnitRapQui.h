#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "Controle de Estoque - Estoque ": every product whose stock is not 0, valued at cost or
// at sale price, with a total per group and a grand total.
class TFormRapQui : public report::Layout {
public:
    TFormRapQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company, bool salePrice);

    double groupTotal = 0;
    double grandTotal = 0;
};
