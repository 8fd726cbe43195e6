#pragma once
#include "core/report/Report.h"

#include <memory>

// "Contas a Receber - Relatório de clientes em débito": the clients whose balance is not
// zero (CODIGO, NOME, FAX, LIMITE) with the sum of the balances. Letter, portrait.
class TFormRelRBaiQui : public report::Layout {
public:
    explicit TFormRelRBaiQui(std::shared_ptr<const report::RowSource> rows);

    report::Element* companyCaption = nullptr;  // the company's name
};
