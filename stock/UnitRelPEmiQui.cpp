#include "stock/UnitRelPEmiQui.h"

TFormRelPEmiQui::TFormRelPEmiQui(std::shared_ptr<const report::RowSource> rows)
    : report::TitlesLayout({"Contas a Pagar - Relatório de Titulos Emitidos", "FORNECEDOR", "Emissao", "DATA DA EMISSÃO"}, std::move(rows))
{
}
