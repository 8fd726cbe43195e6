#include "sales/UnitImpCheque.h"

#include "core/data/Dataset.h"
#include "core/report/StoredAmounts.h"

#include <memory>

TFormImpCheque::TFormImpCheque(const Dataset& cheques, const CompanyHeading& company)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Controle de Cheques");
    setRows(std::make_shared<report::DatasetRows>(cheques));
    const double w = bodyWidth();
    const double xBan = 0, xCon = 14, xChe = 36, xVen = 58, xCod = 76, xEmi = 92, xVal = 146, xJur = 170;

    auto& ph = pageHeader(46);
    ph.text(0, 0, w, "CONTROLE DE CHEQUES / CLIENTES").bold().size(12).center();
    PrintCompanyLines(ph, 8, 160, company);
    ph.text(0, 29, "DATA").bold();
    ph.dateTime(28, 29, 60);
    ph.hline(0, 35, w);
    ph.text(xBan, 38, 14, "Banco").bold();
    ph.text(xCon, 38, 22, "Conta").bold();
    ph.text(xChe, 38, 22, "Cheque").bold();
    ph.text(xVen, 38, 18, "Vencimento").bold().size(8);
    ph.text(xCod, 38, 16, "Cod Cli").bold();
    ph.text(xEmi, 38, 54, "Emitente").bold();
    ph.text(xVal, 38, 22, "Valor").bold().right();
    ph.text(xJur, 38, w - xJur, "Juros").bold().right();
    ph.hline(0, 44, w);

    auto& d = detail(5);
    d.field(xBan, 0, 14, "BANCO");
    d.field(xCon, 0, 22, "CONTA");
    d.field(xChe, 0, 22, "CHEQUE");
    d.field(xVen, 0, 18, "VENCIMENTO");
    d.field(xCod, 0, 16, "CODCLI");
    d.field(xEmi, 0, 54, "NOMEEMITENTE").maxLength(30);
    d.value(xVal, 0, 22, report::StoredAmountOf("VALOR")).mask("0.00").right();
    d.value(xJur, 0, w - xJur, report::StoredAmountOf("JUROS")).mask("0.00").right();

    auto& value = sum(report::StoredCentsOf("VALOR"));
    auto& interest = sum(report::StoredCentsOf("JUROS"));
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.value(xVal, 3, 22, report::CentsTotal(value))
        .mask("0.00").right().bold().name("TotalValor");
    s.value(xJur, 3, w - xJur, report::CentsTotal(interest))
        .mask("0.00").right().bold().name("TotalJuros");
}
