#pragma once
#include "clients/GeneralListings.h"
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

// "Listagem Aniversariantes do mês" (A4): the clients born in the month, by day of birth.
class TFormAnivQui : public report::Layout {
public:
    TFormAnivQui(const std::vector<listings::BirthdayRow>& rows, const CompanyHeading& company);
};
