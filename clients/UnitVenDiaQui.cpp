#include "clients/UnitVenDiaQui.h"

#include "core/report/StoredAmounts.h"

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
    d.value(xValue, 0, 35, report::StoredAmountOf("VALOR")).mask("0.00").padded(10).right();

    // In cents, so that a sale stored beyond the range (marked on its line) adds nothing.
    auto& total = sum(report::StoredCentsOf("VALOR"));
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xClient, 3, "Total").bold();
    s.value(xValue, 3, 35, report::CentsTotal(total))
        .mask("0.00").padded(10).right().bold();
}
