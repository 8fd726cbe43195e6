#include "stock/UnitEntQui.h"

#include "stock/StockHeading.h"

TFormEntQui::TFormEntQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setReportTitle("Controle de Estoque - Relatorio de Entradas");
    setRows(std::move(rows));
    const double w = bodyWidth();
    auto& ph = StockPageHeader(*this, "Controle de Estoque - Relatorio de Entradas", company, 36);
    periodLine = &ph.text(0, 29, w, "PERIODO DE").bold().name("PeriodLine");
    ph.hline(0, 35, w);

    auto& ch = columnHeader(7);
    ch.text(0, 1, "CODIGO").bold();
    ch.text(28, 1, "DATA").bold();
    ch.text(46, 1, "PRODUTO").bold();
    ch.text(112, 1, "Historico").bold();
    ch.text(170, 1, w - 170, "Entrada").bold().right();
    ch.hline(0, 6, w);

    // The history is printed whole (up to its 50 characters), in two lines of its column
    // when it is longer than one.
    auto& d = detail(9);
    d.field(0, 0, 27, "CODIGO");
    d.field(28, 0, 17, "DATA");
    d.field(46, 0, 65, "NOME").maxLength(40);
    d.field(112, 0, 57, "HISTORICO").wrap(9);
    d.value(170, 0, w - 170, [](const report::Row& r) { return StockFigure("##,##0.0", r.num("ENTRADA")); })
        .right();
}
