#pragma once
#include "core/report/Report.h"
#include "core/report/CompanyHeading.h"

class Dataset;

// "CONTROLE DE CHEQUES / CLIENTES" (A4, portrait): the cheques as the dataset stands (its
// filter and order), with the sums of their values and interest, added in cents.
class TFormImpCheque : public report::Layout {
public:
    // The dataset must stay open while the layout prints.
    TFormImpCheque(const Dataset& cheques, const CompanyHeading& company);
};
