#include "clients/UnitRelREmiQui40.h"

TFormRelREmiQui40::TFormRelREmiQui40(std::shared_ptr<const report::RowSource> rows)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Relatório por Cliente");
    setRows(std::move(rows));
    const double w = 98;  // half of the normal layout's band
    const double xVen = 0, xDeb = 20, xCre = 46, xSal = 72;

    auto& ph = pageHeader(40);
    ph.text(0, 0, w, "Relatório de C/C - Cliente").bold().size(11).center();
    ph.text(0, 8, "EMPRESA").bold();
    companyCaption = &ph.text(22, 8, w - 22, QString()).name("CompanyCaption");
    ph.text(0, 13, "CLIENTE").bold();
    clientCaption = &ph.text(22, 13, w - 22, QString()).name("ClientCaption");
    ph.text(0, 18, "DATA").bold();
    ph.date(22, 18, 30);
    ph.text(0, 26, 18, "Data").bold();
    ph.text(20, 26, 70, "Historico").bold();
    ph.text(xVen, 31, 20, "Vencimento").bold();
    ph.text(xDeb, 31, 24, "Débito").bold().right();
    ph.text(xCre, 31, 24, "Crédito").bold().right();
    ph.text(xSal, 31, w - xSal, "S Devedor").bold().right();
    ph.hline(0, 37, w);

    auto& d = detail(10);
    d.field(0, 0, 18, "DATA");
    d.field(20, 0, w - 20, "HISTORICO");
    d.field(xVen, 5, 20, "VENCIMENTO");
    d.field(xDeb, 5, 24, "VALOR").mask("0.00").right();
    d.field(xCre, 5, 24, "CUSTO").mask("0.00").right();
    d.field(xSal, 5, w - xSal, "JUROS").mask("0.00").right();

    summary(4);
}
