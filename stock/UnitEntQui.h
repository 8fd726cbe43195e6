#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "Controle de Estoque - Relatorio de Entradas": the stock entries of a period.
class TFormEntQui : public report::Layout {
public:
    TFormEntQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);
    report::Element* periodLine = nullptr; // "PERIODO DE " and the period
};
