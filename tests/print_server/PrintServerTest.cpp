// Printing on a real print server of the test's own (a private cupsd, tests/support): queues
// set up as an administrator sets them up, a user's lpoptions, and what each queue printed
// read back from the file its device writes (the job as the print system's filters made it
// for the printer), beside the options the job asked for.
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
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using pdfwords::kPtPerMm;

// The salon's queues: "Recepcao" an A4 printer, "Escritorio" a Letter printer, "Caixa" an A4
// printer the user set to Letter with lpoptions (media), "Estoque" a Letter printer the user
// set to A4 (PageSize), "Gerencia" a Letter printer the user set to A4 writing "a4",
// "Vitrine" an A4 printer the user set to "legal", "Agenda" an A4 printer whose user options
// say Letter (media) and A4 (PageSize), "Financeiro" an A4 printer whose user options say A4
// (media) and Letter (PageSize), "Recibos" a receipt printer on an 80 mm roll whose driver
// takes sheets too, "Bobina" a receipt printer whose driver takes nothing wider than its
// 80 mm roll, set to Legal by its user, "Balcao" a queue without a driver, whose paper the
// print system cannot say.
const QString kA4Queue = "Recepcao";
const QString kLetterQueue = "Escritorio";
const QString kUserLetterQueue = "Caixa";
const QString kUserA4Queue = "Estoque";
const QString kLowerCaseA4Queue = "Gerencia";
const QString kLowerCaseLegalQueue = "Vitrine";
const QString kBothNamesA4Queue = "Agenda";
const QString kBothNamesLetterQueue = "Financeiro";
const QString kRollQueue = "Recibos";
const QString kNarrowRollQueue = "Bobina";
const QString kUnknownQueue = "Balcao";

const QSizeF kA4Pt(210 * kPtPerMm, 297 * kPtPerMm);
const QSizeF kAnySheetPt(210 * kPtPerMm, 279.4 * kPtPerMm);

// A queue the tests print on. The paper its jobs arrive on is the one `lp` prints a file on
// there, with the user's options for the queue (asked of the server as the tests start).
struct Queue {
    QString name;
    bool paperKnown;           // false: the print system cannot say (a queue without a driver)
    QString media;             // the paper a report or a receipt on it asks for ("" none)
    QString paperName;         // the paper as a label sheet's notice names it
    bool takesSheets = true;   // its driver has A4 and Letter pages, a label sheet's
};

