#pragma once
#include "core/report/Report.h"

#include <memory>

// "Relatório de C/C - Cliente" on a narrow page: the statement lines of StatementRows
// (clients/UnitRelREmiQui.h), each on two lines in a band half as wide as the normal one.
class TFormRelREmiQui40 : public report::Layout {
public:
    explicit TFormRelREmiQui40(std::shared_ptr<const report::RowSource> rows);

    report::Element* clientCaption = nullptr;
    report::Element* companyCaption = nullptr;
};
