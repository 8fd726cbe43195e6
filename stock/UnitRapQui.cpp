#include "stock/UnitRapQui.h"

#include "stock/StockHeading.h"
#include "stock/StockReports.h"

#include "core/text/NumberFormat.h"

TFormRapQui::TFormRapQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company,
                         bool salePrice)
{
    setReportTitle("Controle de Estoque - Estoque ");
    setRows(std::move(rows));
    const double w = bodyWidth();
    auto& ph = StockPageHeader(*this, "Controle de Estoque - Estoque ", company, 30);
    ph.text(140, 8, "DATA").bold();
    ph.date(152, 8, w - 152);
    ph.hline(0, 29, w);

    const QString unitField = salePrice ? "VALOR" : "CUSTO";
    const QString unitMask = salePrice ? "###0.00" : "####0.00";
    auto& ch = columnHeader(7);
    ch.text(0, 1, "CODIGO").bold();
    ch.text(28, 1, "PRODUTO").bold();
    ch.text(104, 1, "FORNECEDOR").bold();
    ch.text(130, 1, 18, "ATUAL").bold().right();
    ch.text(150, 1, 20, salePrice ? "VENDA" : "CUSTO").bold().right().name("UnitCaption");
    ch.text(172, 1, w - 172, "TOTAL").bold().right();
    ch.hline(0, 6, w);

    auto& g = group("CLASSE");
    auto& gh = g.header(7);
    gh.text(0, 1, "GRUPO/FAMILIA: ").bold();
    gh.value(30, 1, 120, [](const report::Row& r) -> QVariant {
        return FormatFloat("0000", r.num("CLASSE")) + " " + r.text("GRUPO");
    }).bold();

    auto lineTotal = [unitField](const report::Row& r) {
        return stockreport::StockLineTotal(r.num("ESTGERAL"), r.num(unitField));
    };
    auto& d = detail(5);
    d.beforePrint([this, lineTotal](const report::Row& r) {
        const std::optional<Money> total = lineTotal(r);
        if (total) {
            groupTotal += *total;
            grandTotal += *total;
        }
        return true;
    });
    d.field(0, 0, 27, "CODIGO");
    d.field(28, 0, 75, "NOME").maxLength(40);
    d.field(104, 0, 24, "FORNECEDOR");
    // Each column in its own format, also in the spreadsheet: the stock "###0.0", the unit
    // value without thousands separators, the totals with them.
    d.value(130, 0, 18, [](const report::Row& r) { return r.num("ESTGERAL"); }).mask("###0.0").right();
    d.value(150, 0, 20, [unitField](const report::Row& r) { return r.num(unitField); }).mask(unitMask).right();
    d.value(172, 0, w - 172, [lineTotal](const report::Row& r) {
         const std::optional<Money> total = lineTotal(r);
         return total ? QVariant(total->toDouble()) : QVariant(OutOfRangeMark());
     }).mask("##,##0.00").right();

    auto& gf = g.footer(8);
    gf.hline(150, 0.5, w - 150);
    gf.text(150, 2, 20, "TOTAL ").bold();
    gf.value(172, 2, w - 172, [this](const report::Row&) { return groupTotal.toDouble(); })
        .mask("##,##0.00").bold().right().name("GroupTotal");
    gf.afterPrint([this](const report::Row&) { groupTotal = Money(); });

    auto& s = summary(10);
    s.hline(130, 1, w - 130);
    s.text(130, 3, 30, "TOTAL GERAL").bold();
    s.value(172, 3, w - 172, [this](const report::Row&) { return grandTotal.toDouble(); })
        .mask("##,##0.00").bold().right().name("GrandTotal");
    s.afterPrint([this](const report::Row&) { grandTotal = Money(); });
}