const std::vector<Queue> kQueues = {
    {kA4Queue, true, "A4", "A4"},
    {kLetterQueue, true, "Letter", "Carta"},
    {kUserLetterQueue, true, "Letter", "Carta"},
    {kUserA4Queue, true, "A4", "A4"},
    {kLowerCaseA4Queue, true, "A4", "A4"},
    {kBothNamesA4Queue, true, "A4", "A4"},
    {kBothNamesLetterQueue, true, "Letter", "Carta"},
    {kRollQueue, true, "Custom.80x297mm", "de 80 x 297 mm"},
    {kNarrowRollQueue, true, "Custom.80x297mm", "de 80 x 297 mm", false},
    {kUnknownQueue, false, "", ""},
};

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
        const bool ready =
            server->start() && server->addQueue(kA4Queue, "A4") && server->addQueue(kLetterQueue, "Letter") &&
            server->addQueue(kUserLetterQueue, "A4") && server->setUserOptions(kUserLetterQueue, {"media=Letter"}) &&
            server->addQueue(kUserA4Queue, "Letter") && server->setUserOptions(kUserA4Queue, {"PageSize=A4"}) &&
            server->addQueue(kLowerCaseA4Queue, "Letter") && server->setUserOptions(kLowerCaseA4Queue, {"media=a4"}) &&
            server->addQueue(kLowerCaseLegalQueue, "A4") &&
            server->setUserOptions(kLowerCaseLegalQueue, {"media=legal"}) && server->addQueue(kBothNamesA4Queue, "A4") &&
            server->setUserOptions(kBothNamesA4Queue, {"media=Letter", "PageSize=A4"}) &&
            server->addQueue(kBothNamesLetterQueue, "A4") &&
            server->setUserOptions(kBothNamesLetterQueue, {"media=A4", "PageSize=Letter"}) &&
            server->addRollQueue(kRollQueue) && server->addRollQueue(kNarrowRollQueue, true) &&
            server->setUserOptions(kNarrowRollQueue, {"media=Legal"}) && server->addQueue(kUnknownQueue, "", false) &&
            server->setDefaultQueue(kA4Queue);
        if (!ready) {
            setupError = server->error();
            return;
        }
        if (QString::fromUtf8(cupsServer()) != server->socket()) {
            setupError = "libcups does not name the test's print server but " + QString(cupsServer());
            return;
        }
        for (const Queue& q : kQueues)
            if (q.paperKnown)
                lpSheets[q.name] = lpSheet(q.name);
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { ASSERT_TRUE(setupError.isEmpty()) << setupError.toStdString(); }

    // The sheet `lp` prints a file on, on the queue, with the user's options for it: a page of
    // a size no driver has, so that only the options and the queue say the paper.
    static QSizeF lpSheet(const QString& queue)
    {
        const QString probe = ServerFolder().filePath("probe.pdf");
        if (!QFile::exists(probe)) {
            QPdfWriter pdf(probe);
            pdf.setPageSize(QPageSize(QSizeF(123, 234), QPageSize::Millimeter));
            QPainter paint(&pdf);
            paint.fillRect(QRect(0, 0, 100, 100), Qt::black);
        }
        const int job = server->printWithLp(queue, probe);
        EXPECT_GT(job, 0) << server->error().toStdString();
        if (job <= 0)
            return {};
        EXPECT_TRUE(server->waitUntilPrinted(job)) << server->error().toStdString();
        return pdfwords::ReadWords(server->printedDocument(queue, job)).sheet;
    }

    // The sheet a report or a receipt comes out on: the one `lp` prints on there, else the
    // page that lies whole on A4 and on Letter.
    static QSizeF SheetPt(const Queue& q) { return q.paperKnown ? lpSheets.value(q.name) : kAnySheetPt; }

    // What the queue printed of the newest job it received since `before` (its newest job
    // then), once that job has gone through; the job's number in *job.
    static QString printed(const QString& queue, int before, int* job = nullptr)
    {
        const int last = server->lastJob(queue);
        EXPECT_GT(last, before) << "no job reached " << queue.toStdString();
        if (job)
            *job = last;
        EXPECT_TRUE(server->waitUntilPrinted(last)) << server->error().toStdString();
        return server->printedDocument(queue, last);
    }

    // The job asked for the paper `media` ("" none), not scaled.
    static void expectAsked(int job, const QString& media)
    {
        const QMap<QString, QString> options = server->jobOptions(job);
        EXPECT_EQ(options.value("media"), media);
        EXPECT_EQ(options.value("print-scaling"), "none");
    }

    static inline std::unique_ptr<PrivatePrintServer> server;
    static inline QString setupError;
    static inline QMap<QString, QSizeF> lpSheets;  // by queue: the sheet `lp` prints on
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

// Every text of the page on the sheet, none nearer its edges than 4 mm, the header's two
// texts side by side: the page arrived whole.
void ExpectWholePage(const pdfwords::PdfWords& pdf)
{
    pdfwords::ExpectClearOfTheEdges(pdf);
    const QRectF left = pdfwords::WordBox(pdf, "EMPRESA"), right = pdfwords::WordBox(pdf, "NOTA");
    EXPECT_LT(left.right(), right.left());
    EXPECT_NEAR(left.top(), right.top(), 0.5);
    pdfwords::WordBox(pdf, "RODAPE");
    pdfwords::WordBox(pdf, "ULTIMA");
}

// The paper of a job on a queue is the one `lp` prints on there: the user's choice where the
// queue can print it, else the queue's own.
TEST_F(PrintServer, AQueuesPaperIsThePaperLpPrintsOn)
{
    EXPECT_EQ(InstalledPrinterNames().size(), qsizetype(kQueues.size() + 1))
        << InstalledPrinterNames().join(", ").toStdString();
    for (const Queue& q : kQueues) {
        SCOPED_TRACE(q.name.toStdString());
        const QPageSize paper = QueuePaper(q.name);
        EXPECT_EQ(paper.isValid(), q.paperKnown);
        if (q.paperKnown) {
            EXPECT_TRUE(SamePaper(paper, QPageSize(SheetPt(q), QPageSize::Point))) << paper.name().toStdString();
        }
    }
}

