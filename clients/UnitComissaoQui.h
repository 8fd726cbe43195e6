#pragma once
#include "clients/Commissions.h"
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"

#include <memory>

// The commission report (letter, portrait): the professional's ledger rows with their net
// value after the card fee and the commission, the totals of the listed rows, the rent and
// the employee account's balance. Its figures come from the computed report, so every print
// of the same layout shows the same totals.
class TFormcomissaoQui : public report::Layout {
public:
    TFormcomissaoQui(const commissions::Report& rep, const CompanyHeading& company);

    // Captions the window fills.
    report::Element* periodLine = nullptr;   // "Caixa do periodo de:" ...
    report::Element* attendant = nullptr;    // first 20 characters of the chosen professional
    report::Element* fee = nullptr;          // the card fee as typed
    report::Element* rent = nullptr;         // ALUGUEL, "0.00" padded to 12
    report::Element* balance = nullptr;      // the account balance, "0.00" padded to 12
    report::Element* balanceOwner = nullptr; // the professional again, beside the balance

private:
    std::shared_ptr<report::TableRows> m_rows;
};
