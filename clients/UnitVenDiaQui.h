#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "RELATÓRIO DE VENDA" (letter): one line per closed sale of a cash register and their total.
class TFormVenDiaQui : public report::Layout {
public:
    TFormVenDiaQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);
    report::Element* caixaLine = nullptr;  // "Caixa de Numero.:" and the number, set by the window
};
