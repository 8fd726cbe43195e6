/*
 * Defines the A4 portrait layout of the result report: a page header with title, date, company
 * lines and a range line that the caller fills, a column header, detail rows grouped by CLASSE,
 * group footers and a grand-total summary. Every money figure of a row is rebuilt by
 * cashresults::MakeResultLine from the SAIDA, CUSTO and VALOR columns, so the detail columns and
 * the sums come from the same computation. Group and report totals add whole cents, and
 * report::CentsTotal presents them as amounts; the quantity is summed as a plain number.
 */
#include "sales/UnitApuQui.h"

#include "core/report/StoredAmounts.h"
#include "sales/CashResults.h"

#include <functional>

namespace {

// Cost, sale and result are all derived from these three columns each time they are needed, so a
// detail value and its share of a total cannot differ.
cashresults::ResultLine lineOf(const report::Row& r)
{
    return cashresults::MakeResultLine(r.num("SAIDA"), r.num("CUSTO"), r.num("VALOR"));
}

// The sum helpers take a double, so cents are passed as whole-number doubles; whole values add
// exactly within the integer range a double holds, so totals gain no fractional rounding.
double costCents(const report::Row& r)
{
    return static_cast<double>(lineOf(r).cost.cents());
}

double saleCents(const report::Row& r)
{
    return static_cast<double>(lineOf(r).sale.cents());
}

double resultCents(const report::Row& r)
{
    return static_cast<double>(lineOf(r).result().cents());
}

}

TFormApuQui::TFormApuQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Apuração de Resultado");
    setRows(std::move(rows));
    // The A4 width of 210 less the two side margins of 10 leaves 190, so the last column gets aW =
    // 190 − 170 = 20.
    const double w = bodyWidth();  // 190
    // Columns: date, code and product, then the four figures right-aligned.
    const double qX = 104, qW = 20, cX = 126, cW = 20, vX = 148, vW = 20, aX = 170, aW = w - 170;

    auto& ph = pageHeader(40);
    ph.text(0, 0, w, "Controle de Estoque - Apuração de Resultado").bold().size(12).center();
    ph.date(w - 30, 0, 30).right();
    PrintCompanyLines(ph, 8, 160, company);
    // Left empty here; TFormApura sets its text before the preview.
    rangeLine = &ph.text(0, 30, w, QString()).name("RangeLine");
    ph.hline(0, 37, w);

    auto& ch = columnHeader(7);
    ch.text(0, 1, 18, "Data").bold();
    ch.text(20, 1, 80, "CODIGO  PRODUTO").bold();
    ch.text(qX, 1, qW, "Quant Vendas").bold().right();
    ch.text(cX, 1, cW, "Custo").bold().right();
    ch.text(vX, 1, vW, "Venda").bold().right();
    ch.text(aX, 1, aW, "Apurado").bold().right();
    ch.hline(0, 6, w);

    // Sums created with g below are scoped to this group; those created without it cover the whole
    // report.
    auto& g = group("CLASSE");
    auto& gh = g.header(7);
    gh.text(0, 1, "CENTRO DE CUSTO : ").bold();
    gh.field(40, 1, 30, "CLASSE").bold().name("GroupCode");

    auto& d = detail(5);
    d.field(0, 0, 18, "DATA");
    d.field(20, 0, 26, "CODIGO");
    // Names are cut at 40 characters to fit the 57-wide column.
    d.field(46, 0, 57, "NOME").maxLength(40);
    d.value(qX, 0, qW, [](const report::Row& r) { return r.num("SAIDA"); }).mask("####0.0").right();
    // A line stored beyond the range is marked and counts 0 in the totals.
    auto amount = [](auto part) {
        // std::invoke handles both kinds of member pointer passed in: the data members cost and
        // sale, and the member function result.
        return [part](const report::Row& r) -> QVariant {
            const cashresults::ResultLine l = lineOf(r);
            // A row out of range shows the mark instead of a number.
            return l.outOfRange ? QVariant(OutOfRangeMark()) : QVariant(std::invoke(part, l).toDouble());
        };
    };
    d.value(cX, 0, cW, amount(&cashresults::ResultLine::cost)).mask("####0.00").right();
    d.value(vX, 0, vW, amount(&cashresults::ResultLine::sale)).mask("####0.00").right();
    d.value(aX, 0, aW, amount(&cashresults::ResultLine::result)).mask("####0.00").right();

    auto quantity = [](const report::Row& r) { return r.num("SAIDA"); };
    auto& gQuant = sum(quantity, g);
    auto& gCost = sum(costCents, g);
    auto& gSale = sum(saleCents, g);
    auto& gResult = sum(resultCents, g);
    auto& gf = g.footer(8);
    gf.hline(qX, 0.5, w - qX);
    // The quantity total is a plain sum rather than cents, because it is not money, and it shows
    // one decimal.
    gf.value(qX, 2, qW, [&gQuant](const report::Row&) { return gQuant.value(); }).mask("##,##0.0").right().name("GroupQuant");
    // The group sums are in cents, and CentsTotal turns them back into an amount for the
    // two-decimal mask.
    gf.value(cX, 2, cW, report::CentsTotal(gCost)).mask("##,##0.00").right().name("GroupCost");
    gf.value(vX, 2, vW, report::CentsTotal(gSale)).mask("##,##0.00").right().name("GroupSale");
    gf.value(aX, 2, aW, report::CentsTotal(gResult)).mask("##,##0.00").right().name("GroupResult");

    auto& tQuant = sum(quantity);
    auto& tCost = sum(costCents);
    auto& tSale = sum(saleCents);
    auto& tResult = sum(resultCents);
    auto& s = summary(10);
    s.hline(0, 1, w);
    // The summary repeats the group footer columns with the report-wide sums, in bold.
    s.value(qX, 3, qW, [&tQuant](const report::Row&) { return tQuant.value(); }).mask("##,##0.0").right().bold().name("TotalQuant");
    s.value(cX, 3, cW, report::CentsTotal(tCost)).mask("##,##0.00").right().bold().name("TotalCost");
    s.value(vX, 3, vW, report::CentsTotal(tSale)).mask("##,##0.00").right().bold().name("TotalSale");
    s.value(aX, 3, aW, report::CentsTotal(tResult)).mask("##,##0.00").right().bold().name("TotalResult");
}
