#include "clients/UnitRelREmiQui.h"

std::shared_ptr<report::RowSource> StatementRows(const std::vector<account::Line>& lines)
{
    auto rows = std::make_shared<report::TableRows>(
        QStringList{"DATA", "HISTORICO", "VENCIMENTO", "VALOR", "CUSTO", "JUROS"});
    auto money = [](const account::Line& l, const std::optional<Money>& m) {
        if (!m)
            return QVariant();
        return l.outOfRange ? QVariant(OutOfRangeMark()) : QVariant(m->toDouble());
    };
    auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    for (const account::Line& l : lines)
        rows->addRow({date(l.date), l.history, date(l.due), money(l, l.debit), money(l, l.credit), l.balance.toDouble()});
    return rows;
}

TFormRelREmiQui::TFormRelREmiQui(std::shared_ptr<const report::RowSource> rows)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle("Relatório por Cliente");
    setRows(std::move(rows));
    const double w = bodyWidth();
    const double xData = 0, xHist = 20, xVen = 94, xDeb = 116, xCre = 144, xSal = 172;

    auto& ph = pageHeader(30);
    ph.text(0, 0, w, "Contas a Receber - Relatório de Conta Corrente - Cliente").bold().size(12).center();
    ph.text(0, 9, "EMPRESA").bold();
    companyCaption = &ph.text(24, 9, 130, QString()).name("CompanyCaption");
    ph.date(w - 30, 9, 30).right();
    ph.text(0, 15, "CLIENTE").bold();
    clientCaption = &ph.text(24, 15, 150, QString()).name("ClientCaption");
    ph.text(xData, 23, 18, "Data").bold();
    ph.text(xHist, 23, 70, "Historico").bold();
    ph.text(xVen, 23, 22, "Vencimento").bold();
    ph.text(xDeb, 23, 26, "Débito").bold().right();
    ph.text(xCre, 23, 26, "Crédito").bold().right();
    ph.text(xSal, 23, w - xSal, "Saldo Devedor").bold().right();
    ph.hline(0, 28.5, w);

    auto& d = detail(5);
    d.field(xData, 0, 18, "DATA");
    d.field(xHist, 0, 72, "HISTORICO");
    d.field(xVen, 0, 20, "VENCIMENTO");
    d.field(xDeb, 0, 26, "VALOR").mask("0.00").right();
    d.field(xCre, 0, 26, "CUSTO").mask("0.00").right();
    d.field(xSal, 0, w - xSal, "JUROS").mask("0.00").right();

    summary(4);
}
