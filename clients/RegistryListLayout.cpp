#include "clients/RegistryListLayout.h"

void BuildRegistryList(report::Layout& layout, const RegistryListTexts& texts, const QString& company,
                       std::shared_ptr<const report::RowSource> rows)
{
    layout.setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    layout.setRows(std::move(rows));
    layout.setFont(QFont("Arial", 8));
    const double w = layout.bodyWidth();
    const double xCode = 0, xName = 20, xAddr = 95;
    const double xCity = 20, xState = 56, xZip = 74, xCnpj = 96, xIe = 136;

    auto& ph = layout.pageHeader(40);
    ph.text(0, 0, w, texts.title).bold().size(12).center();
    ph.text(0, 9, "EMPRESA").bold();
    ph.text(20, 9, 120, company).name("CompanyCaption");
    ph.text(w - 40, 9, "DATA").bold();
    ph.date(w - 25, 9, 25).right();
    ph.hline(0, 16, w);
    ph.text(xCode, 18, 18, "CODIGO").bold();
    ph.text(xName, 18, 70, texts.nameHeading).bold();
    ph.text(xAddr, 18, w - xAddr, "ENDEREÇO").bold();
    ph.text(xCity, 23, 40, "CIDADE").bold();
    ph.text(xState, 23, 16, "ESTADO").bold();
    ph.text(xZip, 23, 20, "CEP").bold();
    ph.text(xCnpj, 23, 38, "CNPJ").bold();
    ph.text(xIe, 23, w - xIe, "I.ESTADUAL").bold();
    ph.text(xCity, 28, 40, "TELEFONE").bold();
    ph.text(xCnpj, 28, 38, "WhatsApp").bold();
    ph.hline(0, 34, w);

    auto& d = layout.detail(16);
    d.field(xCode, 0, 16, "CODIGO").mask("0").right();
    d.field(xName, 0, 73, "NOME");
    d.field(xAddr, 0, w - xAddr, "ENDERECO");
    d.field(xCity, 5, 40, "CIDADE");
    d.field(xState, 5, 12, "ESTADO");
    d.field(xZip, 5, 20, "CEP");
    d.field(xCnpj, 5, 38, "CNPJ");
    d.field(xIe, 5, w - xIe, "ESTADUAL");
    d.field(xCity, 10, 60, texts.phoneField);
    d.field(xCnpj, 10, 60, texts.whatsField);
}
