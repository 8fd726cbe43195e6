#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "Controle de Estoque - Relatorio de Saidas": the stock exits of a period.
class TFormSaiQui : public report::Layout {
public:
    TFormSaiQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);
    report::Element* periodLine = nullptr; // "PERIODO DE " and the period
};
