// Reports exported as a spreadsheet and as text, read back as their users read them.
#include "SheetReader.h"

#include "core/report/ReportOutput.h"
#include "core/text/Money.h"
#include "sales/UnitFecQui80.h"
#include "sales/UnitRelPagQui.h"
#include "clients/UnitLGeral.h"
#include "stock/UnitFicQui.h"
#include "stock/UnitRapQui.h"


#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<report::TableRows> Receivables()
{
    auto rows = std::make_shared<report::TableRows>(QStringList{"DUPLICATA", "CODIGO", "NOME", "EMISSAO", "VENCIMENTO",
                                                                "BAIXA", "VALOR", "JUROS", "TIPO"});
    rows->addRow({"000101-1", 7, "ANA SOUZA", QDate(2026, 3, 1), QDate(2026, 4, 1), QDate(2026, 4, 2), 1234.5, 1.5, "CARTAO"});
    rows->addRow({"000102-1", 8, "BIA LIMA", QDate(2026, 3, 1), QDate(2026, 4, 1), QVariant(), 80.0, 0.0, "CHEQUE"});
    rows->addRow({"000103-1", 9, "CIDA REIS", QDate(2026, 3, 2), QDate(2026, 4, 2), QVariant(), 25.25, 0.0, "A PRAZO"});
    return rows;
}

// The cell of that row under the column whose heading has that text.
SheetCell Under(const Sheet& sheet, int row, const QString& heading, int headingRow)
{
    for (const QString& ref : RowCells(sheet, headingRow))
        if (sheet[ref].text == heading)
            return sheet.value(ColumnOf(ref) + QString::number(row));
    ADD_FAILURE() << "no heading " << heading.toStdString();
    return {};
}

TEST(SpreadsheetExport, AGroupedReportKeepsNumbersDatesAndColumns)
{
    QTemporaryDir dir;
    TFormRelPagQui layout(Receivables());
    layout.companyCaption->setText("SALAO BELA");
    layout.setPrintDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    const QString file = dir.filePath("r.xlsx");
    report::ExportXlsx(layout, file);
    const Sheet s = ReadSheet(file);

    // The headings stand in a row of their own, above their columns.
    const int h = RowOf(s, "TITULO");
    ASSERT_GT(h, 0);
    EXPECT_EQ(RowCells(s, h).size(), 9);
    EXPECT_NE(RowOf(s, "EMPRESA"), h);

    const int first = RowOf(s, "000101-1"), second = RowOf(s, "000102-1");
    ASSERT_GT(first, h);
    const SheetCell value = Under(s, first, "VALOR", h);
    EXPECT_EQ(value.kind, SheetCell::Kind::Number);
    EXPECT_DOUBLE_EQ(value.number(), 1234.5);
    const SheetCell issued = Under(s, first, "EMISSÃO", h);
    EXPECT_EQ(issued.kind, SheetCell::Kind::Date);
    EXPECT_EQ(issued.text.toInt(), QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1)));
    EXPECT_EQ(Under(s, first, "BAIXA", h).kind, SheetCell::Kind::Date);
    // An empty date is an empty cell.
    EXPECT_EQ(Under(s, second, "BAIXA", h).text, "");
    EXPECT_EQ(Under(s, second, "CLIENTE", h).text, "BIA LIMA");

    // The day's totals, under the amounts they total.
    const int day = RowOf(s, "TOTAL DO DIA");
    ASSERT_GT(day, second);
    const SheetCell dayValue = Under(s, day, "VALOR", h), dayInterest = Under(s, day, "JUROS", h);
    EXPECT_EQ(dayValue.kind, SheetCell::Kind::Number);
    EXPECT_DOUBLE_EQ(dayValue.number(), 1314.5);
    EXPECT_EQ(dayInterest.kind, SheetCell::Kind::Number);
    EXPECT_DOUBLE_EQ(dayInterest.number(), 1.5);
    const int all = RowOf(s, "TOTAL GERAL");
    EXPECT_DOUBLE_EQ(Under(s, all, "VALOR", h).number(), 1339.75);

    // The page number is a number.
    bool pageNumber = false;
    for (const QString& ref : RowCells(s, 1))
        pageNumber = pageNumber || (s[ref].kind == SheetCell::Kind::Number && s[ref].text == "1");
    EXPECT_TRUE(pageNumber);
}

