#include "clients/UnitRelRPerQui.h"

TFormRelRPerQui::TFormRelRPerQui(std::shared_ptr<const report::RowSource> rows)
    : report::TitlesLayout({"Contas a Receber - Relatório de Titulos por Periodo", "CLIENTE", "Vencimento",
                            "DATA DO VENCIMENTO"},
                           std::move(rows))
{
}
