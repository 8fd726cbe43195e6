#include "clients/UnitForQui.h"

#include "clients/RegistryListLayout.h"

TFormForQui::TFormForQui(std::shared_ptr<const report::RowSource> rows, const QString& company)
{
    setReportTitle("Listagem Fornecedor");
    BuildRegistryList(*this, {"Listegem de Fornecedores", "NOME DO FORNECEDOR", "FONE", "FAX"}, company,
                      std::move(rows));
}
