#include "clients/UnitVisHistQui.h"

std::shared_ptr<report::RowSource> TFormVisHistQui::Rows(const std::vector<returns::Row>& rows)
{
    auto t = std::make_shared<report::TableRows>(
        QStringList{"DATA", "VALIDADE", "FUNCIONARIO", "NOME", "FONE", "SERVICO", "OBS1", "EMAIL"});
    for (const returns::Row& r : rows)
        t->addRow({r.date.isValid() ? QVariant(r.date) : QVariant(), r.returnDate, r.professional, r.clientName,
                   r.phone, r.service, r.observation, r.email});
    return t;
}

TFormVisHistQui::TFormVisHistQui(const std::vector<returns::Row>& rows, const QString& company)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Relatório Retorno Cliente");
    setRows(Rows(rows));
    QFont f("Arial", 8);
    setFont(f);
    const double w = bodyWidth();
    const double xData = 0, xRet = 16, xAte = 32, xCli = 62, xFone = 94, xSer = 120, xObs = 158;

    auto& t = title(26);
    t.text(0, 0, w, "Listegem Retorno de Clientes").bold().size(12).center();
    t.text(0, 8, "EMPRESA").bold();
    t.text(20, 8, 130, company).name("CompanyCaption");
    t.text(w - 44, 8, "DATA").bold();
    t.date(w - 30, 8, 30).right();
    t.text(xData, 19, 16, "Data Serv").bold();
    t.text(xRet, 19, 16, "Retorno").bold();
    t.text(xAte, 19, 30, "Atend.").bold();
    t.text(xCli, 19, 32, "Cliente").bold();
    t.text(xFone, 19, 26, "Fone").bold();
    t.text(xSer, 19, 38, "Servico").bold();
    t.text(xObs, 19, w - xObs, "Observação").bold();
    t.hline(0, 24.5, w);

    auto& d = detail(9);
    d.field(xData, 0, 16, "DATA");
    d.field(xRet, 0, 16, "VALIDADE");
    d.field(xAte, 0, 30, "FUNCIONARIO").maxLength(15);
    d.field(xCli, 0, 32, "NOME").maxLength(15);
    d.field(xFone, 0, 26, "FONE");
    d.field(xSer, 0, 38, "SERVICO").maxLength(20);
    d.field(xObs, 0, w - xObs, "OBS1").maxLength(20);
    d.value(xSer, 4, w - xSer, [](const report::Row& r) { return QVariant("e-mail : " + r.text("EMAIL")); });
}
