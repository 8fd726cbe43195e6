#include "core/report/UnitRelRPCliQui.h"

TFormRelRPCli::TFormRelRPCli(std::shared_ptr<const report::RowSource> rows)
    : report::TitlesLayout({"Contas a Receber - Relatório por Clientes", "CLIENTE", "Vencimento",
                            "DATA DO VENCIMENTO"},
                           std::move(rows))
{
    QRLabel52 = companyCaption;
    QRLabel53 = periodLine;
}
