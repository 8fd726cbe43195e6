#include "stock/UnitRelPPerQui.h"

TFormRelPPerQui::TFormRelPPerQui(std::shared_ptr<const report::RowSource> rows)
    : report::TitlesLayout({"Contas a Pagar - Relatório de Titulos por Periodo", "FORNECEDOR", "Vencimento", "DATA DO VENCIMENTO"}, std::move(rows))
{
}
