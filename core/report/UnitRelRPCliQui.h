#pragma once
#include "core/report/TitlesLayout.h"

// "Contas a Receber - Relatório por Clientes": the staged titles in due-date order,
// grouped by due date. Printed by the receivables report by client and by the payables
// report by supplier; the caller fills QRLabel52 (company) and QRLabel53 (period).
class TFormRelRPCli : public report::TitlesLayout {
public:
    explicit TFormRelRPCli(std::shared_ptr<const report::RowSource> rows);

    report::Element* QRLabel52 = nullptr;  // company name
    report::Element* QRLabel53 = nullptr;  // period text
};
