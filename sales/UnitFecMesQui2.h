#pragma once
#include "core/report/Report.h"
#include "sales/CashResults.h"
#include "core/report/CompanyHeading.h"

#include <memory>
#include <vector>

// "RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA" (Letter, landscape): one line per cash
// register with its date, the eight method sums and the line total; the column and grand
// totals in the summary, counted in cents so they are exact.
class TFormFecMesQui2 : public report::Layout {
public:
    TFormFecMesQui2(const std::vector<cashresults::BillingRow>& rows,
                    const std::array<QString, cashresults::kColumns>& methodTitles, const CompanyHeading& company);

    // The period line under the company ("Caixa do periodo de:...").
    report::Element* periodLine = nullptr;

private:
    std::shared_ptr<report::TableRows> m_rows;
};
