#pragma once
#include "core/report/TitlesLayout.h"

// "Contas a Pagar - Relatório de Baixa": the staged payable titles grouped by payment date with day and grand totals.
class TFormRelPBaiQui : public report::TitlesLayout {
public:
    explicit TFormRelPBaiQui(std::shared_ptr<const report::RowSource> rows);
};
