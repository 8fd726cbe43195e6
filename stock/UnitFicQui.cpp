#include "stock/UnitFicQui.h"

#include "stock/StockHeading.h"

TFormFicQui::TFormFicQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setReportTitle("Controle de Estoque - Ficha de Movimento");
    setRows(std::move(rows));
    const double w = bodyWidth();
    auto& ph = StockPageHeader(*this, "Controle de Estoque - Ficha de Movimento", company, 42);
    ph.text(140, 8, "DATA").bold();
    ph.dateTime(152, 8, w - 152);
    productLine = &ph.text(0, 29, w, "PRODUTO  : ").bold().name("ProductLine");
    periodLine = &ph.text(0, 35, w, QString()).name("PeriodLine");
    ph.hline(0, 41, w);

    auto& ch = columnHeader(7);
    ch.text(0, 1, "Data").bold();
    ch.text(20, 1, "Historico").bold();
    ch.text(124, 1, 22, "Entrada").bold().right();
    ch.text(148, 1, 22, "Saida").bold().right();
    ch.text(172, 1, w - 172, "Estoque").bold().right();
    ch.hline(0, 6, w);

    auto& d = detail(5);
    d.beforePrint([this](const report::Row& r) {
        runningBalance += r.num("ENTRADA") - r.num("SAIDA");
        return true;
    });
    d.field(0, 0, 19, "DATA");
    d.value(20, 0, 103, [](const report::Row& r) -> QVariant {
        return "NF:" + r.text("NFISCAL") + " " + r.text("HISTORICO");
    });
    d.value(124, 0, 22, [](const report::Row& r) { return StockFigure("##,##0.0", r.num("ENTRADA")); }).right();
    d.value(148, 0, 22, [](const report::Row& r) { return StockFigure("##,##0.0", r.num("SAIDA")); }).right();
    d.value(172, 0, w - 172, [this](const report::Row&) { return StockFigure("##,##0.0", runningBalance); })
        .right()
        .name("Balance");

    summary(2).afterPrint([this](const report::Row&) { runningBalance = openingBalance; });
}
