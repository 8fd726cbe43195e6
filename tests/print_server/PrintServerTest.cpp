// Printing on a real print server of the test's own (a private cupsd, tests/support): queues
// set up as an administrator sets them up, a user's lpoptions, and what reaches each queue
// read back from the scheduler's spool.
#include "core/report/LabelSheet.h"
#include "core/report/PrintQueue.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/report/SaleReceipt.h"
#include "core/ui/OutputTextReport.h"
#include "core/ui/uMensagem.h"

#include "support/CornerMarksLayout.h"
#include "support/ModalDriver.h"
#include "support/PdfWords.h"
#include "support/PrivatePrintServer.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using pdfwords::kPtPerMm;

// The salon's queues: "Recepcao" an A4 printer, "Escritorio" a Letter printer, "Caixa" an A4
// printer the user set to Letter with lpoptions (media), "Estoque" a Letter printer the user
// set to A4 (PageSize), "Balcao" a queue without a driver, whose paper the print system
// cannot say.
const QString kA4Queue = "Recepcao";
const QString kLetterQueue = "Escritorio";
const QString kUserLetterQueue = "Caixa";
const QString kUserA4Queue = "Estoque";
const QString kUnknownQueue = "Balcao";

const QSizeF kA4Pt(210 * kPtPerMm, 297 * kPtPerMm);
const QSizeF kLetterPt(612, 792);
const QSizeF kAnySheetPt(210 * kPtPerMm, 279.4 * kPtPerMm);

// libcups reads CUPS_SERVER and HOME (for the user's lpoptions) once, at its first call in the
// process, and the toolkit may call it early: this test program names its print server's
// folder before main, and the server is started there by the tests.
QTemporaryDir& ServerFolder()
{
    static QTemporaryDir folder("/tmp/salon-cups-XXXXXX");
    return folder;
}
const bool kServerNamed = [] {
    const QProcessEnvironment env = PrivatePrintServer::EnvironmentFor(ServerFolder().path());
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME"})
        qputenv(name, env.value(name).toUtf8());
    for (const char* name : {"PRINTER", "LPDEST"})
        qunsetenv(name);
    return true;
}();

class PrintServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivatePrintServer>(ServerFolder().path());
        const bool ready = server->start() && server->addQueue(kA4Queue, "A4") &&
                           server->addQueue(kLetterQueue, "Letter") && server->addQueue(kUserLetterQueue, "A4") &&
                           server->setUserOption(kUserLetterQueue, "media=Letter") &&
                           server->addQueue(kUserA4Queue, "Letter") &&
                           server->setUserOption(kUserA4Queue, "PageSize=A4") &&
                           server->addQueue(kUnknownQueue, "", false) &&
                           server->setDefaultQueue(kA4Queue);
        if (!ready) {
            setupError = server->error();
            return;
        }
        if (QString::fromUtf8(cupsServer()) != server->socket())
            setupError = "libcups does not name the test's print server but " + QString(cupsServer());
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { ASSERT_TRUE(setupError.isEmpty()) << setupError.toStdString(); }

    // The newest document the queue received since `before` (its newest job then).
    static QString newJob(const QString& queue, int before, int* job = nullptr)
    {
        const int last = server->lastJob(queue);
        EXPECT_GT(last, before) << "no job reached " << queue.toStdString();
        if (job)
            *job = last;
        return server->spooledDocument(last);
    }

    static inline std::unique_ptr<PrivatePrintServer> server;
    static inline QString setupError;
};

// The layout printed from its preview on the queue chosen there, as the salon does.
void PrintFromPreview(report::Layout& layout, const QString& queue)
{
    testmodal::WhenModal<QPrintPreviewDialog>([queue](QPrintPreviewDialog* dlg) {
        auto* printers = dlg->findChild<QComboBox*>("ComboBoxPrinters");
        ASSERT_NE(printers, nullptr);
        printers->setCurrentText(queue);
        EXPECT_EQ(printers->currentText(), queue);
        dlg->findChild<QAction*>("actionImprimir")->trigger();
        dlg->reject();
    });
    report::Preview(layout);
}

// A payables report whose texts stand at the corners of its body.
void Corners(report::Layout& l, report::PageSize size)
{
    l.setReportTitle("Contas a Pagar");
    CornerMarksLayout(l, size, {10, 10, 10, 10});
}

void ExpectSheet(const pdfwords::PdfWords& pdf, const QSizeF& sheetPt)
{
    EXPECT_NEAR(pdf.sheet.width(), sheetPt.width(), 1);
    EXPECT_NEAR(pdf.sheet.height(), sheetPt.height(), 1);
}

