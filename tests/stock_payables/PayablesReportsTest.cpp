// What the payables reports select and print, and the supplier card.
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/report/UnitRelRPCliQui.h"
#include "stock/PayablesReports.h"
#include "stock/UnitFicPQui.h"
#include "stock/UnitRelPBaiQui.h"
#include "core/text/Money.h"
#include "tests/stock_payables/PayablesFixture.h"

#include <QRegularExpression>

using namespace paytest;
using payreports::Kind;
using payreports::Request;
using payreports::Status;

namespace {

class PayablesReportsTest : public PayablesFixture {
protected:
    void SetUp() override
    {
        PayablesFixture::SetUp();
        addTitle({"10001-A", 5, "DISTRIBUIDORA BELA", d(1, 3), d(10, 3), d(12, 3), 100.0, 1.0, 1});
        addTitle({"10001-B", 5, "DISTRIBUIDORA BELA", d(1, 3), d(20, 3), {}, 100.5, 0, {}});
        addTitle({"20001-A", 7, "COSMETICOS SOL", d(2, 3), d(10, 3), d(12, 3), 50.0, 2.0, 2});
        addTitle({"20002-A", 7, "COSMETICOS SOL", QDate(2025, 2, 15), d(25, 3), d(15, 3), 30.0, 0, 1});
        addTitle({"ABCDEFGHIJK-123", 7, "COSMETICOS SOL", {}, d(10, 3), {}, 10.0, 0, {}});
        addTitle({"OUT", 5, "DISTRIBUIDORA BELA", d(1, 4), d(1, 5), d(2, 5), 999.0, 0, 1});
    }

    static Request request(Kind kind, const QString& supplier = "0", Status status = Status::OpenOnly,
                           const QString& type = payreports::kAllTypes)
    {
        Request r;
        r.kind = kind;
        r.firstDate = "01/03/25";
        r.lastDate = "31/03/25";
        r.supplier = supplier;
        r.status = status;
        r.typeItem = type;
        return r;
    }

    QStringList staged(const Request& r)
    {
        EXPECT_EQ(payreports::CheckRequest(r), "");
        payreports::StageTitles(r, rows);
        QStringList out;
        for (const BalanceteRow& b : rows)
            out << b.Duplicata;
        return out;
    }

    std::vector<BalanceteRow> rows;
};

// The text line holding `label`.
QString lineWith(const QString& text, const QString& label)
{
    for (const QString& line : text.split('\n'))
        if (line.contains(label))
            return line;
    return {};
}

}  // namespace

