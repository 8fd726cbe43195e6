#include "clients/UnitImpRec.h"

#include "core/text/NumberFormat.h"

TFormImpRec::TFormImpRec(const Data& data)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {15, 15, 15, 15});
    setReportTitle("Recibo");
    const double w = bodyWidth();
    auto& t = title(110);
    t.box(0, 0, w, 105).pen(0.4).rounded(3);
    t.text(0, 6, w, "R E C I B O").bold().size(16).center();
    t.text(w - 60, 6, 55, "R$ " + FormatFloat("0.00", data.value)).bold().size(12).right().name("Valor");
    t.text(8, 26, "Recebemos da").size(11);
    t.text(40, 26, w - 48, data.company).bold().size(11).name("Empresa");
    t.text(8, 36, "Referente a").size(11);
    t.text(40, 36, w - 48, data.history).size(11).name("Historico");
    t.text(8, 60, w - 16, data.city + "-" + data.state + " " + data.dateText).size(11).name("Local");
    t.hline(w / 2 - 10, 86, w / 2);
    t.text(w / 2 - 10, 88, w / 2, data.professional).size(11).name("Funcionario");
}
