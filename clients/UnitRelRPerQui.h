#pragma once
#include "core/report/TitlesLayout.h"

// "Contas a Receber - Relatório de Titulos por Periodo": the staged titles grouped by due date.
class TFormRelRPerQui : public report::TitlesLayout {
public:
    explicit TFormRelRPerQui(std::shared_ptr<const report::RowSource> rows);
};
