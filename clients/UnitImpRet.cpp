#include "clients/UnitImpRet.h"

TFormImpRet::TFormImpRet(const std::vector<stopped::Row>& rows, const QString& company)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Clientes há muito tempo sem retornar.");
    auto t = std::make_shared<report::TableRows>(QStringList{"DATA", "CLIENTE", "FONE", "SERVICO", "EMAIL"});
    for (const stopped::Row& r : rows)
        t->addRow({r.date, r.client, r.phone, r.service, r.email});
    setRows(t);
    setFont(QFont("Arial", 8));
    const double w = bodyWidth();
    const double xData = 0, xCli = 18, xFone = 66, xSer = 96, xMail = 138;

    auto& ti = title(26);
    ti.text(0, 0, w, "Listegem Retorno de Clientes").bold().size(12).center();
    ti.text(0, 8, "EMPRESA").bold();
    ti.text(20, 8, 130, company).name("CompanyCaption");
    ti.text(w - 44, 8, "DATA").bold();
    ti.date(w - 30, 8, 30).right();
    ti.text(xData, 19, 16, "Data Serv").bold();
    ti.text(xCli, 19, 46, "Cliente").bold();
    ti.text(xFone, 19, 28, "Fone").bold();
    ti.text(xSer, 19, 40, "Servico").bold();
    ti.text(xMail, 19, w - xMail, "E-mail").bold();
    ti.hline(0, 24.5, w);

    auto& d = detail(5);
    d.field(xData, 0, 16, "DATA");
    d.field(xCli, 0, 46, "CLIENTE");
    d.field(xFone, 0, 28, "FONE");
    d.field(xSer, 0, 40, "SERVICO");
    d.field(xMail, 0, w - xMail, "EMAIL");
}
