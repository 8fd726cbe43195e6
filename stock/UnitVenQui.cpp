/*
 * Builds the sale price list layout for a Letter portrait page with 10 mm margins. A page header
 * carries the title, date, company lines and a rule, and a column header carries four captions.
 * Rows from the given row source are grouped by CLASSE, each group opening with a cost-centre
 * caption, and every row prints its code, name, unit and sale price.
 */
#include "stock/UnitVenQui.h"

#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

TFormVenQui::TFormVenQui(std::shared_ptr<const report::RowSource> rows, const CompanyHeading& company)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Tabela de Venda");
    setRows(std::move(rows));
    const double w = bodyWidth();

    auto& ph = pageHeader(31);
    ph.text(0, 0, w, "Controle de Estoque - Tabela de Venda").bold().size(12).center();
    ph.date(w - 25, 0, 25).right();
    PrintCompanyLines(ph, 8, 120, company);
    ph.hline(0, 29, w);

    // Column x positions shared by the column header and the detail band, so each caption sits
    // over its values; the price column runs from 156 to the right edge of the body width.
    const double xCod = 0, xNome = 32, xUn = 140, xVal = 156;
    auto& ch = columnHeader(7);
    ch.text(xCod, 1, 30, "CODIGO").bold();
    ch.text(xNome, 1, 100, "PRODUTO").bold();
    ch.text(xUn, 1, 14, "Und").bold();
    ch.text(xVal, 1, w - xVal, "VENDA").bold().right();
    ch.hline(0, 6, w);

    auto& g = group("CLASSE");
    auto& gh = g.header(7);
    gh.value(0, 1, w, [](const report::Row& r) -> QVariant {
          const QVariant c = r.value("CLASSE");
          // A null class prints the caption with nothing after it instead of a 0.
          return "CENTRO DE CUSTO : " + (c.isNull() ? QString() : QString::number(c.toLongLong()));
      }).bold();
    g.footer(2);

    auto& d = detail(5);
    d.field(xCod, 0, 30, "CODIGO");
    d.field(xNome, 0, 106, "NOME");
    d.field(xUn, 0, 14, "UNIDADE");
    d.value(xVal, 0, w - xVal, [](const report::Row& r) -> QVariant {
          const QVariant v = r.value("VALOR");
          // A row with no price leaves its price cell blank.
          if (v.isNull())
              return QString();
          // A price an older installation stored beyond the range is marked, as every report does.
          return StoredAmount(v.toDouble()) ? FormatNumberForEdit(v.toDouble()) : OutOfRangeMark();
      }).right();
    summary(2);
}
