#pragma once
#include "core/report/Report.h"

#include <memory>

// "Listegem de Clientes" (A4): every client on three lines, in the order of its rows.
class TFormListCliQui : public report::Layout {
public:
    TFormListCliQui(std::shared_ptr<const report::RowSource> rows, const QString& company);
};
