#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "Controle de Estoque - Ficha de Movimento": one product's movements with the running
// stock balance, which starts from the opening balance on every print (so a print started
// from the preview shows the same figures).
class TFormFicQui : public report::Layout {
public:
    TFormFicQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);

    double openingBalance = 0;
    double runningBalance = 0;
    report::Element* productLine = nullptr; // "PRODUTO  : " and the name
    report::Element* periodLine = nullptr;  // the period printed
};