// The user's options for a queue give the paper `lp` gives them. A paper's name is read in
// any case. Where they name the paper twice, as media and as PageSize, the PageSize counts (the
// print system sets the driver's page from it and leaves the media out), even one the driver
// has not. A paper the queue cannot print (wider than its roll, a custom page on a driver that
// takes none) leaves the queue's own paper.
TEST_F(PrintServer, TheUsersOptionsGiveThePaperLpPrintsOn)
{
    struct Case {
        QString queue;
        QStringList options;
    };
    const std::vector<Case> cases = {
        {kLowerCaseLegalQueue, {"media=LETTER"}},
        {kLowerCaseLegalQueue, {"media=Legal"}},
        {kLowerCaseLegalQueue, {"media=ISO_A4_210X297MM"}},
        {kLowerCaseLegalQueue, {"media=Na_Letter_8.5x11in"}},
        {kLowerCaseLegalQueue, {"media=a5"}},
        {kLowerCaseLegalQueue, {"media=custom.80x200MM"}},
        {kLowerCaseLegalQueue, {"media=Letter", "PageSize=a4"}},
        {kLowerCaseLegalQueue, {"media=A4", "PageSize=letter"}},
        {kLowerCaseLegalQueue, {"PageSize=Legal", "media=A5"}},
        {kLowerCaseLegalQueue, {"media=Letter", "PageSize=Tabloid"}},
        {kNarrowRollQueue, {"media=custom.80x200MM"}},
        {kNarrowRollQueue, {"media=A4"}},
        {kNarrowRollQueue, {"PageSize=Legal"}},
        {kNarrowRollQueue, {"media=Letter", "PageSize=Custom.80x150mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.queue + ": " + c.options.join(' ')).toStdString());
        ASSERT_TRUE(server->setUserOptions(c.queue, c.options)) << server->error().toStdString();
        const QPageSize paper = QueuePaper(c.queue);
        const QSizeF lp = lpSheet(c.queue);
        EXPECT_TRUE(SamePaper(paper, QPageSize(lp, QPageSize::Point)))
            << paper.name().toStdString() << "; lp: " << lp.width() / kPtPerMm << " x " << lp.height() / kPtPerMm
            << " mm";
    }
    // The queues' own choices again, for the other tests.
    ASSERT_TRUE(server->setUserOptions(kLowerCaseLegalQueue, {"media=legal"})) << server->error().toStdString();
    ASSERT_TRUE(server->setUserOptions(kNarrowRollQueue, {"media=Legal"})) << server->error().toStdString();
}

// A report arrives on the queue's paper (the one `lp` prints on there), whole: every
// word at least 4 mm inside the sheet. Where the paper is unknown it arrives on a page that
// lies whole on A4 and on Letter.
TEST_F(PrintServer, AReportArrivesWholeOnTheQueuesPaper)
{
    for (const Queue& q : kQueues)
        for (const report::PageSize layoutPaper : {report::PageSize::A4, report::PageSize::Letter}) {
            SCOPED_TRACE(q.name.toStdString() + (layoutPaper == report::PageSize::A4 ? ", an A4 report"
                                                                                      : ", a Letter report"));
            ScopedMessageAnswerer answers;
            report::Layout layout;
            Corners(layout, layoutPaper);
            const int before = server->lastJob(q.name);
            PrintFromPreview(layout, q.name);
            EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(" | ").toStdString();
            int job = 0;
            const pdfwords::PdfWords pdf = pdfwords::ReadWords(printed(q.name, before, &job));
            ExpectSheet(pdf, SheetPt(q));
            ExpectWholePage(pdf);
            expectAsked(job, q.media);
        }

    // "Impressora" prints on the default queue, the A4 one.
    report::Layout layout;
    Corners(layout, report::PageSize::Letter);
    const int before = server->lastJob(kA4Queue);
    report::PrintDirect(layout);
    const pdfwords::PdfWords pdf = pdfwords::ReadWords(printed(kA4Queue, before));
    ExpectSheet(pdf, kA4Pt);
    ExpectWholePage(pdf);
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

// The sale receipt and a text report with a line wider than the paper arrive whole on every
// queue's paper: each line from its first letter to its last, the first line first, every
// word 4 mm inside the sheet.
TEST_F(PrintServer, TextPrintsArriveWhole)
{
    const SaleReceipt receipt = SampleReceipt();
    ASSERT_GE(receipt.lines.size(), 2);
    const QString wide = "INICIO" + QString(101, '-') + "FIM";
    for (const Queue& q : kQueues) {
        SCOPED_TRACE(q.name.toStdString());
        {
            SCOPED_TRACE("the sale receipt");
            RichCupom buffer;
            FillRichCupom(buffer, receipt);
            const int before = server->lastJob(q.name);
            OutputTextReport(buffer, q.name);
            int job = 0;
            const QString doc = printed(q.name, before, &job);
            const pdfwords::PdfWords pdf = pdfwords::ReadWords(doc);
            ExpectSheet(pdf, SheetPt(q));
            pdfwords::ExpectClearOfTheEdges(pdf);
            expectAsked(job, q.media);
            // Every line whole (the reader spaces the columns its own way), the first at the top.
            const QString text = pdfwords::PdfText(doc).simplified();
            for (const QString& line : receipt.lines)
                EXPECT_TRUE(text.contains(line.simplified())) << line.toStdString() << " in\n" << text.toStdString();
            EXPECT_TRUE(text.startsWith(receipt.lines.first().simplified())) << text.toStdString();
        }
        {
            SCOPED_TRACE("a line wider than the paper");
            const int before = server->lastJob(q.name);
            PrintTextLines({"MOVIMENTO DO CAIXA", wide, "TOTAL"}, RichCupom::MonospaceFont(12), q.name, "Morlest",
                           "o fechamento do caixa");
            int job = 0;
            const QString doc = printed(q.name, before, &job);
            const pdfwords::PdfWords pdf = pdfwords::ReadWords(doc);
            ExpectSheet(pdf, SheetPt(q));
            pdfwords::ExpectClearOfTheEdges(pdf);
            expectAsked(job, q.media);
            const QString text = pdfwords::PdfText(doc);
            EXPECT_TRUE(text.contains("MOVIMENTO DO CAIXA")) << text.toStdString();
            EXPECT_TRUE(text.contains(wide)) << text.toStdString();
        }
    }
}

// A label sheet arrives at its actual size on its own sheet, each label where the exported
// file has it, on every queue; the salon is told first only when the queue's paper is known
// to be another.
TEST_F(PrintServer, ALabelSheetArrivesAtActualSize)
{
    struct Sheet {
        report::PageSize paper;
        const char* name;  // as the notice names it
        QPageSize::PageSizeId id;
        QString exported;  // the sheet exported to a file
    };
    QTemporaryDir exported;
    std::vector<Sheet> sheets = {{report::PageSize::A4, "A4", QPageSize::A4, exported.filePath("a4.pdf")},
                                 {report::PageSize::Letter, "Carta", QPageSize::Letter,
                                  exported.filePath("carta.pdf")}};
    const auto labelsOn = [](report::PageSize paper) {
        auto rows = std::make_shared<report::TableRows>(QStringList{"nom1", "nom2"});
        rows->addRow({QString("ETIQUETA"), QString("SEGUNDA")});
        auto labels = std::make_unique<report::LabelSheet>(paper, report::Margins{10, 7, 10, 7},
                                                           report::LabelSheetGeometry{96, {0, 360}, 12}, rows);
        labels->eachColumn([](report::Band& d, int column, double x) {
            d.field(x, 0, 0, report::LabelField("nom", column));
        });
        return labels;
    };
    for (const Sheet& sheet : sheets)
        report::ExportPdf(*labelsOn(sheet.paper), sheet.exported);
    const auto told = [](const Sheet& sheet, const Queue& q) {
        if (!q.paperKnown || SamePaper(QPageSize(SheetPt(q), QPageSize::Point), QPageSize(sheet.id)))
            return QStringList();
        return QStringList{QString("As etiquetas são para Folha %1, mas a impressora \"%2\" usa papel %3.\r\nElas "
                                   "saem no tamanho real da Folha %1: coloque essa folha na impressora.")
                               .arg(sheet.name, q.name, q.paperName)};
    };
    for (const Queue& q : kQueues)
        for (const Sheet& sheet : sheets) {
            SCOPED_TRACE(q.name.toStdString() + ", Folha " + sheet.name);
            ScopedMessageAnswerer answers;
            auto labels = labelsOn(sheet.paper);
            const int before = server->lastJob(q.name);
            PrintFromPreview(*labels, q.name);
            EXPECT_EQ(answers.texts(), told(sheet, q));
            int job = 0;
            const QString doc = printed(q.name, before, &job);
            expectAsked(job, QPageSize(sheet.id).key());
            if (!q.takesSheets)
                continue;  // a roll holds no sheet: the salon was told which paper it has
            const pdfwords::PdfWords pdf = pdfwords::ReadWords(doc);
            ExpectSheet(pdf, QPageSize(sheet.id).size(QPageSize::Point));
            pdfwords::ExpectClearOfTheEdges(pdf);
            // Where the exported file puts each label, within 0.2 mm.
            const pdfwords::PdfWords wanted = pdfwords::ReadWords(sheet.exported);
            for (const char* word : {"ETIQUETA", "SEGUNDA"}) {
                const QRectF at = pdfwords::WordBox(pdf, word), should = pdfwords::WordBox(wanted, word);
                EXPECT_NEAR(at.left(), should.left(), 0.2 * kPtPerMm) << word;
                EXPECT_NEAR(at.top(), should.top(), 0.2 * kPtPerMm) << word;
            }
        }
}

}  // namespace