TEST(SpreadsheetExport, TheCashReportTotalsAreNumbersBesideTheirLabels)
{
    cashreport::CashClosing c;
    c.cashNumber = 12;
    c.dateText = "01/03/26";
    c.openingFloat = Money::fromDouble(100);
    c.methods = {{1, "DINHEIRO", Money::fromDouble(150.5), 2}, {2, "CARTAO", Money::fromDouble(1200), 1}};
    c.saleTotal = Money::fromDouble(1350.5);
    c.discount = Money::fromDouble(5);
    c.receivedTotal = Money::fromDouble(20);
    c.expenseTotal = Money::fromDouble(30);
    std::vector<cashreport::SoldItem> items = {{124, "12", "P1", "CORTE", 5, 2, 25, Money::fromDouble(50)}};
    CompanyHeading company{"SALAO BELA", "RUA A, 1", "SANTOS", "SP", "1"};
    TFormfecQui80 layout(c, items, company);
    QTemporaryDir dir;
    const QString file = dir.filePath("c.xlsx");
    report::ExportXlsx(layout, file);
    const Sheet s = ReadSheet(file);

    const int h = RowOf(s, "NOTA");
    ASSERT_GT(h, 0);
    EXPECT_EQ(RowCells(s, h).size(), 8);
    EXPECT_EQ(RowOf(s, "SALAO BELA") == h, false);
    const int item = RowOf(s, "CORTE");
    EXPECT_DOUBLE_EQ(Under(s, item, "VLR TOTAL", h).number(), 50);
    EXPECT_DOUBLE_EQ(Under(s, item, "QUANT", h).number(), 2);
    EXPECT_DOUBLE_EQ(Under(s, RowOf(s, "Total"), "VLR TOTAL", h).number(), 50);

    const std::vector<std::pair<QString, double>> totals = {
        {"Total da Venda", 1350.5}, {"Fundo de Reserva", 100},  {"Total C/Reserva", 1450.5},
        {"Total Desconto (-)", 5},  {"Total Rec C/Receber", 20}, {"Total Despesas Gerais", 30},
        {"Total Geral", 1440.5}};
    const int methodsHeading = RowOf(s, "Tipo de Pagamento");
    for (const auto& [label, amount] : totals) {
        SCOPED_TRACE(label.toStdString());
        const int r = RowOf(s, label);
        ASSERT_GT(r, 0);
        const QStringList cells = RowCells(s, r);
        ASSERT_EQ(cells.size(), 2);
        EXPECT_EQ(s[cells[1]].kind, SheetCell::Kind::Number);
        EXPECT_DOUBLE_EQ(s[cells[1]].number(), amount);
        // Under the "Valor" heading of the payment methods, in their "0.00" format.
        EXPECT_EQ(Under(s, r, "Valor", methodsHeading).number(), amount);
        EXPECT_EQ(s[cells[1]].format, "0.00");
    }
    EXPECT_EQ(Under(s, RowOf(s, "CARTAO"), "Valor", methodsHeading).format, "0.00");
}

