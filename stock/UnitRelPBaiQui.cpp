#include "stock/UnitRelPBaiQui.h"

TFormRelPBaiQui::TFormRelPBaiQui(std::shared_ptr<const report::RowSource> rows)
    : report::TitlesLayout({"Contas a Pagar - Relatório de Baixa", "FORNECEDOR", "Baixa", "DATA DA BAIXA"}, std::move(rows))
{
}
