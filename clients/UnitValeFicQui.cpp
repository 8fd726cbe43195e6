#include "clients/UnitValeFicQui.h"

#include "core/report/StoredAmounts.h"
#include "core/text/Money.h"

TFormValeFicQui::TFormValeFicQui(const vales::Card& card, const QString& company)
    : m_rows(std::make_shared<report::TableRows>(QStringList{"Data", "hist", "debito", "credito"})),
      m_opening(card.opening)
{
    for (const vales::CardRow& r : card.rows)
        m_rows->addRow({r.date, r.hist, r.debit, r.credit});
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {12, 10, 12, 10});
    setReportTitle("Ficha de Controle de Funcionário");
    setRows(m_rows);
    const double w = bodyWidth();
    const double xData = 0, xHist = 25, xDeb = 95, xCred = 125, xSaldo = 155;

    auto& ph = pageHeader(40);
    ph.text(0, 0, w, "Ficha de Controle de Funcionário").bold().size(12).center();
    ph.pageNumber(w - 20, 0, 20).right();
    ph.text(0, 9, "EMPRESA").bold();
    ph.text(30, 9, 150, company).name("Empresa");
    ph.text(0, 15, "DATA").bold();
    ph.dateTime(30, 15, 60);
    ph.text(0, 21, "Funcionario").bold();
    professionalLabel = &ph.text(30, 21, 150, QString()).name("Funcionario");
    ph.hline(0, 28, w);
    ph.text(xData, 30, 24, "Data").bold();
    ph.text(xHist, 30, 60, "Historico").bold();
    ph.text(xDeb, 30, 28, "Débito").bold().right();
    ph.text(xCred, 30, 28, "Crédito").bold().right();
    ph.text(xSaldo, 30, 28, "Saldo").bold().right();
    ph.hline(0, 36, w);

    // The running balance counts from the opening balance on every print: the running total
    // goes back to zero after the summary. It adds cents; an entry stored beyond the range is
    // marked on its line and left out, as the balance leaves it out.
    auto& movement = sum([](const report::Row& r) {
        const std::optional<Money> debit = StoredAmount(r.num("debito")), credit = StoredAmount(r.num("credito"));
        return debit && credit ? static_cast<double>((*debit - *credit).cents()) : 0.0;
    });
    auto& d = detail(5);
    d.field(xData, 0, 24, "Data");
    d.field(xHist, 0, 65, "hist");
    d.value(xDeb, 0, 28, report::StoredAmountOf("debito")).mask("##0.00").right();
    d.value(xCred, 0, 28, report::StoredAmountOf("credito")).mask("##0.00").right();
    const double opening = m_opening;
    const auto balance = [&movement, opening](const report::Row&) -> QVariant {
        return (Money::fromDouble(opening) + Money::fromCents(static_cast<qint64>(movement.value()))).toDouble();
    };
    d.value(xSaldo, 0, 28, balance)
        .mask("##0.00").right().name("Saldo");

    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(xCred, 3, 28, "Total").bold().right();
    s.value(xSaldo, 3, 28, balance)
        .mask("#0.00").bold().right().name("Total");
}
