#pragma once
#include "clients/ClientAccount.h"
#include "core/report/Report.h"

#include <memory>

// The statement lines as the report layouts print them: DATA, HISTORICO, VENCIMENTO,
// VALOR (debit), CUSTO (credit) and JUROS (balance); an empty cell stays empty.
std::shared_ptr<report::RowSource> StatementRows(const std::vector<account::Line>& lines);

// "Contas a Receber - Relatório de Conta Corrente - Cliente" on a normal page (Letter): one
// line per statement line with debit, credit and the balance owed.
class TFormRelREmiQui : public report::Layout {
public:
    explicit TFormRelREmiQui(std::shared_ptr<const report::RowSource> rows);

    report::Element* clientCaption = nullptr;   // code - name
    report::Element* companyCaption = nullptr;  // the company's name
};
