#include "sales/UnitFecMesQui2.h"

#include "core/report/StoredAmounts.h"

namespace {

const QString kSumField = QStringLiteral("F%1");

// A sum of the row in cents: running totals add whole numbers, so they stay exact.
double centsOf(const report::Row& r, const QString& field)
{
    return static_cast<double>(Money::fromDouble(r.num(field)).cents());
}

}

TFormFecMesQui2::TFormFecMesQui2(const std::vector<cashresults::BillingRow>& rows,
                                 const std::array<QString, cashresults::kColumns>& methodTitles,
                                 const CompanyHeading& company)
{
    QStringList columns{"CAIXA", "DATA"};
    for (int i = 1; i <= cashresults::kColumns; ++i)
        columns << kSumField.arg(i);
    columns << "TOTAL";
    m_rows = std::make_shared<report::TableRows>(columns);
    for (const cashresults::BillingRow& b : rows) {
        QVariantList values{b.caixa, b.data};
        for (const Money& m : b.sums)
            values << m.toDouble();
        values << b.total().toDouble();
        m_rows->addRow(values);
    }

    setPage(report::PageSize::Letter, report::Orientation::Landscape, {10, 10, 10, 10});
    setReportTitle("Faturamento por Periodo");
    setRows(m_rows);
    const double w = bodyWidth();
    const double caixaW = 18, dataW = 20, sumW = 24;
    const double sumX = caixaW + dataW + 2;
    const double totalX = sumX + cashresults::kColumns * sumW;
    const double totalW = w - totalX;

    auto& ph = pageHeader(52);
    ph.text(0, 0, w, "RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA").bold().size(12).center();
    ph.pageNumber(w - 20, 0, 20).right();
    PrintCompanyLinesStateBesideCity(ph, 8, 200, company);
    periodLine = &ph.text(0, 30, w, QString()).name("PeriodLine");
    ph.hline(0, 37, w);
    ph.text(0, 40, caixaW, "CAIXA").bold();
    ph.text(caixaW, 40, dataW, "DATA").bold();
    for (int i = 0; i < cashresults::kColumns; ++i)
        ph.text(sumX + i * sumW, 40, sumW, methodTitles[i]).bold().right().size(7).name(QString("Title%1").arg(i + 1));
    ph.text(totalX, 40, totalW, "Total da Venda").bold().right();
    ph.hline(0, 46, w);

    auto& d = detail(5);
    d.field(0, 0, caixaW, "CAIXA");
    d.field(caixaW, 0, dataW, "DATA");
    for (int i = 1; i <= cashresults::kColumns; ++i)
        d.field(sumX + (i - 1) * sumW, 0, sumW, kSumField.arg(i)).mask("0.00").right();
    d.field(totalX, 0, totalW, "TOTAL").mask("0.00").right();

    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(0, 3, "Total").bold();
    for (int i = 1; i <= cashresults::kColumns; ++i) {
        const QString field = kSumField.arg(i);
        auto& t = sum([field](const report::Row& r) { return centsOf(r, field); });
        s.value(sumX + (i - 1) * sumW, 3, sumW, report::CentsTotal(t))
            .mask("0.00")
            .padded(10)
            .right()
            .name(QString("Total%1").arg(i));
    }
    auto& grand = sum([](const report::Row& r) { return centsOf(r, "TOTAL"); });
    s.value(totalX, 3, totalW, report::CentsTotal(grand))
        .mask("0.00")
        .padded(10)
        .right()
        .bold()
        .name("GrandTotal");
}
