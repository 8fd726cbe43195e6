#pragma once
#include "clients/EmployeeAccount.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"

#include <memory>

// The employee account card (letter paper): the professional's entries from a date on,
// each with the running balance that starts at the opening balance of the earlier entries.
class TFormValeFicQui : public report::Layout {
public:
    TFormValeFicQui(const vales::Card& card, const QString& company);

    report::Element* professionalLabel = nullptr; // code, " - " and name

private:
    std::shared_ptr<report::TableRows> m_rows;
    double m_opening = 0;
};
