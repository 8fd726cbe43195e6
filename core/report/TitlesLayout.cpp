#include "core/report/TitlesLayout.h"

#include "core/report/StoredAmounts.h"
#include "core/text/Dates.h"

namespace report {

QString TitleDateText(const Row& row, const QString& field)
{
    const QDate d = row.date(field);
    return d.isValid() ? FormatDate(d) : QStringLiteral("  /  /");
}

TitlesLayout::TitlesLayout(const TitlesLayoutSpec& spec, std::shared_ptr<const RowSource> rows)
{
    setPage(PageSize::Letter, Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle(spec.heading);
    setRows(std::move(rows));
    const double w = bodyWidth();
    // Columns: title, code, name, the three dates, value, interest, type.
    const double xTit = 0, xCod = 30, xCli = 43, xEmi = 93, xVen = 110, xBai = 129, xVal = 146, xJur = 165,
                 xTip = 186;

    auto& ph = pageHeader(26);
    ph.text(0, 0, w, spec.heading).bold().size(12).center();
    ph.pageNumber(w - 20, 0, 20).right();
    ph.text(0, 8, "EMPRESA").bold();
    companyCaption = &ph.text(24, 8, 150, QString()).name("QRLabel52");
    ph.text(0, 14, "PERIODO").bold();
    periodLine = &ph.text(24, 14, 150, QString()).name("QRLabel53");
    ph.hline(0, 22, w);

    auto& ch = columnHeader(7);
    ch.text(xTit, 1, 29, "TITULO").bold();
    ch.text(xCod, 1, 13, "CODIGO").bold().size(8);
    ch.text(xCli, 1, 49, spec.nameCaption).bold();
    ch.text(xEmi, 1, 17, "EMISSÃO").bold().size(8);
    ch.text(xVen, 1, 19, "VENCIMENTO").bold().size(8);
    ch.text(xBai, 1, 17, "BAIXA").bold();
    ch.text(xVal, 1, 21, "VALOR").bold().right();
    ch.text(xJur, 1, 17, "JUROS").bold().right();
    ch.text(xTip, 1, w - xTip, "TIPO").bold();
    ch.hline(0, 6, w);

    const QString key = spec.groupField;
    auto& g = group([key](const Row& r) -> QVariant { return r.date(key); });
    auto& gh = g.header(7);
    gh.text(0, 1, spec.groupCaption).bold();
    gh.value(45, 1, 30, [key](const Row& r) -> QVariant { return TitleDateText(r, key); }).bold().name("GroupDate");

    auto& d = detail(5);
    d.field(xTit, 0, 29, "DUPLICATA");
    d.field(xCod, 0, 13, "CODIGO");
    d.field(xCli, 0, 49, "CLIENTE").maxLength(30);
    d.value(xEmi, 0, 17, [](const Row& r) -> QVariant { return TitleDateText(r, "EMISSAO"); });
    d.value(xVen, 0, 19, [](const Row& r) -> QVariant { return TitleDateText(r, "VENCIMENTO"); });
    d.value(xBai, 0, 17, [](const Row& r) -> QVariant { return TitleDateText(r, "BAIXA"); });
    d.value(xVal, 0, 21, [](const Row& r) { return MarkedAmount(r.num("VALOR")); }).mask("#,##0.00").padded(12).right();
    d.value(xJur, 0, 17, [](const Row& r) { return MarkedAmount(r.num("JUROS")); }).mask("#,##0.00").padded(12).right();
    d.field(xTip, 0, w - xTip, "TIPO");

    auto& dayValue = sum(StoredCentsOf("VALOR"), g);
    auto& dayInterest = sum(StoredCentsOf("JUROS"), g);
    auto& gf = g.footer(8);
    gf.hline(xVal, 0.5, w - xVal);
    gf.text(xBai - 30, 2, 40, "TOTAL DO DIA").bold();
    gf.value(xVal - 4, 2, 25, CentsTotal(dayValue)).mask("#,##0.00").padded(12).right().name("DayValue");
    gf.value(xJur, 2, 17, CentsTotal(dayInterest)).mask("#,##0.00").padded(12).right().name("DayInterest");

    auto& allValue = sum(StoredCentsOf("VALOR"));
    auto& allInterest = sum(StoredCentsOf("JUROS"));
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xBai - 30, 3, 40, "TOTAL GERAL").bold();
    s.value(xVal - 4, 3, 25, CentsTotal(allValue)).mask("#,##0.00").padded(12).right().bold().name("GrandValue");
    s.value(xJur, 3, 17, CentsTotal(allInterest)).mask("#,##0.00").padded(12).right().bold().name("GrandInterest");
}

}  // namespace report
