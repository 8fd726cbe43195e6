#pragma once
#include "clients/ClientMovement.h"
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

// "Ficha de Movimento" (Letter): what one client consumed, one line per movement or per
// product, with value x quantity and their total.
class TFormFicCliQui : public report::Layout {
public:
    TFormFicCliQui(const std::vector<movement::Line>& lines, const CompanyHeading& company);

    report::Element* clientCaption = nullptr;  // code - name
};
