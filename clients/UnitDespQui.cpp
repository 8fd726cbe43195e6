#include "clients/UnitDespQui.h"

#include "core/report/StoredAmounts.h"

TFormDespQui::TFormDespQui(std::shared_ptr<const report::RowSource> rows, const QString& company,
                           const QString& period)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Relatório de Despesas");
    setRows(std::move(rows));
    setFont(QFont("Arial", 9));
    const double w = bodyWidth();
    const double xHist = 25, xValue = w - 40;

    auto& ph = pageHeader(30);
    ph.text(0, 0, w, "Controle de Despesas").bold().size(12).center();
    ph.text(0, 9, "EMPRESA").bold();
    ph.text(25, 9, 120, company).name("CompanyCaption");
    ph.text(0, 14, "PERIODO").bold();
    ph.text(25, 14, 120, period).name("PeriodCaption");
    ph.hline(0, 20, w);
    ph.text(0, 22, 22, "Data").bold();
    ph.text(xHist, 22, 100, "Histórico").bold();
    ph.text(xValue, 22, 40, "VALOR").bold().right();
    ph.hline(0, 27.5, w);

    auto& g = group("CAIXA");
    auto& gh = g.header(7);
    gh.text(0, 1, "CAIXA").bold();
    gh.field(18, 1, 30, "CAIXA").bold();

    auto& d = detail(5);
    d.field(0, 0, 22, "DATA");
    d.field(xHist, 0, 110, "HISTORICO");
    d.value(xValue, 0, 40, report::StoredAmountOf("VALOR")).mask("#,##0.00").right();

    // In cents, so that an expense stored beyond the range (marked on its line) adds nothing.
    auto& dayTotal = sum(report::StoredCentsOf("VALOR"), g);
    auto& gf = g.footer(9);
    gf.hline(xValue - 20, 1, 60);
    gf.text(xHist, 3, "TOTAL DO DIA").bold();
    gf.value(xValue, 3, 40, report::CentsTotal(dayTotal))
        .mask("#,##0.00").right().bold();

    auto& grand = sum(report::StoredCentsOf("VALOR"));
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xHist, 3, "TOTAL GERAL").bold();
    s.value(xValue, 3, 40, report::CentsTotal(grand))
        .mask("#,##0.00").right().bold();
}
