#include "stock/UnitMinQui.h"

#include "stock/StockHeading.h"

TFormMinQui::TFormMinQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setReportTitle("Controle de Estoque - Estoque Minimo");
    setRows(std::move(rows));
    const double w = bodyWidth();
    auto& ph = StockPageHeader(*this, "Controle de Estoque - Estoque Minimo", company, 30);
    ph.hline(0, 29, w);

    auto& ch = columnHeader(7);
    ch.text(0, 1, "CODIGO").bold();
    ch.text(28, 1, "PRODUTO").bold();
    ch.text(98, 1, "Und").bold();
    ch.text(108, 1, "FORNECEDOR").bold();
    ch.text(134, 1, 18, "ATUAL").bold().right();
    ch.text(154, 1, 18, "MINIMO").bold().right();
    ch.text(174, 1, 18, "CUSTO").bold().right();
    ch.hline(0, 6, w);

    auto& g = group("CLASSE");
    auto& gh = g.header(7);
    gh.text(0, 1, "CENTRO DE CUSTO : ").bold();
    gh.field(35, 1, 30, "CLASSE").bold();

    auto& d = detail(5);
    d.field(0, 0, 27, "CODIGO");
    d.field(28, 0, 69, "NOME").maxLength(40);
    d.field(98, 0, 9, "UNIDADE");
    d.field(108, 0, 24, "FORNECEDOR");
    d.value(134, 0, 18, [](const report::Row& r) { return StockFigure("##,##0.0", r.num("ESTGERAL")); }).right();
    d.value(154, 0, 18, [](const report::Row& r) { return StockFigure("##,##0.0", r.num("MINIMO")); }).right();
    d.value(174, 0, 18, [](const report::Row& r) { return StockAmount("##,##0.00", r.num("CUSTO")); }).right();
    d.hline(w - 3, 4, 3);
}
