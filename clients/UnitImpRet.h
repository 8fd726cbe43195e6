#pragma once
#include "clients/StoppedClients.h"
#include "core/report/Report.h"

// "Listegem Retorno de Clientes" (A4) of the clients who stopped coming: one line each
// with the date of their last visit, phone, what they consumed and e-mail.
class TFormImpRet : public report::Layout {
public:
    TFormImpRet(const std::vector<stopped::Row>& rows, const QString& company);
};
