#include "sales/UnitRelPagQui.h"

#include "core/report/StoredAmounts.h"
#include "core/text/Dates.h"

namespace {

// A date of the row, or the blank the report prints for an empty one.
report::ValueFn dateOr(const QString& field, const QString& blank)
{
    return [field, blank](const report::Row& r) -> QVariant {
        const QDate d = r.date(field);
        return d.isValid() ? FormatDate(d) : blank;
    };
}

}

TFormRelPagQui::TFormRelPagQui(std::shared_ptr<const report::RowSource> rows)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Listagem por forma Pagamento");
    setRows(std::move(rows));
    const double w = bodyWidth();
    // Columns: title, code, client, the three dates, value, interest, type.
    const double xTit = 0, xCod = 26, xCli = 41, xEmi = 93, xVen = 109, xBai = 130, xVal = 146, xJur = 168, xTip = 186;

    auto& ph = pageHeader(24);
    ph.text(0, 0, w, "Contas a Receber - Relatório de Titulos Emitidos").bold().size(12).center();
    ph.pageNumber(w - 20, 0, 20).right();
    ph.text(0, 8, "EMPRESA").bold();
    companyCaption = &ph.text(22, 8, 160, QString()).name("CompanyCaption");
    periodLine = &ph.text(0, 14, w, QString()).name("PeriodLine");
    ph.hline(0, 21, w);

    auto& ch = columnHeader(7);
    ch.text(xTit, 1, 25, "TITULO").bold();
    ch.text(xCod, 1, 14, "CODIGO").bold();
    ch.text(xCli, 1, 50, "CLIENTE").bold();
    ch.text(xEmi, 1, 16, "EMISSÃO").bold();
    ch.text(xVen, 1, 18, "VENCIMENTO").bold().size(8);
    ch.text(xBai, 1, 16, "BAIXA").bold();
    ch.text(xVal, 1, 20, "VALOR").bold().right();
    ch.text(xJur, 1, 16, "JUROS").bold().right();
    ch.text(xTip, 1, w - xTip, "TIPO").bold();
    ch.hline(0, 6, w);

    auto& g = group("EMISSAO");
    auto& gh = g.header(7);
    gh.text(0, 1, "DATA DA EMISSÃO").bold();
    gh.value(35, 1, 30, dateOr("EMISSAO", QString())).bold().name("GroupDate");

    auto& d = detail(5);
    d.field(xTit, 0, 25, "DUPLICATA");
    d.field(xCod, 0, 14, "CODIGO");
    d.field(xCli, 0, 50, "NOME").maxLength(30);
    d.value(xEmi, 0, 16, dateOr("EMISSAO", "  /  "));
    d.value(xVen, 0, 18, dateOr("VENCIMENTO", "  /  /"));
    d.value(xBai, 0, 16, dateOr("BAIXA", "  /  /"));
    d.value(xVal, 0, 20, [](const report::Row& r) { return report::MarkedAmount(r.num("VALOR")); }).mask("#,##0.00").right();
    d.value(xJur, 0, 16, [](const report::Row& r) { return report::MarkedAmount(r.num("JUROS")); }).mask("#,##0.00").right();
    d.field(xTip, 0, w - xTip, "TIPO");

    auto& dayValue = sum(report::StoredCentsOf("VALOR"), g);
    auto& dayInterest = sum(report::StoredCentsOf("JUROS"), g);
    auto& gf = g.footer(8);
    gf.hline(xVal, 0.5, w - xVal);
    gf.text(xBai - 30, 2, 40, "TOTAL DO DIA").bold();
    gf.value(xVal - 4, 2, 24, report::CentsTotal(dayValue))
        .mask("#,##0.00").padded(12).right().name("DayValue");
    gf.value(xJur, 2, 16, report::CentsTotal(dayInterest))
        .mask("#,##0.00").padded(12).right().name("DayInterest");

    auto& allValue = sum(report::StoredCentsOf("VALOR"));
    auto& allInterest = sum(report::StoredCentsOf("JUROS"));
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xBai - 30, 3, 40, "TOTAL GERAL").bold();
    s.value(xVal - 4, 3, 24, report::CentsTotal(allValue))
        .mask("#,##0.00").padded(12).right().bold().name("GrandValue");
    s.value(xJur, 3, 16, report::CentsTotal(allInterest))
        .mask("#,##0.00").padded(12).right().bold().name("GrandInterest");
}
