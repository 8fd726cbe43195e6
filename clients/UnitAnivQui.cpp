#include "clients/UnitAnivQui.h"

TFormAnivQui::TFormAnivQui(const std::vector<listings::BirthdayRow>& rows, const CompanyHeading& company)
{
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Listagem Aniversariante");
    auto t = std::make_shared<report::TableRows>(QStringList{"Codigo", "Nome", "Classe", "Historico"});
    for (const auto& r : rows)
        t->addRow({r.code, r.name, r.phone, r.birthday});
    setRows(t);
    setFont(QFont("Arial", 9));
    const double w = bodyWidth();
    const double xName = 22, xPhone = 95, xBirth = 140;

    auto& ph = pageHeader(43);
    ph.text(0, 0, w, "Listagem Aniversariantes do mês").bold().size(12).center();
    PrintCompanyLines(ph, 9, 110, company);
    ph.text(w - 55, 9, "DATA").bold();
    ph.dateTime(w - 42, 9, 42).right();
    ph.hline(0, 31, w);
    ph.text(0, 33, 18, "CODIGO").bold().right();
    ph.text(xName, 33, 70, "NOME DO CLIENTE").bold();
    ph.text(xPhone, 33, 40, "TELEFONE").bold();
    ph.text(xBirth, 33, w - xBirth, "NASCIMENTO").bold();
    ph.hline(0, 39, w);

    auto& d = detail(5);
    d.field(0, 0, 18, "Codigo").mask("0").right();
    d.field(xName, 0, 70, "Nome");
    d.field(xPhone, 0, 42, "Classe");
    d.field(xBirth, 0, w - xBirth, "Historico");
}
