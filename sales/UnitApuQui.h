#pragma once
#include "core/report/Report.h"
#include "core/report/CompanyHeading.h"

#include <memory>

// "Controle de Estoque - Apuração de Resultado" (A4, portrait): the stock exits of a range of
// cash registers with quantity, cost, sale value and result, grouped by product group
// ("CENTRO DE CUSTO"), with group and grand totals. Money totals are kept in cents.
// The rows are those of cashresults::ResultSql().
class TFormApuQui : public report::Layout {
public:
    TFormApuQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);

    // "Caixas de numeros ... a ...", set by the window.
    report::Element* rangeLine = nullptr;
};
