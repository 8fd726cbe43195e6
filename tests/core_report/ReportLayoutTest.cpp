// The band layer against the real database: a grouped layout with totals rendered to PDF,
// text, RTF and a spreadsheet, read back from the files.
#include "core/data/Sql.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/text/NumberFormat.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kCaixas = 3;
constexpr int kPerCaixa = 50;

double valorOf(int nota) { return nota * 1.25 + (nota % 7) * 0.1; }

// Invoices 1..150 in cash registers 1..3.
void seedInvoices()
{
    // The table is emptied first, so the counts and sums checked below cover only the 150 rows
    // inserted here.
    testdb::ClearTables({"FATURA"});
    Transaction t;
    // The id runs on across registers, so register c holds notas (c-1)*50+1 to c*50. caixaTotal
    // depends on this numbering, and each nota is also its own ID.
    int id = 1;
    for (int c = 1; c <= kCaixas; ++c)
        for (int i = 0; i < kPerCaixa; ++i, ++id)
            ExecSql("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CAIXA) VALUES (?, ?, ?, ?, ?, ?)",
                    {id, id, QDate(2026, 3, c), QString("CLIENTE %1").arg(id), valorOf(id), c});
    // All 150 inserts run in one transaction and become visible together at commit.
    t.commit();
}

// Recomputes a register's expected total from valorOf, apart from the report. For example, c=2
// adds notas 51..100.
double caixaTotal(int c)
{
    double s = 0;
    for (int n = (c - 1) * kPerCaixa + 1; n <= c * kPerCaixa; ++n)
        s += valorOf(n);
    return s;
}

double grandTotal()
{
    double s = 0;
    for (int c = 1; c <= kCaixas; ++c)
        s += caixaTotal(c);
    return s;
}

// The grouped invoice report used by the database tests. The three public pointers are kept so
// that tests can fill in the period text after construction and read the running totals once an
// export finishes.
class InvoiceLayout : public report::Layout {
public:
    report::Total* groupTotal;
    report::Total* grand;
    report::Element* period;

    InvoiceLayout()
    {
        // With 10 mm margins, Letter's 215.9 mm width leaves about 196 mm, the width used by the
        // title and the rules below.
        setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
        setReportTitle("Faturas por caixa");
        // A fixed print time makes the footer read 09/03/26 14:30:05 on every run, which
        // checkInvoiceReport looks for.
        setPrintDateTime(QDateTime(QDate(2026, 3, 9), QTime(14, 30, 5)));
        // Ordering by CAIXA keeps each register's rows together, so the CAIXA group yields one
        // header and one footer per register, three in all.
        setRows(std::make_shared<report::QueryRows>(
            "SELECT NOTA, DATA, CLIENTE, VALOR, CAIXA FROM FATURA ORDER BY CAIXA, NOTA"));

        auto& ph = pageHeader(14);
        ph.text(0, 0, "CABECALHO DE PAGINA").bold();
        ph.text(150, 0, "Pagina");
        ph.pageNumber(170, 0, 20).right();
        // Starts empty and is filled in by a test through period. The PDF test expects it on every
        // page, because it sits in the page header.
        period = &ph.text(0, 6, "").name("Periodo");

        auto& t = title(10);
        t.text(0, 0, 196, "TITULO DAS FATURAS").bold().size(12).center();

        auto& ch = columnHeader(7);
        ch.text(0, 0, "NOTA").bold();
        ch.text(25, 0, "CLIENTE").bold();
        ch.text(90, 0, "DATA").bold();
        // The x of 150 and width of 40 end at 190 mm, as do the detail amount, the group total and
        // the grand total, so all right-aligned amounts share one right edge.
        ch.text(150, 0, 40, "VALOR").bold().right();
        ch.hline(0, 6, 196);

        auto& g = group("CAIXA");
        g.header(7).text(0, 0, "CAIXA : ").bold();
        g.header(7).field(20, 0, 20, "CAIXA").bold();
        g.footer(8).text(90, 1, "TOTAL DO CAIXA");
        // Passing g ties this sum to the register group. The PDF test expects it to read 0 after a
        // print.
        groupTotal = &sum([](const report::Row& r) { return r.num("VALOR"); }, g);
        g.footer(8).total(150, 1, 40, *groupTotal).mask("#,##0.00").right();

        auto& d = detail(5);
        // The mask pads the nota to six digits, for example 77 becomes 000077. The text test's
        // "^\f?\d{6} " match and checkInvoiceReport's lookups depend on this.
        d.field(0, 0, 20, "NOTA").mask("000000");
        d.field(25, 0, 60, "CLIENTE");
        d.field(90, 0, 20, "DATA");
        d.field(150, 0, 40, "VALOR").mask("#,##0.00").right();

        // Without a group the sum runs over every row and prints only in the summary.
        grand = &sum([](const report::Row& r) { return r.num("VALOR"); });
        auto& s = summary(10);
        s.hline(0, 0, 196);
        s.text(90, 2, "TOTAL GERAL").bold();
        s.total(150, 2, 40, *grand).mask("#,##0.00").right().bold();

        auto& pf = pageFooter(8);
        pf.text(0, 2, "RODAPE");
        pf.dateTime(150, 2, 40).right();
    }
};

