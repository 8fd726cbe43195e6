#include "sales/UnitFecQui80.h"

#include "core/report/StoredAmounts.h"
#include "core/text/NumberFormat.h"

namespace {

QString value10(Money m)
{
    return FormatFloatPadded("0.00", 10, m.toDouble());
}

}  // namespace

TFormfecQui80::TFormfecQui80(const cashreport::CashClosing& closing, std::vector<cashreport::SoldItem> items,
                             const CompanyHeading& company)
    : m_items(std::make_shared<report::TableRows>(
          QStringList{"NFISCAL", "COMANDA", "CODIGO", "PRODUTO", "VENDEDOR", "SAIDA", "VALOR", "TOTAL"})),
      m_methods(std::make_shared<report::TableRows>(QStringList{"NOME", "VALOR"}))
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setFont(QFont("Arial", 9));
    setReportTitle("Movimento do Caixa");

    // A line beyond the range is marked and adds nothing to the total.
    for (const cashreport::SoldItem& it : items)
        m_items->addRow({it.nfiscal, it.comanda, it.code, it.name, it.professional, it.quantity,
                         report::MarkedAmount(it.unitValue),
                         it.outOfRange ? QVariant(OutOfRangeMark()) : QVariant(it.total.toDouble())});
    setRows(m_items);

    // Every method, those without titles too; then the titles whose code names no method.
    for (const cashreport::MethodTotal& m : closing.methods)
        m_methods->addRow({m.name, m.amount.toDouble()});
    for (const cashreport::UnknownMethodTotal& u : closing.unknownMethods)
        m_methods->addRow({"Forma nao cad. " + u.prefix, u.amount.toDouble()});
    for (const QString& n : closing.notAdded)
        m_methods->addRow({"Nao somado: " + n, QVariant()});

    const double w = bodyWidth();
    auto& t = title(46);
    t.text(0, 0, w, "Movimento do Caixa - Não Fiscal").bold().size(12).center();
    PrintCompanyLinesStateBesideCity(t, 9, 160, company);
    caixaLine = &t.text(0, 30, 120, QString()).bold().name("caixaLine");
    t.hline(0, 36, w);
    t.text(0, 38, 16, "NOTA").bold();
    t.text(17, 38, 18, "OrdServ").bold();
    t.text(36, 38, 25, "COD PROD").bold();
    t.text(62, 38, 58, "PRODUTO").bold();
    t.text(121, 38, 11, "Vend").bold().right();
    t.text(133, 38, 18, "QUANT").bold().right();
    t.text(152, 38, 21, "VLR UNIT.").bold().right();
    t.text(174, 38, w - 174, "VLR TOTAL").bold().right();
    t.hline(0, 44, w);

    auto& d = detail(5);
    d.field(0, 0, 16, "NFISCAL");
    d.field(17, 0, 18, "COMANDA");
    d.field(36, 0, 25, "CODIGO");
    d.field(62, 0, 58, "PRODUTO").maxLength(30);
    d.field(121, 0, 11, "VENDEDOR").right();
    d.field(133, 0, 18, "SAIDA").mask("#,##0.0").padded(8).right();
    d.field(152, 0, 21, "VALOR").mask("#,##0.00").padded(10).right();
    d.field(174, 0, w - 174, "TOTAL").mask("#,##0.00").padded(11).right();
    auto& itemsTotal = sum(report::StoredCentsOf("TOTAL"));

    // The footer of the items, printed once even when no item was sold.
    auto& foot = subList(std::make_shared<report::TableRows>(QStringList{"X"}));
    auto& f = foot.footer(9);
    f.hline(0, 1, w);
    f.text(133, 3, 18, "Total").bold().right();
    f.value(174, 3, w - 174, report::CentsTotal(itemsTotal))
        .mask("#,##0.00").padded(11).right().bold();

    auto& methods = subList(m_methods);
    auto& mh = methods.header(9);
    mh.text(0, 3, 70, "Tipo de Pagamento").bold();
    mh.text(72, 3, 30, "Valor").bold().right();
    auto& md = methods.detail(5);
    md.field(0, 0, 70, "NOME");
    md.field(72, 0, 30, "VALOR").mask("0.00").right();

    auto& mf = methods.footer(48);
    const char* labels[] = {"Total da Venda", "Fundo de Reserva", "Total C/Reserva", "Total Desconto (-)",
                            "Total Rec C/Receber", "Total Despesas Gerais"};
    report::Element** values[] = {&saleTotal, &openingFloat, &totalWithFloat, &discount, &received, &expenses};
    double y = 3;
    for (int i = 0; i < 6; ++i, y += 5) {
        mf.text(0, y, 60, labels[i]).bold();
        // "0.00", as the values of the methods above them (the mask is the spreadsheet's format).
        *values[i] = &mf.text(72, y, 30, QString()).mask("0.00").right();
    }
    mf.hline(72, y + 1, 30);
    mf.text(0, y + 3, 60, "Total Geral").bold();
    grandTotal = &mf.text(72, y + 3, 30, QString()).mask("0.00").right().bold();

    setValues(closing);
}

void TFormfecQui80::setValues(const cashreport::CashClosing& c)
{
    caixaLine->setText("Caixa...:" + FormatFloatPadded("0000000", 7, c.cashNumber) + " Data..:" + c.dateText);
    saleTotal->setText(value10(c.saleTotal));
    openingFloat->setText(value10(c.openingFloat));
    totalWithFloat->setText(value10(c.totalWithFloat()));
    discount->setText(value10(c.discount));
    received->setText(value10(c.receivedTotal));
    expenses->setText(value10(c.expenseTotal));
    grandTotal->setText(value10(c.grandTotal()));
}
