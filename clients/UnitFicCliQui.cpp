#include "clients/UnitFicCliQui.h"

#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

TFormFicCliQui::TFormFicCliQui(const std::vector<movement::Line>& lines, const CompanyHeading& company)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Ficha de Movimento");
    auto t = std::make_shared<report::TableRows>(QStringList{"UNIDADE", "DATA", "NOME", "CUSTO", "SAI"});
    for (const movement::Line& l : lines)
        t->addRow({l.cash, l.date.isValid() ? QVariant(l.date) : QVariant(), l.name, l.value, l.quantity});
    setRows(t);
    const double w = bodyWidth();
    const double xCaixa = 0, xData = 16, xProd = 36, xVal = 118, xSai = 144, xSal = 170;

    auto& ph = pageHeader(44);
    ph.text(0, 0, w, "Controle de Estoque - Movimento por Cliente").bold().size(12).center();
    PrintCompanyLines(ph, 8, 120, company);
    ph.text(w - 60, 8, "DATA").bold();
    ph.dateTime(w - 48, 8, 48).right();
    ph.text(0, 30, "PRODUTO").bold();
    clientCaption = &ph.text(28, 30, 150, QString()).name("ClientCaption");
    ph.text(xCaixa, 37, 14, "Caixa").bold();
    ph.text(xData, 37, 18, "Data").bold();
    ph.text(xProd, 37, 80, "Produto").bold();
    ph.text(xVal, 37, 24, "Valor").bold().right();
    ph.text(xSai, 37, 24, "Saida").bold().right();
    ph.text(xSal, 37, w - xSal, "Saldo").bold().right();
    ph.hline(0, 42.5, w);

    auto& d = detail(5);
    d.field(xCaixa, 0, 14, "UNIDADE");
    d.field(xData, 0, 18, "DATA");
    d.field(xProd, 0, 80, "NOME");
    d.value(xVal, 0, 24, [](const report::Row& r) {
         return StoredAmount(r.num("CUSTO")) ? FormatFloatPadded("##,##0.00", 12, r.num("CUSTO")) : OutOfRangeMark();
     }).right();
    d.value(xSai, 0, 24, [](const report::Row& r) { return FormatFloatPadded("##,##0.0", 12, r.num("SAI")); })
        .right();
    d.value(xSal, 0, w - xSal, [](const report::Row& r) {
         const std::optional<Money> line = ProductOf(r.num("SAI"), r.num("CUSTO"));
         return line ? FormatFloatPadded("##,##0.00", 12, line->toDouble()) : OutOfRangeMark();
     }).right();
    // A line that cannot be valued is marked above and left out of the total.
    auto& total = sum([](const report::Row& r) {
        const std::optional<Money> line = ProductOf(r.num("SAI"), r.num("CUSTO"));
        return line ? line->toDouble() : 0.0;
    });

    auto& s = summary(9);
    s.hline(xVal, 1, w - xVal);
    s.text(xSai, 3, 24, "Total").bold().right();
    s.value(xSal, 3, w - xSal, [&total](const report::Row&) { return FormatFloat("##,##0.00", total.value()); })
        .bold()
        .right()
        .name("Total");
}
