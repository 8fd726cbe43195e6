#pragma once
#include "clients/ClientReturns.h"
#include "core/report/Report.h"

#include <memory>

// "Listegem Retorno de Clientes" (A4): one band per return with the client's name, phone
// and e-mail.
class TFormVisHistQui : public report::Layout {
public:
    TFormVisHistQui(const std::vector<returns::Row>& rows, const QString& company);

    // The returns as the layout prints them.
    static std::shared_ptr<report::RowSource> Rows(const std::vector<returns::Row>& rows);
};
