#pragma once
#include "core/report/Report.h"

#include <memory>

// "Contas a Receber - Relatório de Titulos Emitidos" (Letter, portrait): the titles of
// receivables::BuildQuery grouped by issue date with "TOTAL DO DIA" and "TOTAL GERAL";
// amounts are added in cents.
class TFormRelPagQui : public report::Layout {
public:
    explicit TFormRelPagQui(std::shared_ptr<const report::RowSource> rows);

    report::Element* companyCaption = nullptr;  // the company's name
    report::Element* periodLine = nullptr;      // "EMITIDA NO PERIODO DE ..."
};