TEST_F(PrintServer, AQueuesPaperIsThePaperItPrintsAJobOn)
{
    struct Case {
        QString queue;
        std::optional<QPageSize::PageSizeId> paper;  // none: the print system cannot say
    };
    const std::vector<Case> cases = {
        {kA4Queue, QPageSize::A4},
        {kLetterQueue, QPageSize::Letter},
        {kUserLetterQueue, QPageSize::Letter},
        {kUserA4Queue, QPageSize::A4},
        {kUnknownQueue, std::nullopt},
    };
    EXPECT_EQ(InstalledPrinterNames().size(), 5) << InstalledPrinterNames().join(", ").toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        const QPageSize paper = QueuePaper(c.queue);
        EXPECT_EQ(paper.isValid(), c.paper.has_value());
        if (c.paper) {
            EXPECT_TRUE(SamePaper(paper, QPageSize(*c.paper))) << paper.name().toStdString();
        }
    }
}

// A report reaches the queue on its paper, whole, every word at least 4 mm inside the sheet
// and nothing asked of the print system's scaling; where the paper is unknown, on a page that
// lies whole on A4 and on Letter, not to be scaled.
TEST_F(PrintServer, AReportArrivesWholeOnTheQueuesPaper)
{
    struct Case {
        const char* name;
        QString queue;
        report::PageSize layoutPaper;
        QSizeF sheetPt;
        QString scaling;  // the job's print-scaling ("" none asked)
    };
    const std::vector<Case> cases = {
        {"a Letter report on an A4 queue", kA4Queue, report::PageSize::Letter, kA4Pt, ""},
        {"an A4 report on an A4 queue", kA4Queue, report::PageSize::A4, kA4Pt, ""},
        {"an A4 report on a Letter queue", kLetterQueue, report::PageSize::A4, kLetterPt, ""},
        {"an A4 report on the queue the user set to Letter", kUserLetterQueue, report::PageSize::A4, kLetterPt, ""},
        {"a Letter report where the paper is unknown", kUnknownQueue, report::PageSize::Letter, kAnySheetPt, "none"},
        {"an A4 report where the paper is unknown", kUnknownQueue, report::PageSize::A4, kAnySheetPt, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMessageAnswerer answers;
        report::Layout layout;
        Corners(layout, c.layoutPaper);
        const int before = server->lastJob(c.queue);
        PrintFromPreview(layout, c.queue);
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(" | ").toStdString();
        int job = 0;
        const pdfwords::PdfWords pdf = pdfwords::ReadWords(newJob(c.queue, before, &job));
        ExpectSheet(pdf, c.sheetPt);
        pdfwords::ExpectClearOfTheEdges(pdf);
        const QRectF left = pdfwords::WordBox(pdf, "EMPRESA"), right = pdfwords::WordBox(pdf, "NOTA");
        EXPECT_LT(left.right(), right.left());
        EXPECT_NEAR(left.top(), right.top(), 0.5);
        const QMap<QString, QString> options = server->jobOptions(job);
        EXPECT_EQ(options.value("print-scaling"), c.scaling);
        EXPECT_EQ(options.value("media"), "");
    }

    // "Impressora" prints on the default queue, the A4 one.
    report::Layout layout;
    Corners(layout, report::PageSize::Letter);
    const int before = server->lastJob(kA4Queue);
    report::PrintDirect(layout);
    const pdfwords::PdfWords pdf = pdfwords::ReadWords(newJob(kA4Queue, before));
    ExpectSheet(pdf, kA4Pt);
    pdfwords::ExpectClearOfTheEdges(pdf);
}

SaleReceipt SampleReceipt()
{
    SaleReceiptInput in;
    in.controlNumber = 124;
    in.comanda = 12;
    in.settings = QStringList(20, QString());
    in.settings[6] = "S";
    in.settings[10] = "    OBRIGADO";
    in.companyName = "SALÃO BELEZA PURA";
    in.companyAddress = "RUA DAS FLORES, 10";
    in.companyCity = "CAMPINAS";
    in.companyState = "SP";
    in.clientName = "MARIA DA SILVA";
    in.lines = {{"CORTE FEMININO COM ESCOVA", 45.0, 1, "3"}, {"MANICURE", 12.5, 2, "7"}};
    in.professionals = {{"3", "ANA PAULA"}, {"7", "JOANA"}};
    in.now = QDateTime(QDate(2026, 3, 9), QTime(9, 5, 7));
    return BuildSaleReceipt(in);
}

// The sale receipt and a text report with a line wider than the paper reach every queue
// whole: each line from its first letter to its last, every word 4 mm inside the sheet.
TEST_F(PrintServer, TextPrintsArriveWhole)
{
    const SaleReceipt receipt = SampleReceipt();
    const QString wide = "INICIO" + QString(101, '-') + "FIM";
    struct Case {
        QString queue;
        QSizeF sheetPt;
    };
    const std::vector<Case> cases = {{kA4Queue, kA4Pt}, {kLetterQueue, kLetterPt}, {kUnknownQueue, kAnySheetPt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        {
            SCOPED_TRACE("the sale receipt");
            RichCupom buffer;
            FillRichCupom(buffer, receipt);
            const int before = server->lastJob(c.queue);
            OutputTextReport(buffer, c.queue);
            const QString doc = newJob(c.queue, before);
            const pdfwords::PdfWords pdf = pdfwords::ReadWords(doc);
            ExpectSheet(pdf, c.sheetPt);
            pdfwords::ExpectClearOfTheEdges(pdf);
            // Every line whole (the reader spaces the columns its own way).
            const QString text = pdfwords::PdfText(doc).simplified();
            for (const QString& line : receipt.lines)
                EXPECT_TRUE(text.contains(line.simplified())) << line.toStdString() << " in\n" << text.toStdString();
        }
        {
            SCOPED_TRACE("a line wider than the paper");
            const int before = server->lastJob(c.queue);
            PrintTextLines({"MOVIMENTO DO CAIXA", wide, "TOTAL"}, RichCupom::MonospaceFont(12), c.queue, "Morlest",
                           "o fechamento do caixa");
            const QString doc = newJob(c.queue, before);
            const pdfwords::PdfWords pdf = pdfwords::ReadWords(doc);
            ExpectSheet(pdf, c.sheetPt);
            pdfwords::ExpectClearOfTheEdges(pdf);
            const QString text = pdfwords::PdfText(doc);
            EXPECT_TRUE(text.contains("MOVIMENTO DO CAIXA")) << text.toStdString();
            EXPECT_TRUE(text.contains(wide)) << text.toStdString();
        }
    }
}

// A label sheet reaches the queue at its actual size, each label where the exported file has
// it; the salon is told first only when the sheet is not the queue's paper.
TEST_F(PrintServer, ALabelSheetArrivesAtActualSize)
{
    const auto told = [](const char* sheet, const QString& queue, const char* paper) {
        return QString("As etiquetas são para Folha %1, mas a impressora \"%2\" usa papel %3.\r\nElas saem no "
                       "tamanho real da Folha %1: coloque essa folha na impressora.")
            .arg(sheet, queue, paper);
    };
    struct Case {
        const char* name;
        report::PageSize sheet;
        QString queue;
        QString told;  // empty: printed without a word
        QString media; // the paper the job asks for ("" none)
        QSizeF sheetPt;
    };
    const std::vector<Case> cases = {
        {"Folha Carta on an A4 queue", report::PageSize::Letter, kA4Queue, told("Carta", kA4Queue, "A4"), "Letter",
         kLetterPt},
        {"Folha A4 on an A4 queue", report::PageSize::A4, kA4Queue, "", "", kA4Pt},
        {"Folha Carta on a Letter queue", report::PageSize::Letter, kLetterQueue, "", "", kLetterPt},
        {"Folha A4 on the queue the user set to Letter", report::PageSize::A4, kUserLetterQueue,
         told("A4", kUserLetterQueue, "Carta"), "A4", kA4Pt},
        {"Folha Carta where the paper is unknown", report::PageSize::Letter, kUnknownQueue, "", "Letter", kLetterPt},
    };
    QTemporaryDir exported;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMessageAnswerer answers;
        auto rows = std::make_shared<report::TableRows>(QStringList{"nom1", "nom2"});
        rows->addRow({QString("ETIQUETA"), QString("SEGUNDA")});
        report::LabelSheet labels(c.sheet, {10, 7, 10, 7}, {96, {0, 360}, 12}, rows);
        labels.eachColumn([](report::Band& d, int column, double x) {
            d.field(x, 0, 0, report::LabelField("nom", column));
        });
        const int before = server->lastJob(c.queue);
        PrintFromPreview(labels, c.queue);
        EXPECT_EQ(answers.texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        int job = 0;
        const pdfwords::PdfWords pdf = pdfwords::ReadWords(newJob(c.queue, before, &job));
        ExpectSheet(pdf, c.sheetPt);
        const QMap<QString, QString> options = server->jobOptions(job);
        EXPECT_EQ(options.value("media"), c.media);
        EXPECT_EQ(options.value("print-scaling"), c.media.isEmpty() ? "" : "none");
        // Where the exported file puts each label, within 0.2 mm.
        const QString file = exported.filePath(QString("%1.pdf").arg(c.name));
        report::ExportPdf(labels, file);
        const pdfwords::PdfWords wanted = pdfwords::ReadWords(file);
        for (const char* word : {"ETIQUETA", "SEGUNDA"}) {
            const QRectF at = pdfwords::WordBox(pdf, word), should = pdfwords::WordBox(wanted, word);
            EXPECT_NEAR(at.left(), should.left(), 0.2 * kPtPerMm) << word;
            EXPECT_NEAR(at.top(), should.top(), 0.2 * kPtPerMm) << word;
        }
    }
}

}  // namespace
