#pragma once
#include "core/report/TitlesLayout.h"

// "Contas a Pagar - Relatório de Titulos por Periodo": the staged payable titles grouped by due date with day and grand totals.
class TFormRelPPerQui : public report::TitlesLayout {
public:
    explicit TFormRelPPerQui(std::shared_ptr<const report::RowSource> rows);
};
