#include "clients/UnitVenDiaQui.h"

TFormVenDiaQui::TFormVenDiaQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Relatório de Vendas");
    setRows(std::move(rows));
    setFont(QFont("Arial", 9));
    const double w = bodyWidth();
    const double xDate = 25, xClient = 50, xValue = w - 35;

    auto& ph = pageHeader(45);
    ph.text(0, 0, w, "RELATÓRIO DE VENDA").bold().size(12).center();
    PrintCompanyLinesStateBesideCity(ph, 9, 120, company);
    caixaLine = &ph.text(0, 30, 120, "").name("CaixaLine").bold();
    ph.hline(0, 35.5, w);
    ph.text(0, 37, 22, "NOTA").bold();
    ph.text(xDate, 37, 22, "DATA").bold();
    ph.text(xClient, 37, 100, "CLIENTE").bold();
    ph.text(xValue, 37, 35, "VALOR").bold().right();
    ph.hline(0, 42.5, w);

    auto& d = detail(5);
    d.field(0, 0, 22, "NOTA");
    d.field(xDate, 0, 22, "DATA");
    d.field(xClient, 0, 100, "CLIENTE");
    d.field(xValue, 0, 35, "VALOR").mask("0.00").padded(10).right();

    auto& total = sum([](const report::Row& r) { return r.num("VALOR"); });
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xClient, 3, "Total").bold();
    s.total(xValue, 3, 35, total).mask("0.00").padded(10).right().bold();
}
