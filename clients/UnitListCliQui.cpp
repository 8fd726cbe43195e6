#include "clients/UnitListCliQui.h"

#include "clients/RegistryListLayout.h"

TFormListCliQui::TFormListCliQui(std::shared_ptr<const report::RowSource> rows, const QString& company)
{
    setReportTitle("Listagem de Clientes");
    // The client file keeps the telephone in FAX and the WhatsApp number in FONE.
    BuildRegistryList(*this, {"Listegem de Clientes", "NOME DO CLIENTE", "FAX", "FONE"}, company, std::move(rows));
}
