#include "stock/UnitFicPQui.h"

TFormFicPQui::TFormFicPQui(std::shared_ptr<const report::RowSource> rows)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Contas a Pagar - Ficha de conta Corrente");
    setRows(std::move(rows));
    const double w = bodyWidth();
    const double xData = 0, xHist = 25, xDeb = 120, xCred = 155;

    auto& ph = pageHeader(34);
    ph.text(0, 0, w, "Contas a Pagar - Ficha de conta Corrente").bold().size(12).center();
    ph.pageNumber(w - 20, 0, 20).right();
    ph.text(0, 8, "EMPRESA").bold();
    companyCaption = &ph.text(30, 8, 150, QString()).name("CompanyCaption");
    ph.text(0, 14, "FORNECEDOR").bold();
    supplierCaption = &ph.text(30, 14, 150, QString()).name("SupplierCaption");
    ph.text(0, 20, "PERIODO").bold();
    periodLine = &ph.text(30, 20, 150, QString()).name("PeriodLine");
    ph.hline(0, 27, w);
    ph.text(xData, 28.5, 24, "DATA").bold();
    ph.text(xHist, 28.5, 60, "HISTORICO").bold();
    ph.text(xDeb, 28.5, 30, "DEBITO").bold().right();
    ph.text(xCred, 28.5, 30, "CREDITO").bold().right();

    auto& d = detail(5);
    d.field(xData, 0, 24, "DATA");
    d.field(xHist, 0, 60, "DUPLICATA");
    d.value(xDeb, 0, 30, [](const report::Row& r) -> QVariant { return r.num("DEBITO"); })
        .mask("#,##0.00").right();
    d.value(xCred, 0, 30, [](const report::Row& r) -> QVariant { return r.num("CREDITO"); })
        .mask("#,##0.00").right();
}
