#pragma once
#include "core/report/Report.h"

#include <memory>

// "Listegem de Fornecedores" (A4): every supplier on three lines.
class TFormForQui : public report::Layout {
public:
    TFormForQui(std::shared_ptr<const report::RowSource> rows, const QString& company);
};
