#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include "core/text/Money.h"

#include <memory>

// "Controle de Estoque - Estoque ": every product whose stock is not 0, valued at cost or
// at sale price, with a total per group and a grand total.
class TFormRapQui : public report::Layout {
public:
    TFormRapQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company, bool salePrice);

    // Exact sums of the lines; a line that cannot be valued is left out (and says so).
    Money groupTotal;
    Money grandTotal;
};
