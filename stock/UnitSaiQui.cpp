#include "stock/UnitSaiQui.h"

#include "stock/StockHeading.h"

TFormSaiQui::TFormSaiQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setReportTitle("Controle de Estoque - Relatorio de Saidas");
    setRows(std::move(rows));
    const double w = bodyWidth();
    auto& ph = StockPageHeader(*this, "Controle de Estoque - Relatorio de Saidas", company, 36);
    periodLine = &ph.text(0, 29, w, "PERIODO DE").bold().name("PeriodLine");
    ph.hline(0, 35, w);

    auto& ch = columnHeader(7);
    ch.text(0, 1, "CODIGO").bold();
    ch.text(28, 1, "DATA").bold();
    ch.text(46, 1, "PRODUTO").bold();
    ch.text(100, 1, "Historico").bold();
    ch.text(170, 1, w - 170, "Saidas").bold().right();
    ch.hline(0, 6, w);

    auto& d = detail(5);
    d.field(0, 0, 27, "CODIGO");
    d.field(28, 0, 17, "DATA");
    d.field(46, 0, 53, "NOME").maxLength(32);
    d.value(100, 0, 69, [](const report::Row& r) -> QVariant {
        return "VLR: " + StockAmount("R$0.00", r.num("VALOR")) + " " + r.text("HISTORICO");
    }).maxLength(44);
    d.value(170, 0, w - 170, [](const report::Row& r) { return StockFigure("##,##0.0", r.num("SAIDA")); })
        .right();
}
