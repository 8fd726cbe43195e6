#pragma once
#include "core/report/TitlesLayout.h"

// "Contas a Pagar - Relatório de Titulos Emitidos": the staged payable titles grouped by issue date with day and grand totals.
class TFormRelPEmiQui : public report::TitlesLayout {
public:
    explicit TFormRelPEmiQui(std::shared_ptr<const report::RowSource> rows);
};
