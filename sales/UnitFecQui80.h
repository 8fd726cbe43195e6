#pragma once
#include "core/report/Report.h"
#include "sales/CashClosingReport.h"
#include "core/report/CompanyHeading.h"

#include <memory>
#include <vector>

// The 80-column cash closing form (letter, portrait, Arial): the heading with the company
// and the register, the items sold with their total, then every payment method with its
// amount and the register's totals. The window fills it with the register's figures and
// hands it to the preview.
class TFormfecQui80 : public report::Layout {
public:
    TFormfecQui80(const cashreport::CashClosing& closing, std::vector<cashreport::SoldItem> items,
                  const CompanyHeading& company);

    // The values the window sets, each "0.00" right-aligned in 10.
    report::Element* caixaLine = nullptr;  // "Caixa...:0000012 Data..:01/03/26"
    report::Element* saleTotal = nullptr;
    report::Element* openingFloat = nullptr;
    report::Element* totalWithFloat = nullptr;
    report::Element* discount = nullptr;
    report::Element* received = nullptr;
    report::Element* expenses = nullptr;
    report::Element* grandTotal = nullptr;

    // Sets every value from the register's figures.
    void setValues(const cashreport::CashClosing& closing);

private:
    std::shared_ptr<report::TableRows> m_items;
    std::shared_ptr<report::TableRows> m_methods;
};
