#include "clients/UnitRelRBaiQui.h"

#include "core/report/StoredAmounts.h"

TFormRelRBaiQui::TFormRelRBaiQui(std::shared_ptr<const report::RowSource> rows)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Listagem de Debito");
    setRows(std::move(rows));
    const double w = bodyWidth();
    const double xCod = 0, xCli = 22, xTel = 110, xSal = 150;

    auto& ph = pageHeader(24);
    ph.text(0, 0, w, "Contas a Receber - Relatório de clientes em débito").bold().size(12).center();
    ph.pageNumber(w - 20, 0, 20).right();
    ph.text(0, 8, "EMPRESA").bold();
    companyCaption = &ph.text(24, 8, 130, QString()).name("QRLabel52");
    ph.date(w - 30, 8, 30).right();
    ph.text(xCod, 16, 20, "CODIGO").bold();
    ph.text(xCli, 16, 80, "CLIENTE").bold();
    ph.text(xTel, 16, 38, "Telefone").bold();
    ph.text(xSal, 16, w - xSal, "SALDO DEVEDOR").bold().right();
    ph.hline(0, 22, w);

    auto& d = detail(5);
    d.field(xCod, 0, 20, "CODIGO");
    d.field(xCli, 0, 86, "NOME").maxLength(40);
    d.field(xTel, 0, 38, "FAX");
    d.value(xSal, 0, w - xSal, report::StoredAmountOf("LIMITE")).mask("#,##0.00").right();

    // Added in cents, so the total is the sum of the balances as printed.
    auto& total = sum(report::StoredCentsOf("LIMITE"));
    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xTel, 3, 38, "TOTAL GERAL").bold();
    s.value(xSal - 10, 3, w - xSal + 10, report::CentsTotal(total))
        .mask("#,##0.00")
        .padded(12)
        .right()
        .bold()
        .name("GrandTotal");
}
