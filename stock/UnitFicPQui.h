#pragma once
#include "core/report/Report.h"

#include <memory>

// "Contas a Pagar - Ficha de conta Corrente": a supplier's movement rows, one line each,
// a new title as a debit and a change as a credit. No totals; printed even when empty.
// A4, portrait.
class TFormFicPQui : public report::Layout {
public:
    explicit TFormFicPQui(std::shared_ptr<const report::RowSource> rows);

    report::Element* companyCaption = nullptr;   // the company's name
    report::Element* supplierCaption = nullptr;  // code and name of the supplier
    report::Element* periodLine = nullptr;       // "d1 A d2"
};