// The page header's print date (and time) is a date cell, whichever of the two a header prints.
TEST(SpreadsheetExport, HeaderDatesAndEachColumnsFormat)
{
    const QDateTime printed(QDate(2026, 3, 10), QTime(9, 5, 7));
    const double serial = QDate(1899, 12, 30).daysTo(printed.date()) + (9 * 3600 + 5 * 60 + 7) / 86400.0;
    QTemporaryDir dir;
    auto dateBesideData = [&](report::Layout& layout, const QString& name) {
        layout.setPrintDateTime(printed);
        const QString file = dir.filePath(name);
        report::ExportXlsx(layout, file);
        const Sheet s = ReadSheet(file);
        const int r = RowOf(s, "DATA");
        EXPECT_GT(r, 0) << name.toStdString();
        const QStringList cells = RowCells(s, r);
        int at = 0;
        while (at < cells.size() && s[cells[at]].text != "DATA")
            ++at;
        EXPECT_LT(at + 1, cells.size()) << name.toStdString();
        return at + 1 < cells.size() ? s[cells[at + 1]] : SheetCell{};
    };

    auto products = std::make_shared<report::TableRows>(QStringList{"CODIGO", "NOME", "UNIDADE", "CLASSE", "ESTGERAL",
                                                                    "CUSTO", "VALOR", "FORNECEDOR", "GRUPO"});
    products->addRow({"A1", "XAMPU", "UN", 1, -1, 1234.56, 1234.56, "7", "CABELO"});
    products->addRow({"A2", "CREME", "UN", 1, 2, 3.5, 4.0, "7", "CABELO"});

    TFormLGeral listing(products, {});
    const SheetCell listed = dateBesideData(listing, "listagem.xlsx");
    EXPECT_EQ(listed.kind, SheetCell::Kind::Date);
    EXPECT_NEAR(listed.number(), serial, 1e-6);
    EXPECT_EQ(listed.format, "dd/mm/yy hh:mm:ss");

    auto card = std::make_shared<report::TableRows>(QStringList{"DATA", "NFISCAL", "HISTORICO", "ENTRADA", "SAIDA"});
    card->addRow({QDate(2026, 3, 1), "124", "VENDA", 0, 1});
    TFormFicQui stockCard(card, {});
    const SheetCell carded = dateBesideData(stockCard, "ficha.xlsx");
    EXPECT_EQ(carded.kind, SheetCell::Kind::Date);
    EXPECT_NEAR(carded.number(), serial, 1e-6);

    // The stock value: the unit value without thousands separators, the totals with them,
    // whether the row holds 1234,56 or -1.234,56.
    TFormRapQui value(products, {}, false);
    const SheetCell valued = dateBesideData(value, "valor.xlsx");
    EXPECT_EQ(valued.kind, SheetCell::Kind::Date);
    const Sheet s = ReadSheet(dir.filePath("valor.xlsx"));
    const int h = RowOf(s, "CODIGO");
    for (const char* code : {"A1", "A2"}) {
        SCOPED_TRACE(code);
        const int r = RowOf(s, code);
        EXPECT_EQ(Under(s, r, "ATUAL", h).format, "###0.0");
        EXPECT_EQ(Under(s, r, "CUSTO", h).format, "####0.00");
        EXPECT_EQ(Under(s, r, "TOTAL", h).format, "##,##0.00");
    }
    EXPECT_DOUBLE_EQ(Under(s, RowOf(s, "A1"), "TOTAL", h).number(), -1234.56);
    EXPECT_EQ(Under(s, RowOf(s, "TOTAL GERAL"), "TOTAL", h).format, "##,##0.00");
    EXPECT_TRUE(report::RenderText(value).simplified().contains("A1 XAMPU 7 -1,0 1234,56 -1.234,56"))
        << report::RenderText(value).toStdString();
}

TEST(TextExport, TotalsEndInTheColumnOfTheirAmounts)
{
    TFormRelPagQui layout(Receivables());
    const QStringList lines = report::RenderText(layout).split('\n');
    auto endOf = [&](const QString& lineStart, const QString& amount) {
        for (const QString& l : lines)
            if (l.contains(lineStart)) {
                const int at = static_cast<int>(l.indexOf(amount));
                return at < 0 ? -1 : at + static_cast<int>(amount.size());
            }
        return -2;
    };
    const int column = endOf("000101-1", "1.234,50");
    ASSERT_GT(column, 0);
    EXPECT_EQ(endOf("000102-1", "80,00"), column);
    EXPECT_EQ(endOf("TOTAL DO DIA", "1.314,50"), column);
    EXPECT_EQ(endOf("TOTAL GERAL", "1.339,75"), column);
}

}  // namespace