TEST_F(PayablesReportsTest, EachReportSelectsItsTitlesInTheOrderOfItsDate)
{
    struct Case {
        const char* what;
        Request request;
        QStringList titles;
    };
    const std::vector<Case> cases = {
        {"settled, every type", request(Kind::Settled), {"10001-A", "20001-A", "20002-A"}},
        {"settled, type 001", request(Kind::Settled, "0", Status::OpenOnly, "001 DINHEIRO"), {"10001-A", "20002-A"}},
        {"issued, every supplier", request(Kind::Issued), {"10001-A", "10001-B", "20001-A"}},
        {"issued, supplier 5", request(Kind::Issued, "000005"), {"10001-A", "10001-B"}},
        {"due, open only", request(Kind::Due, "0", Status::OpenOnly), {"ABCDEFGHIJK-123", "10001-B"}},
        {"due, settled", request(Kind::Due, "0", Status::Settled), {"10001-A", "20001-A", "20002-A"}},
        {"due, all", request(Kind::Due, " 0 ", Status::All),
         {"10001-A", "20001-A", "ABCDEFGHIJK-123", "10001-B", "20002-A"}},
        {"by supplier 7, all", request(Kind::BySupplier, "7", Status::All),
         {"20001-A", "ABCDEFGHIJK-123", "20002-A"}},
        {"by supplier 5, open", request(Kind::BySupplier, "5", Status::OpenOnly), {"10001-B"}},
        // A supplier code that is not a number reads as 0, every supplier; one with decimals
        // names no supplier.
        {"issued, supplier 5X", request(Kind::Issued, "5X"), {"10001-A", "10001-B", "20001-A"}},
        {"by supplier 1,5", request(Kind::BySupplier, "1,5", Status::All), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(staged(c.request), c.titles);
    }

    // A staged row carries the title whole and what the layouts print.
    staged(request(Kind::Due, "7", Status::All));
    const BalanceteRow& b = rows[1];
    EXPECT_EQ(b.Duplicata, "ABCDEFGHIJK-123");
    EXPECT_EQ(b.Codigo, 7);
    EXPECT_EQ(b.Cliente, "COSMETICOS SOL");
    EXPECT_FALSE(b.Emissao.isValid());
    EXPECT_EQ(b.Vencimento, d(10, 3));
    EXPECT_EQ(b.Tipo, "");
    EXPECT_EQ(rows[0].Tipo, "2");
    EXPECT_DOUBLE_EQ(rows[0].Juros, 2.0);
}

TEST_F(PayablesReportsTest, ARequestThatCannotRunIsRefusedBeforeAnythingIsRead)
{
    struct Case {
        Request request;
        QString message;
    };
    Request badFirst = request(Kind::Issued);
    badFirst.firstDate = "  /  /  ";
    Request badLast = request(Kind::Settled);
    badLast.lastDate = "31/02/25";
    const std::vector<Case> cases = {
        {badFirst, payreports::kMsgBadDates},
        {badLast, payreports::kMsgBadDates},
        {request(Kind::Settled, "0", Status::All, payreports::kTypePrompt), payreports::kMsgNoType},
        {request(Kind::Settled, "0", Status::All, "ABC"), payreports::kMsgBadType},
        {request(Kind::Due, "5X"), ""},
        {request(Kind::BySupplier, "1,5"), ""},
        {request(Kind::Issued, ""), ""},
        {request(Kind::Settled, "0", Status::All, "002 BOLETO"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payreports::CheckRequest(c.request), c.message) << c.request.typeItem.toStdString();
}

TEST_F(PayablesReportsTest, DayAndGrandTotalsRestartOnEveryPrint)
{
    staged(request(Kind::Settled));
    TFormRelPBaiQui layout(std::make_shared<report::BalanceteRows>(rows));
    layout.periodLine->setText("01/03/25 A 31/03/25");
    layout.companyCaption->setText("SALAO BELA");
    const QString first = report::RenderText(layout);
    EXPECT_TRUE(first.contains("Contas a Pagar - Relatório de Baixa"));
    EXPECT_TRUE(first.contains("SALAO BELA"));
    EXPECT_TRUE(first.contains("01/03/25 A 31/03/25"));
    EXPECT_EQ(first.count("DATA DA BAIXA"), 2);
    EXPECT_EQ(first.count("TOTAL DO DIA"), 2);
    const QRegularExpression day12("TOTAL DO DIA\\s+150,00\\s+3,00");
    const QRegularExpression day15("TOTAL DO DIA\\s+30,00\\s+0,00");
    EXPECT_TRUE(day12.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(day15.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(QRegularExpression("TOTAL GERAL\\s+180,00\\s+3,00").match(lineWith(first, "TOTAL GERAL")).hasMatch())
        << first.toStdString();
    // A print started from the preview counts from zero again.
    EXPECT_EQ(report::RenderText(layout), first);

    // An empty period prints the headers and a summary of zeros.
    rows.clear();
    EXPECT_TRUE(QRegularExpression("TOTAL GERAL\\s+0,00\\s+0,00").match(report::RenderText(layout)).hasMatch());
}

TEST_F(PayablesReportsTest, TheBySupplierReportPrintsUnderTheReceivablesHeadings)
{
    staged(request(Kind::BySupplier, "7", Status::All));
    TFormRelRPCli layout(std::make_shared<report::BalanceteRows>(rows));
    layout.QRLabel53->setText("01/03/25 A 31/03/25");
    layout.QRLabel52->setText("SALAO BELA");
    const QString text = report::RenderText(layout);
    EXPECT_TRUE(text.contains("Contas a Receber - Relatório por Clientes"));
    EXPECT_TRUE(text.contains("CLIENTE"));
    EXPECT_TRUE(text.contains("DATA DO VENCIMENTO"));
    // The title without an issue date prints a blank date.
    const QString line = lineWith(text, "ABCDEFGHIJK-123");
    EXPECT_TRUE(line.contains("  /  /")) << line.toStdString();
    EXPECT_TRUE(QRegularExpression("TOTAL GERAL\\s+90,00\\s+2,00").match(text).hasMatch()) << text.toStdString();
}

TEST_F(PayablesReportsTest, SupplierCardShowsDebitsAndCreditsOfThePeriod)
{
    addMove("10001-A", 5, d(1, 3), 100, "D");
    addMove("10001-A", 5, d(12, 3), 100, "C");
    addMove("10001-C", 5, d(1, 4), 40, "D");   // after the period
    addMove("20001-A", 7, d(2, 3), 50, "D");   // another supplier
    const payreports::CardQuery q = payreports::SupplierCardQuery(5, d(1, 3), d(31, 3));
    auto rows = std::make_shared<report::QueryRows>(q.sql, q.params);
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_DOUBLE_EQ(rows->value(0, "DEBITO").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(rows->value(0, "CREDITO").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rows->value(1, "DEBITO").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rows->value(1, "CREDITO").toDouble(), 100.0);

    TFormFicPQui layout(rows);
    layout.supplierCaption->setText(payreports::SupplierLine(5));
    layout.periodLine->setText("01/03/25 A 31/03/25");
    const QString text = report::RenderText(layout);
    EXPECT_TRUE(text.contains("Contas a Pagar - Ficha de conta Corrente"));
    EXPECT_TRUE(text.contains("      5  -  DISTRIBUIDORA BELA"));
    EXPECT_TRUE(QRegularExpression("01/03/25\\s+10001-A\\s+100,00\\s+0,00").match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression("12/03/25\\s+10001-A\\s+0,00\\s+100,00").match(text).hasMatch());
    EXPECT_FALSE(text.contains("10001-C"));
    EXPECT_EQ(payreports::SupplierLine(9), "      9  -  ");
}

// A title an older installation stored beyond the range prints marked and is left out of the
// totals; every other title still prints and adds up.
TEST_F(PayablesReportsTest, ATitleStoredBeyondTheRangeIsMarkedAndLeftOutOfTheTotals)
{
    staged(request(Kind::Settled));
    ASSERT_GE(rows.size(), 2u);
    const double left = rows[0].Valor;
    rows[0].Valor = 1e20;
    rows[1].Juros = 1e308;
    TFormRelPBaiQui layout(std::make_shared<report::BalanceteRows>(rows));
    QString text;
    ASSERT_NO_THROW(text = report::RenderText(layout));
    EXPECT_EQ(text.count(OutOfRangeMark()), 2) << text.toStdString();
    EXPECT_TRUE(lineWith(text, "TOTAL GERAL").contains(Money::fromDouble(180 - left).format("#,##0.00")))
        << text.toStdString();
}
