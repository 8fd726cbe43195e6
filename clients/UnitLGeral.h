#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

#include <memory>

// "Controle de Estoque - Listagem Geral dos Produtos" (letter): the products grouped by
// their group ("CENTRO DE CUSTO : ").
class TFormLGeral : public report::Layout {
public:
    TFormLGeral(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company);
};