// Runs pdftotext, which must be on PATH. -layout keeps the column spacing, and "-" sends the text
// to stdout. EXPECT is used rather than ASSERT because ASSERT cannot return from a function that
// returns a value.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// unzip -p streams a single archive entry to stdout. A missing entry gives an empty string, which
// the spreadsheet test checks for the sheet.
QString unzipEntry(const QString& zip, const QString& entry)
{
    QProcess p;
    p.start("unzip", {"-p", zip, entry});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Uses the same mask as the report's amounts, so expected amounts are built exactly as they are
// rendered.
QString money(double v) { return FormatFloat("#,##0.00", v); }

// The text of the pages in order (split at form feeds, as pdftotext and the text export put
// them).
QStringList pages(const QString& text)
{
    // Each page ends with a form feed, so the last piece is empty. Removing trailing blanks makes
    // the list size equal the page count.
    QStringList p = text.split('\f');
    while (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

// Checks what every output of InvoiceLayout must show: the page header on every page, the
// title once, one total per cash register and the grand total.
void checkInvoiceReport(const QString& text)
{
    const QStringList ps = pages(text);
    // ASSERT returns here if there are fewer than three pages, before ps[0] and ps.last() are
    // read.
    ASSERT_GE(ps.size(), 3) << "150 rows of 5 mm need several Letter pages";
    for (int i = 0; i < ps.size(); ++i) {
        EXPECT_EQ(ps[i].count("CABECALHO DE PAGINA"), 1) << "page " << i + 1;
        EXPECT_EQ(ps[i].count("RODAPE"), 1) << "page " << i + 1;
        // \b stops page 1 from matching "Pagina 12".
        EXPECT_TRUE(ps[i].contains(QRegularExpression(QString("Pagina\\s+%1\\b").arg(i + 1)))) << "page " << i + 1;
        // NOTA appears only in the column header, so a count of exactly one shows the header was
        // repeated once per page.
        EXPECT_EQ(ps[i].count("NOTA"), 1) << "column header on page " << i + 1;
    }
    EXPECT_EQ(text.count("TITULO DAS FATURAS"), 1);
    EXPECT_TRUE(ps[0].contains("TITULO DAS FATURAS"));
    EXPECT_EQ(text.count("TOTAL DO CAIXA"), kCaixas);
    for (int c = 1; c <= kCaixas; ++c)
        EXPECT_TRUE(text.contains(QRegularExpression("TOTAL DO CAIXA\\s+" + QRegularExpression::escape(money(caixaTotal(c))))))
            << "caixa " << c << " total " << money(caixaTotal(c)).toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("TOTAL GERAL\\s+" + QRegularExpression::escape(money(grandTotal())))));
    EXPECT_TRUE(ps.last().contains("TOTAL GERAL"));
    // Checks the first, a middle and the last invoice. The first form is the exact text-export
    // spacing; the regex accepts the variable spacing of pdftotext.
    for (int n : {1, 77, 150})
        EXPECT_TRUE(text.contains(QString("%1").arg(n, 6, 10, QChar('0')) + "   CLIENTE " + QString::number(n)) ||
                    text.contains(QRegularExpression(QString("%1\\s+CLIENTE %2\\s").arg(n, 6, 10, QChar('0')).arg(n))));
    EXPECT_TRUE(text.contains("09/03/26 14:30:05"));
}

class ReportLayout : public ::testing::Test {
protected:
    // Seeds once for the whole suite, because every test only reads FATURA.
    static void SetUpTestSuite() { seedInvoices(); }
    // A new directory per test, removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ReportLayout, PdfShowsHeadersOnEveryPageTotalsAndASecondPrintStartsFromZero)
{
    InvoiceLayout layout;
    layout.period->setText("PERIODO 01/03/26 A 03/03/26");
    const QString first = dir.path() + "/first.pdf";
    const QString second = dir.path() + "/second.pdf";
    // The first export must leave both totals back at zero before the second starts.
    report::ExportPdf(layout, first);
    // Totals are back at zero once the summary has printed.
    EXPECT_EQ(layout.grand->value(), 0);
    EXPECT_EQ(layout.groupTotal->value(), 0);
    report::ExportPdf(layout, second);

    const QString a = pdfText(first);
    checkInvoiceReport(a);
    // The period text sits in the page header, so it appears once on each page.
    EXPECT_EQ(a.count("PERIODO 01/03/26 A 03/03/26"), pages(a).size());
    // PageCount has to agree with the number of pages actually written to the PDF.
    EXPECT_EQ(pages(a).size(), report::PageCount(layout));
    // The second print counts from zero: the same totals, not doubled ones.
    const QString b = pdfText(second);
    checkInvoiceReport(b);
    // Totals carried over from the first print would show up as the doubled grand total.
    EXPECT_FALSE(b.contains(money(2 * grandTotal())));
}

TEST_F(ReportLayout, TextExportKeepsColumnsAndPages)
{
    InvoiceLayout layout;
    const QString path = dir.path() + "/r.txt";
    // The text export puts a form feed between pages, which pages() splits on.
    report::ExportText(layout, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    checkInvoiceReport(text);
    EXPECT_EQ(pages(text).size(), report::PageCount(layout));

    // Right-aligned amounts end in one column: detail lines, group totals and grand total.
    QSet<int> ends;
    // Detail lines start with the six-digit nota, possibly after the form feed that opens a page.
    // Total lines contain TOTAL. With trailing blanks absent, equal line lengths mean equal right
    // edges.
    for (const QString& line : text.split('\n')) {
        if (line.contains(QRegularExpression("^\\f?\\d{6} ")) || line.contains("TOTAL"))
            ends.insert(line.size());
    }
    EXPECT_EQ(ends.size(), 1) << "amounts end in different columns";
    // 10 characters per inch on the 196 mm inside Letter's margins: 77 columns at most.
    for (const QString& line : text.split('\n'))
        EXPECT_LE(line.size(), 78);

    // A second export starts from zero too.
    EXPECT_EQ(report::RenderText(layout), text);
}

TEST_F(ReportLayout, RtfExportHoldsTheLinesAndPageBreaks)
{
    InvoiceLayout layout;
    const QString path = dir.path() + "/r.rtf";
    report::ExportRtf(layout, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as Latin-1 so each byte maps to one QChar. A raw Á byte would then show up as QChar
    // 0xC1.
    const QString rtf = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith("}"));
    // A \page break goes between pages only, so there is one fewer than the page count.
    EXPECT_EQ(rtf.count("\\page"), report::PageCount(layout) - 1);
    EXPECT_EQ(rtf.count("CABECALHO DE PAGINA"), report::PageCount(layout));
    EXPECT_TRUE(rtf.contains(QRegularExpression("TOTAL GERAL\\s+" + QRegularExpression::escape(money(grandTotal())))));
    // Accented letters are written as RTF unicode escapes, not raw bytes.
    EXPECT_FALSE(rtf.contains(QChar(0xC1)));
}

TEST_F(ReportLayout, SpreadsheetHasOneRowPerDetailBandWithNumbersAsNumbers)
{
    InvoiceLayout layout;
    const QString path = dir.path() + "/r.xlsx";
    report::ExportXlsx(layout, path);

    const QString sheet = unzipEntry(path, "xl/worksheets/sheet1.xml");
    // String cells store an index into this table, so it is read before the cells.
    const QString shared = unzipEntry(path, "xl/sharedStrings.xml");
    ASSERT_FALSE(sheet.isEmpty());
    QStringList strings;
    // Collects the plain shared strings in file order, so list position equals the index a string
    // cell stores.
    QRegularExpression si("<si><t[^>]*>([^<]*)</t></si>");
    for (auto m = si.globalMatch(shared); m.hasNext();)
        strings << m.next().captured(1);

    // Read the cells: row -> list of (column letter, value, is number).
    struct Cell { QString col, value; bool number; };
    std::map<int, std::vector<Cell>> rows;
    // The captures are column letters, row number, cell attributes and value. An optional formula
    // may come before the value. Cells without a <v> are not collected.
    QRegularExpression cell("<c r=\"([A-Z]+)(\\d+)\"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>");
    for (auto m = cell.globalMatch(sheet); m.hasNext();) {
        const auto c = m.next();
        // t="s" marks a shared-string cell, whose value is an index and is replaced by its text.
        // Any other cell counts as a number.
        const bool isString = c.captured(3).contains("t=\"s\"");
        const QString v = isString ? strings.value(c.captured(4).toInt()) : c.captured(4);
        rows[c.captured(2).toInt()].push_back({c.captured(1), v, !isString});
    }
    int details = 0, headers = 0;
    double groupSum = 0;
    std::vector<double> groupTotals;
    // -1 is a sentinel, so a missing TOTAL GERAL row fails the check at the end.
    double grand = -1;
    // std::map walks rows in ascending order. groupSum therefore collects the detail amounts in
    // report order and is reset at each register's total row.
    for (const auto& [r, cells] : rows) {
        if (cells.front().value == "CABECALHO DE PAGINA")
            ++headers;
        // A detail row is four cells with a numeric first cell, the nota. It is written as a plain
        // number, so CLIENTE 77 pairs with the value 77, not 000077.
        if (cells.size() == 4 && cells[0].number) {
            ++details;
            EXPECT_TRUE(cells[3].number) << "row " << r;
            groupSum += cells[3].value.toDouble();
            EXPECT_EQ(cells[1].value, "CLIENTE " + cells[0].value);
        }
        if (cells.front().value == "TOTAL DO CAIXA") {
            // A register total row holds only its label and the numeric amount.
            ASSERT_EQ(cells.size(), 2u);
            EXPECT_TRUE(cells[1].number);
            groupTotals.push_back(cells[1].value.toDouble());
            EXPECT_NEAR(cells[1].value.toDouble(), groupSum, 1e-6);
            groupSum = 0;
        }
        if (cells.front().value == "TOTAL GERAL")
            grand = cells[1].value.toDouble();
    }
    EXPECT_EQ(details, kCaixas * kPerCaixa);
    // In the spreadsheet the page header is written once, not once per page as in the PDF.
    EXPECT_EQ(headers, 1) << "the page header only once";
    ASSERT_EQ(groupTotals.size(), static_cast<size_t>(kCaixas));
    for (int c = 1; c <= kCaixas; ++c)
        EXPECT_NEAR(groupTotals[c - 1], caixaTotal(c), 1e-6);
    EXPECT_NEAR(grand, grandTotal(), 1e-6);
    // The amounts keep their mask as the cell's number format.
    EXPECT_TRUE(unzipEntry(path, "xl/styles.xml").contains("#,##0.00"));
}

TEST_F(ReportLayout, ExportToAFolderThatDoesNotExistIsReported)
{
    InvoiceLayout layout;
    // Three missing folder levels. Every exporter must throw ReportError for such a path.
    const QString bad = dir.path() + "/no/such/folder/r";
    EXPECT_THROW(report::ExportText(layout, bad + ".txt"), report::ReportError);
    EXPECT_THROW(report::ExportRtf(layout, bad + ".rtf"), report::ReportError);
    EXPECT_THROW(report::ExportXlsx(layout, bad + ".xlsx"), report::ReportError);
    EXPECT_THROW(report::ExportPdf(layout, bad + ".pdf"), report::ReportError);
}

// Small in-memory layouts for the rules of the band order.
struct SmallLayout : report::Layout {
    // An in-memory two-column source. Tests may add rows to it or clear it before rendering.
    std::shared_ptr<report::TableRows> rows = std::make_shared<report::TableRows>(QStringList{"K", "V"});
    SmallLayout()
    {
        setPrintDateTime(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        // The rows come out as K=A,A,B,B and V=10,20,30,40.
        for (int i = 1; i <= 4; ++i)
            rows->addRow({i <= 2 ? "A" : "B", i * 10.0});
        setRows(rows);
    }
};

TEST(ReportBands, SubDetailsSkippedBandsAndFormsWithoutRows)
{
    {
        // Per-row sub-detail rows come from the master row; a list prints once after the
        // detail, with its header and footer; a band refused by beforePrint adds nothing.
        SmallLayout l;
        auto& d = l.detail(5);
        d.field(0, 0, 20, "V").mask("0.00");
        // Refuses the row with V=30. The summary then shows 70,00, that is 10+20+40, so the
        // refused row is left out of the sum too.
        d.beforePrint([](const report::Row& r) { return r.num("V") != 30; });
        auto& total = l.sum([](const report::Row& r) { return r.num("V"); });
        // Called for each master row, and it returns that row's sub-rows. Only V=20 gets one,
        // printed right after its master at x=10 mm, four characters in.
        auto& sub = l.subDetail([](const report::Row& m) {
            auto t = std::make_shared<report::TableRows>(QStringList{"X"});
            if (m.num("V") == 20)
                t->addRow({"SUB DE 20"});
            return t;
        });
        sub.detail(5).field(10, 0, 40, "X");
        auto methods = std::make_shared<report::TableRows>(QStringList{"NOME"});
        methods->addRow({"DINHEIRO"});
        methods->addRow({"CHEQUE"});
        // A fixed list printed once after all detail rows and before the summary, with its own
        // header and footer.
        auto& list = l.subList(methods);
        list.header(5).text(0, 0, "Tipo de Pagamento");
        list.detail(5).field(0, 0, 40, "NOME");
        list.footer(5).text(0, 0, "FIM DA LISTA");
        l.summary(5).total(0, 0, 30, total).mask("0.00");
        const QString t = report::RenderText(l);
        const QStringList lines = t.trimmed().split('\n');
        EXPECT_EQ(lines, (QStringList{"10,00", "20,00", "    SUB DE 20", "40,00", "Tipo de Pagamento", "DINHEIRO",
                                      "CHEQUE", "FIM DA LISTA", "70,00"}));
    }
    {
        // A form without rows prints its detail once; a source without rows prints none.
        report::Layout note;
        // A layout with no source prints its detail band once.
        note.detail(20).text(0, 0, "NOTA PROMISSORIA");
        EXPECT_EQ(report::RenderText(note).trimmed(), "NOTA PROMISSORIA");
        SmallLayout empty;
        // The source is emptied. Title and summary still print, the detail never does, and the
        // result fits on one page.
        empty.rows->clear();
        empty.title(5).text(0, 0, "TITULO");
        empty.detail(5).field(0, 0, 20, "V");
        empty.summary(5).text(0, 0, "FIM");
        EXPECT_EQ(report::RenderText(empty).trimmed(), "TITULO\nFIM");
        EXPECT_EQ(report::PageCount(empty), 1);
    }
    {
        // Nested groups: the outer footer comes after the inner one; a new page before a
        // band when asked.
        SmallLayout l;
        // A fifth row, B=50, so group B has three rows.
        l.rows->addRow({"B", 50.0});
        // A constant key makes one outer group around the whole report. Its footer therefore
        // prints once, after the last inner footer.
        auto& outer = l.group([](const report::Row&) { return QVariant("ALL"); });
        auto& inner = l.group("K");
        inner.header(5).field(0, 0, 10, "K");
        inner.footer(5).text(0, 0, "FIM K");
        outer.footer(5).text(0, 0, "FIM GERAL");
        // The form feed comes before group B's header only. The first header starts the report,
        // and no \f comes before A.
        inner.header(5).newPageBefore();
        // At x=5 mm with mask "0", each amount prints two characters in, for example "  10".
        l.detail(5).field(5, 0, 20, "V").mask("0");
        const QString t = report::RenderText(l);
        EXPECT_EQ(t, "A\n  10\n  20\nFIM K\n\fB\n  30\n  40\n  50\nFIM K\nFIM GERAL\n");
    }
}

TEST(ReportOutputs, CaptureKeepsPreviewAndPrinterAwayAndRecordsTheReport)
{
    SmallLayout l;
    l.setReportTitle("Teste");
    l.detail(5).field(0, 0, 20, "V").mask("0.00");
    // While cap exists, Show records each call in cap.shown and calls onShow instead of opening a
    // preview or printing.
    report::ShowCapture cap;
    int live = 0;
    // Counts only the calls that pass this very layout, checked by address.
    cap.onShow = [&](report::Layout& shown, report::OutputChoice) { live += &shown == &l; };
    report::Show(l, report::OutputChoice::Preview);
    report::Show(l, report::OutputChoice::Printer);
    ASSERT_EQ(cap.shown.size(), 2u);
    EXPECT_EQ(cap.shown[0].choice, report::OutputChoice::Preview);
    EXPECT_EQ(cap.shown[1].choice, report::OutputChoice::Printer);
    EXPECT_EQ(cap.shown[0].title, "Teste");
    // The captured text is the same text rendering, one detail line per row.
    EXPECT_EQ(cap.shown[0].text, "10,00\n20,00\n30,00\n40,00\n");
    EXPECT_EQ(cap.shown[1].pages, 1);
    EXPECT_EQ(live, 2);
}

TEST(ReportOutputs, PicturesShapesAndDrawingsReachThePageInMillimetres)
{
    SmallLayout l;
    // The margins are ordered so that the first and third are left and right: 297-30 is the body
    // width. A 12 mm top margin appears in the expected rect.
    l.setPage(report::PageSize::A4, report::Orientation::Landscape, {15, 12, 15, 12});
    EXPECT_DOUBLE_EQ(l.bodyWidth(), 297 - 30);
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    auto& d = l.detail(25);
    d.box(0, 0, 100, 20).fill(QColor(255, 250, 220)).rounded(2);
    d.picture(5, 2, 20, 20, img);
    int drawn = 0;
    QStringList drawnRows;
    // k scales millimetres to painter units, as the width check shows. The row argument is the
    // current detail row.
    d.custom(50, 2, 30, 10, [&](QPainter& p, const QRectF& r, double k, const report::Row& row) {
        ++drawn;
        drawnRows << row.text("K");
        EXPECT_NEAR(r.width(), 30 * k, 1e-6);
        p.drawRect(r);
    });
    // Only the V=20 row shows this text, which gives one text item in all.
    d.text(5, 2, "MEIO").visibleWhen([](const report::Row& r) { return r.num("V") == 20; });
    const report::Document doc = report::Render(l);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.pageMm.width(), 297);
    int pictures = 0, boxes = 0, texts = 0;
    for (const auto& it : doc.pages[0].items) {
        pictures += it.kind == report::PlacedItem::Kind::Picture;
        boxes += it.kind == report::PlacedItem::Kind::Box;
        texts += it.kind == report::PlacedItem::Kind::Text;
        if (it.kind == report::PlacedItem::Kind::Picture && it.row.index() == 1) {
            // For the second row, x = 15 margin + 5, y = 12 margin + 25 for the first detail band
            // + 2. Placed rects are page millimetres.
            EXPECT_EQ(it.rect, QRectF(15 + 5, 12 + 25 + 2, 20, 20));
        }
    }
    // One picture and one box per row, four rows.
    EXPECT_EQ(pictures, 4);
    EXPECT_EQ(boxes, 4);
    EXPECT_EQ(texts, 1);
    QTemporaryDir dir;
    report::ExportPdf(l, dir.path() + "/shapes.pdf");
    // Four calls in all after Render and the PDF export, one per row, in row order.
    EXPECT_EQ(drawn, 4);
    EXPECT_EQ(drawnRows, (QStringList{"A", "A", "B", "B"}));
    // Boxes, pictures and custom drawings add nothing to the text rendering; only the visible MEIO
    // is left.
    EXPECT_EQ(report::RenderText(l).trimmed(), "MEIO");
}

TEST(ReportOutputs, PrintingWithoutADefaultPrinterIsReported)
{
    // Skips the test on a machine with a default printer, where printing would succeed.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    SmallLayout l;
    l.detail(5).field(0, 0, 20, "V");
    EXPECT_THROW(report::PrintDirect(l), report::ReportError);
    EXPECT_THROW(report::Show(l, report::OutputChoice::Printer), report::ReportError);
}

TEST(ReportOutputs, PreviewOpensMaximisedAtPageWidthWithExport)
{
    SmallLayout l;
    l.detail(5).field(0, 0, 20, "V");
    bool seen = false;
    // Preview runs a modal dialog, so this zero-delay callback fires inside the dialog's event
    // loop. reject() closes the dialog and lets Preview return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // An ASSERT failure here only leaves the callback. seen then stays false, and the check
        // after Preview reports it.
        ASSERT_NE(dlg, nullptr);
        seen = true;
        EXPECT_TRUE(dlg->windowState() & Qt::WindowMaximized);
        auto* w = dlg->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_EQ(w->pageCount(), 1);
        EXPECT_NE(dlg->findChild<QAction*>("actionExportar"), nullptr);
        dlg->reject();
    });
    report::Preview(l);
    EXPECT_TRUE(seen);
}

TEST(ReportOutputs, ChoiceGroupOffersPrinterThenPreviewChosenAtFirst)
{
    // Printer is item 0 and Preview item 1. That is why the preselected Preview shows itemIndex 1.
    EXPECT_EQ(report::OutputChoiceItems(), (QStringList{"Impressora", "Video/Impressora"}));
    report::OutputChoiceGroup g("Opção");
    EXPECT_EQ(g.choice(), report::OutputChoice::Preview);
    EXPECT_EQ(g.itemIndex(), 1);
    g.button(report::OutputChoice::Printer)->click();
    EXPECT_EQ(g.choice(), report::OutputChoice::Printer);
    EXPECT_EQ(g.button(report::OutputChoice::Printer)->text(), "Impressora");
}

}  // namespace
