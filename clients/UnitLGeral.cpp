#include "clients/UnitLGeral.h"

TFormLGeral::TFormLGeral(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Listagem dos Produtos");
    setRows(std::move(rows));
    setFont(QFont("Arial", 9));
    const double w = bodyWidth();

    auto& ph = pageHeader(43);
    ph.text(0, 0, w, "Controle de Estoque - Listagem Geral dos Produtos").bold().size(12).center();
    PrintCompanyLines(ph, 9, 120, company);
    ph.text(w - 55, 9, "DATA").bold();
    ph.dateTime(w - 42, 9, 42).right();
    ph.hline(0, 31, w);
    ph.text(0, 33, 25, "CODIGO").bold().right();
    ph.text(32, 33, 120, "PRODUTO").bold();
    ph.text(w - 25, 33, 25, "Unidade").bold();
    ph.hline(0, 39, w);

    auto& g = group("CLASSE");
    auto& gh = g.header(8);
    gh.value(0, 2, 120, [](const report::Row& r) { return "CENTRO DE CUSTO : " + r.text("CLASSE"); }).bold();

    auto& d = detail(5);
    d.field(0, 0, 25, "CODIGO").right();
    d.field(32, 0, 120, "NOME");
    d.field(w - 25, 0, 25, "UNIDADE");
}
