#pragma once
#include "core/report/Report.h"
#include "core/report/CompanyHeading.h"

#include <memory>

// "Controle de Estoque - Tabela de Venda" (Letter, portrait): the price list's rows with a
// heading per group code.
class TFormVenQui : public report::Layout {
public:
    TFormVenQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);
};
