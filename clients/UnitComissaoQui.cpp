#include "clients/UnitComissaoQui.h"

#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

TFormcomissaoQui::TFormcomissaoQui(const commissions::Report& rep, const CompanyHeading& company)
    : m_rows(std::make_shared<report::TableRows>(QStringList{"DATA", "CONTROLE", "COMANDA", "CLISERV", "VALOR",
                                                             "PRODUTO", "TIPOPAG", "LIQ", "TAXA", "COMISSAO"}))
{
    for (const commissions::ReportRow& r : rep.rows) {
        auto amount = [&r](int width, double v) {
            return r.outOfRange ? OutOfRangeMark() : FormatFloatPadded("0.00", width, v);
        };
        m_rows->addRow({r.date, r.control, r.comanda, r.clientService, amount(10, r.value),
                        FormatFloat("0.00", r.productCost), commissions::PaymentText(r.tipo), amount(12, r.net),
                        r.outOfRange ? QString() : r.rateText, amount(10, r.commission)});
    }
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Relatório de venda - comissão sobre serviço");
    QFont f("Arial", 7);
    setFont(f);
    setRows(m_rows);
    const double w = bodyWidth();
    struct Col {
        double x, w;
        const char* title;
        const char* field;
        bool right;
    };
    const Col cols[] = {
        {0, 14, "DATA", "DATA", false},          {15, 13, "Nota", "CONTROLE", false},
        {29, 13, "O.Serv", "COMANDA", false},    {43, 52, "CLIENTE/SERVIÇO", "CLISERV", false},
        {96, 17, "VALOR", "VALOR", true},        {114, 15, "PRODUTO", "PRODUTO", true},
        {131, 17, "TIPO/PAG", "TIPOPAG", false}, {149, 17, "VLR LIQ", "LIQ", true},
        {167, 10, "COM%", "TAXA", true},         {178, w - 178, "COMISSÃO", "COMISSAO", true},
    };

    auto& ph = pageHeader(53);
    ph.text(0, 0, w, "RELATÓRIO DE VENDA - COMISSÃO SOBRE SERVIÇO").bold().size(11).center();
    ph.pageNumber(w - 20, 0, 20).right();
    PrintCompanyLinesStateBesideCity(ph, 8, 120, company);
    periodLine = &ph.text(0, 30, 150, QString()).name("Periodo");
    ph.text(0, 36, "ATENDENTE").bold();
    attendant = &ph.text(28, 36, 80, QString()).name("Atendente");
    ph.text(110, 36, "Desc p/cartão ").bold();
    fee = &ph.text(135, 36, 30, QString()).name("Taxa");
    ph.hline(0, 43, w);
    for (const Col& c : cols) {
        auto& e = ph.text(c.x, 45, c.w, c.title).bold();
        if (c.right)
            e.right();
    }
    ph.hline(0, 51, w);

    auto& d = detail(4.5);
    for (const Col& c : cols) {
        auto& e = d.field(c.x, 0, c.w, c.field);
        if (c.right)
            e.right();
    }

    auto& s = summary(36);
    s.hline(0, 1, w);
    s.text(43, 3, "Total").bold();
    s.text(96, 3, 17, FormatFloatPadded("0.00", 10, rep.gross)).bold().right().name("TotalValor");
    s.text(149, 3, 17, FormatFloatPadded("0.00", 10, rep.net)).bold().right().name("TotalLiquido");
    s.text(178, 3, w - 178, FormatFloatPadded("0.00", 10, rep.commission)).bold().right().name("TotalComissao");
    s.text(0, 12, "Taxas de Aluguel Material/espaço").bold();
    rent = &s.text(60, 12, 30, QString()).right().name("Aluguel");
    s.text(0, 20, "Débitos do Funcionário").bold();
    balanceOwner = &s.text(0, 26, 60, QString()).name("Funcionario");
    balance = &s.text(60, 26, 30, QString()).right().name("Saldo");
}
