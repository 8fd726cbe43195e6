#pragma once
#include "core/report/Report.h"

#include <memory>

// "Controle de Despesas" (letter): the expenses grouped by cash register, each group with
// its "TOTAL DO DIA", and the "TOTAL GERAL" of all of them.
class TFormDespQui : public report::Layout {
public:
    TFormDespQui(std::shared_ptr<const report::RowSource> rows, const QString& company, const QString& period);
};
