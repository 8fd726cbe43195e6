#include "sales/UnitReImpCupom.h"

#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/report/CompanyHeading.h"
#include "core/report/StoredAmounts.h"

TFormReImpCupom::TFormReImpCupom(QSqlDatabase db)
    : m_db(db), m_rows(std::make_shared<report::TableRows>(QStringList{"CODIGO", "PRODUTO", "QUANT", "VALOR", "TOTAL"}))
{
    const CompanyHeading company = ReadCompanyHeading(m_db);
    setPage(report::PageSize::A4, report::Orientation::Portrait, {10, 10, 10, 10});
    setFont(QFont("Arial", 9));
    setReportTitle("Reimpressão do Cupom de Venda");
    setRows(m_rows);

    const double w = bodyWidth();
    auto& t = title(57);
    // The sale is read when the title prints: the preview and every print from it agree.
    t.beforePrint([this](const report::Row&) { return loadSale(); });
    t.text(0, 0, w, "Reimpressão do Cupom de Venda").bold().size(12).center();
    const char* labels[] = {"EMPRESA", "ENDEREÇO", "CIDADE", "ESTADO", "CNPJ"};
    const QString values[] = {company.name, company.address, company.city, company.state, company.cnpj};
    for (int i = 0; i < 5; ++i) {
        t.text(0, 9 + 5 * i, labels[i]).bold();
        t.text(28, 9 + 5 * i, 150, values[i]);
    }
    t.text(0, 36, "DATA").bold();
    m_data = &t.text(14, 36, 30, QString()).name("DATA");
    t.text(50, 36, "Caixa").bold();
    m_caixa = &t.text(64, 36, 30, QString()).name("Caixa");
    t.text(100, 36, "Cupom").bold();
    m_cupom = &t.text(116, 36, 30, QString()).name("Cupom");
    t.text(0, 42, "CLIENTE").bold();
    m_cliente = &t.text(20, 42, 150, QString()).name("CLIENTE");
    t.hline(0, 48, w);
    t.text(0, 50, 30, "CODIGO").bold();
    t.text(32, 50, 90, "PRODUTO").bold();
    t.text(124, 50, 18, "QUANT").bold().right();
    t.text(144, 50, 22, "VALOR").bold().right();
    t.text(168, 50, w - 168, "TOTAL").bold().right();
    t.hline(0, 55, w);

    auto& d = detail(5);
    d.field(0, 0, 30, "CODIGO");
    d.field(32, 0, 90, "PRODUTO");
    d.field(124, 0, 18, "QUANT").right();
    d.field(144, 0, 22, "VALOR").mask("0.00").right();
    d.field(168, 0, w - 168, "TOTAL").mask("0.00").right();
    auto& total = sum(report::StoredCentsOf("TOTAL"));

    auto& s = summary(10);
    s.hline(0, 1, w);
    s.text(124, 3, 40, "Total").bold().right();
    s.value(168, 3, w - 168, report::CentsTotal(total))
        .mask("0.00").right().bold();
}

void TFormReImpCupom::setCaixa(const QString& caixa)
{
    m_caixa->setText(caixa);
}

void TFormReImpCupom::setCupom(const QString& cupom)
{
    m_cupom->setText(cupom);
}

QString TFormReImpCupom::caixa() const
{
    return m_caixa->text();
}

QString TFormReImpCupom::cupom() const
{
    return m_cupom->text();
}

QString TFormReImpCupom::dataValue() const
{
    return m_data->text();
}

QString TFormReImpCupom::clienteValue() const
{
    return m_cliente->text();
}

bool TFormReImpCupom::loadSale()
{
    try {
        m_sale = reprint::ReadSaleReprint(m_caixa->text(), m_cupom->text(), m_db);
    } catch (const DatabaseError& e) {
        throw report::ReportError("Não foi possível ler a venda.\r\n" + e.text());
    }
    m_rows->clear();
    // A line beyond the range is marked and adds nothing to the total.
    for (const reprint::SaleItem& it : m_sale.items)
        m_rows->addRow({it.code, it.name, it.quantity, report::MarkedAmount(it.unitValue),
                        it.outOfRange ? QVariant(OutOfRangeMark()) : QVariant(it.total.toDouble())});
    m_data->setText(FormatDate(m_sale.date));
    m_cliente->setText(m_sale.clientName);
    return true;
}
