#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "Controle de Estoque - Estoque Minimo": products at or below their minimum, by group.
class TFormMinQui : public report::Layout {
public:
    TFormMinQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);
};
