// Print jobs handed to the print system: a queue that refuses or holds a job is told.
#include "core/report/PrintQueue.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/report/LabelSheet.h"
#include "core/report/RowSource.h"
#include "core/ui/OutputTextReport.h"
#include "core/ui/uMensagem.h"

#include "support/CornerMarksLayout.h"
#include "support/ModalDriver.h"
#include "support/PdfWords.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in print system with one queue, "Caixa" (also the default), and "Balcao",
// recording the jobs: their titles, options and the last PDF (kept after the job's own
// temporary file is gone). Its paper is unknown unless set, as a print system that does not say.
struct FakeQueue {
    PrintQueueState state;
    bool takesJobs = true;
    QPageSize paper;
    QStringList jobTitles;
    QStringList lastOptions;
    QString lastText;  // the text of the last queued PDF
    QTemporaryDir kept;
    QString lastPdf() const { return kept.filePath("last.pdf"); }

    PrintSystemCalls calls()
    {
        return {[] { return QStringList{"Caixa", "Balcao"}; }, [] { return QString("Caixa"); },
                [this](const QString&) { return state; },
                [this](const QString&, const QString& file, const QString& title, const QStringList& options) {
                    if (!takesJobs)
                        return 0;
                    jobTitles << title;
                    lastOptions = options;
                    QFile::remove(lastPdf());
                    QFile::copy(file, lastPdf());
                    lastText = pdfwords::PdfText(file);
                    return int(jobTitles.size());
                },
                [this](const QString&) { return paper; }};
    }
};

using pdfwords::ExpectClearOfTheEdges;
using pdfwords::kPtPerMm;
using pdfwords::PdfWords;
using pdfwords::ReadWords;
using pdfwords::WordBox;

// How many times a message says the print did not come out.
int TimesToldNotPrinted(const QString& message)
{
    return int(message.count("não foi impresso") + message.count("Não foi possível imprimir"));
}

TEST(PrintQueue, ARefusedOrHeldReceiptIsTold)
{
    struct Case {
        const char* name;
        PrintQueueState state;
        bool takesJobs;
        QString message;  // empty: printed without a word
        bool held;
        int jobs;
    };
    const std::vector<Case> cases = {
        {"accepting", {true, false}, true, "", false, 1},
        {"refusing (cupsreject)", {false, false}, true,
         "A impressora \"Caixa\" está recusando trabalhos: o cupom não foi impresso.", false, 0},
        {"job not taken", {true, false}, false,
         "A impressora \"Caixa\" não aceitou o trabalho: o cupom não foi impresso.", false, 0},
        {"paused", {true, true}, true,
         "O cupom está aguardando na fila da impressora \"Caixa\", que está pausada: sai quando a impressora for liberada.",
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQueue q;
        q.state = c.state;
        q.takesJobs = c.takesJobs;
        PrintSystemOverride fake(q.calls());
        RichCupom buffer;
        buffer << "             Controle: 0124" << "CORTE            25,00    2,0    50,00";
        QString told;
        bool held = false;
        try {
            OutputTextReport(buffer, " Caixa ");
        } catch (const PrintHeld& e) {
            told = e.text();
            held = true;
        } catch (const PrintError& e) {
            told = e.text();
        }
        EXPECT_EQ(told, c.message);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(q.jobTitles.size(), c.jobs);
        if (c.jobs) {
            EXPECT_TRUE(q.lastText.contains("Controle: 0124")) << q.lastText.toStdString();
        }
    }
}

TEST(PrintQueue, PrinterNamesAreResolvedThroughThePrintSystem)
{
    FakeQueue q;
    PrintSystemOverride fake(q.calls());
    EXPECT_EQ(ResolvePrinterName(""), "Caixa");
    EXPECT_EQ(ResolvePrinterName("  Balcao "), "Balcao");
    try {
        ResolvePrinterName("Outra");
        ADD_FAILURE() << "no error";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.text(), "A impressora \"Outra\" não está instalada neste computador.");
    }
    PrintSystemOverride none({[] { return QStringList{}; }, [] { return QString(); }, {}, {}, {}});
    EXPECT_THROW(ResolvePrinterName(""), PrintError);
}

TEST(PrintQueue, AReportPrintedAtOnceTellsARefusingQueue)
{
    FakeQueue q;
    q.state = {false, false};
    PrintSystemOverride fake(q.calls());
    report::Layout layout;
    layout.setReportTitle("Contas a Pagar");
    try {
        report::PrintDirect(layout);
        ADD_FAILURE() << "no error";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.text(), "A impressora \"Caixa\" está recusando trabalhos: o relatório não foi impresso.");
    }
    q.state = {true, false};
    report::PrintDirect(layout);
    EXPECT_EQ(q.jobTitles, QStringList{"Contas a Pagar"});

    // A paused queue holds the job: the windows say it waits, not that it failed.
    q.state = {true, true};
    try {
        report::PrintDirect(layout);
        ADD_FAILURE() << "no word of the held job";
    } catch (const report::ReportHeld& e) {
        EXPECT_EQ(report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e),
                  "O relatório está aguardando na fila da impressora \"Caixa\", que está pausada: sai quando a "
                  "impressora for liberada.");
    }
    EXPECT_EQ(q.jobTitles.size(), 2);
    const report::ReportError refused("A impressora \"Caixa\" está recusando trabalhos.");
    EXPECT_EQ(report::FailureMessage("Não foi possível imprimir o relatório.", refused.text(), refused),
              "Não foi possível imprimir o relatório.\r\nA impressora \"Caixa\" está recusando trabalhos.");
}

// A refused print says once that it was not printed: under a window's lead the queue's
// reason stands alone, and on its own the queue's sentence says it.
TEST(PrintQueue, ARefusalSaysOnceThatNothingWasPrinted)
{
    struct Case {
        const char* name;
        PrintQueueState state;
        bool takesJobs;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"refusing", {false, false}, true, "A impressora \"Caixa\" está recusando trabalhos."},
        {"job not taken", {true, false}, false, "A impressora \"Caixa\" não aceitou o trabalho."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQueue q;
        q.state = c.state;
        q.takesJobs = c.takesJobs;
        PrintSystemOverride fake(q.calls());
        report::Layout layout;
        try {
            report::PrintDirect(layout);
            ADD_FAILURE() << "no error";
        } catch (const report::ReportError& e) {
            const QString told = report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e);
            EXPECT_EQ(told, "Não foi possível imprimir o relatório.\r\n" + c.reason);
            EXPECT_EQ(TimesToldNotPrinted(told), 1) << told.toStdString();
            EXPECT_EQ(TimesToldNotPrinted(e.text()), 1) << e.text().toStdString();
        }
        try {
            PrintTextLines({"MOVIMENTO DO CAIXA"}, RichCupom::MonospaceFont(7), "Caixa", "Morlest", "o cupom");
            ADD_FAILURE() << "no error";
        } catch (const PrintError& e) {
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(TimesToldNotPrinted(e.text()), 1) << e.text().toStdString();
        }
    }
}

TEST(PrintQueue, TheReportPreviewPrintsThroughTheCheckedJob)
{
    struct Case {
        const char* name;
        PrintQueueState state;
        QString told;  // empty: printed without a word
        int jobs;
    };
    const std::vector<Case> cases = {
        {"accepting", {true, false}, "", 1},
        {"refusing", {false, false},
         "Não foi possível imprimir o relatório.\r\nA impressora \"Balcao\" está recusando trabalhos.", 0},
        {"paused", {true, true},
         "O relatório está aguardando na fila da impressora \"Balcao\", que está pausada: sai quando a impressora for "
         "liberada.",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQueue q;
        q.state = c.state;
        PrintSystemOverride fake(q.calls());
        ScopedMessageAnswerer answers({"S"});
        report::Layout layout;
        layout.setReportTitle("Contas a Pagar");
        layout.pageHeader(10).text(0, 0, 120, "RELATÓRIO DE CONTAS A PAGAR");
        QString printerOffered;
        testmodal::WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dlg) {
            auto* print = dlg->findChild<QAction*>("actionImprimir");
            auto* printers = dlg->findChild<QComboBox*>("ComboBoxPrinters");
            ASSERT_NE(print, nullptr);
            ASSERT_NE(printers, nullptr);
            // The installed printers, the default chosen.
            EXPECT_EQ(printers->count(), 2);
            printerOffered = printers->currentText();
            printers->setCurrentText("Balcao");
            print->trigger();
            dlg->reject();
        });
        report::Preview(layout);
        EXPECT_EQ(printerOffered, "Caixa");
        // Told in the program's message window, never in the toolkit's box.
        EXPECT_EQ(answers.texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        for (const MessageCall& call : answers.calls())
            EXPECT_EQ(call.kind, MessageCall::Kind::Form);
        EXPECT_LE(TimesToldNotPrinted(c.told), 1);
        EXPECT_EQ(q.jobTitles.size(), c.jobs);
        if (c.jobs) {
            EXPECT_TRUE(q.lastText.contains("RELATÓRIO DE CONTAS A PAGAR")) << q.lastText.toStdString();
        }
    }
}

// A report laid out on Letter, printed on a printer whose paper is A4: the sheet that reaches
// the print system is A4 with the whole page on it, no character nearer than 4 mm to an edge,
// and the job asks for A4 as it is, not scaled. The preview and the files keep Letter.
TEST(PrintQueue, ALetterReportOnAnA4PrinterArrivesWhole)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "run scripts/install (poppler-utils)";
    struct Case {
        const char* name;
        report::Margins margins;
        bool preview;
        report::PageSize layoutPaper = report::PageSize::Letter;
        QPageSize::PageSizeId printerPaper = QPageSize::A4;
        QSizeF sheetMm = {210, 297};
    };
    const std::vector<Case> cases = {
        {"printed at once", {10, 10, 10, 10}, false},
        {"printed from the preview", {10, 10, 10, 10}, true},
        {"a body to the page's edge", {0, 0, 0, 0}, false},
        {"an A4 report on a Letter printer", {10, 10, 10, 10}, false, report::PageSize::A4, QPageSize::Letter,
         {215.9, 279.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQueue q;
        q.paper = QPageSize(c.printerPaper);
        PrintSystemOverride fake(q.calls());
        ScopedMessageAnswerer answers;
        report::Layout layout;
        CornerMarksLayout(layout, c.layoutPaper, c.margins);
        if (c.preview) {
            testmodal::WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dlg) {
                dlg->findChild<QAction*>("actionImprimir")->trigger();
                dlg->reject();
            });
            report::Preview(layout);
        } else {
            report::PrintDirect(layout);
        }
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(" | ").toStdString();
        ASSERT_EQ(q.jobTitles.size(), 1);
        const QStringList asked{"media=" + QPageSize(c.printerPaper).key(), "print-scaling=none"};
        EXPECT_EQ(q.lastOptions, asked) << q.lastOptions.join(" ").toStdString();
        const PdfWords pdf = ReadWords(q.lastPdf());
        EXPECT_NEAR(pdf.sheet.width(), c.sheetMm.width() * kPtPerMm, 1);
        EXPECT_NEAR(pdf.sheet.height(), c.sheetMm.height() * kPtPerMm, 1);
        ExpectClearOfTheEdges(pdf);
        // Whole: the texts keep their places on the page, only made smaller.
        const QRectF left = WordBox(pdf, "EMPRESA"), right = WordBox(pdf, "NOTA");
        EXPECT_LT(left.right(), right.left());
        EXPECT_NEAR(left.top(), right.top(), 0.5);
    }

    // The files keep Letter.
    QTemporaryDir dir;
    report::Layout layout;
    CornerMarksLayout(layout, report::PageSize::Letter, {10, 10, 10, 10});
    report::ExportPdf(layout, dir.filePath("r.pdf"));
    const PdfWords file = ReadWords(dir.filePath("r.pdf"));
    EXPECT_NEAR(file.sheet.width(), 612, 1);
    EXPECT_NEAR(file.sheet.height(), 792, 1);
}

// Text reports (the cash closing at 80 columns) go on the printer's own paper too, clear of
// its edges; a line wider than the paper is written smaller, whole.
TEST(PrintQueue, ATextReportOnAnA4PrinterArrivesWhole)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "run scripts/install (poppler-utils)";
    struct Case {
        const char* name;
        int fontSize;
        int columns;
    };
    for (const Case& c : std::vector<Case>{{"80 columns", 7, 80}, {"wider than the paper", 12, 110}}) {
        SCOPED_TRACE(c.name);
        FakeQueue q;
        q.paper = QPageSize(QPageSize::A4);
        PrintSystemOverride fake(q.calls());
        const QString wide = "INICIO" + QString(c.columns - 9, '-') + "FIM";
        PrintTextLines({"FECHAMENTO DO CAIXA", wide, "TOTAL"}, RichCupom::MonospaceFont(c.fontSize), "Caixa",
                       "Morlest", "o fechamento do caixa");
        ASSERT_EQ(q.jobTitles.size(), 1);
        const PdfWords pdf = ReadWords(q.lastPdf());
        EXPECT_NEAR(pdf.sheet.width(), 210 * kPtPerMm, 1);
        ExpectClearOfTheEdges(pdf);
        EXPECT_TRUE(q.lastText.contains(wide)) << q.lastText.toStdString();
    }
}

// A label sheet prints at actual size on the sheet chosen, whatever the printer's paper; when
// that paper is another, the salon is told before the job goes.
TEST(PrintQueue, ALabelSheetPrintsAtActualSizeAndAnotherPaperIsToldFirst)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "run scripts/install (poppler-utils)";
    struct Case {
        const char* name;
        report::PageSize sheet;
        QPageSize::PageSizeId paper;
        QString told;  // empty: printed without a word
        QStringList options;
        QSizeF sheetPt;
    };
    const std::vector<Case> cases = {
        {"Folha Carta on an A4 printer", report::PageSize::Letter, QPageSize::A4,
         "As etiquetas são para Folha Carta, mas a impressora \"Caixa\" usa papel A4.\r\nElas saem no tamanho real "
         "da Folha Carta: coloque essa folha na impressora.",
         {"media=Letter", "print-scaling=none"}, {612, 792}},
        {"Folha A4 on a Letter printer", report::PageSize::A4, QPageSize::Letter,
         "As etiquetas são para Folha A4, mas a impressora \"Caixa\" usa papel Carta.\r\nElas saem no tamanho real "
         "da Folha A4: coloque essa folha na impressora.",
         {"media=A4", "print-scaling=none"}, {210 * kPtPerMm, 297 * kPtPerMm}},
        {"Folha A4 on an A4 printer", report::PageSize::A4, QPageSize::A4, "", {"media=A4", "print-scaling=none"},
         {210 * kPtPerMm, 297 * kPtPerMm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQueue q;
        q.paper = QPageSize(c.paper);
        PrintSystemOverride fake(q.calls());
        int jobsWhenTold = -1;
        ScopedMessageAnswerer answers([&](const MessageCall& call) {
            jobsWhenTold = int(q.jobTitles.size());
            return call.text;
        });
        auto rows = std::make_shared<report::TableRows>(QStringList{"nom1"});
        rows->addRow({QString("ETIQUETA")});
        report::LabelSheet labels(c.sheet, {10, 7, 10, 7}, {96, {0}, 12}, rows);
        labels.eachColumn([](report::Band& d, int column, double x) {
            d.field(x, 0, 0, report::LabelField("nom", column));
        });
        testmodal::WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dlg) {
            dlg->findChild<QAction*>("actionImprimir")->trigger();
            dlg->reject();
        });
        report::Preview(labels);
        EXPECT_EQ(answers.texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        if (!c.told.isEmpty()) {
            EXPECT_EQ(jobsWhenTold, 0) << "told after the job went";
        }
        ASSERT_EQ(q.jobTitles.size(), 1);
        EXPECT_EQ(q.lastOptions, c.options);
        // At actual size: the sheet chosen, the label where the layout puts it (10 mm from the
        // left, 12 mm from the top).
        const PdfWords pdf = ReadWords(q.lastPdf());
        EXPECT_NEAR(pdf.sheet.width(), c.sheetPt.width(), 1);
        EXPECT_NEAR(pdf.sheet.height(), c.sheetPt.height(), 1);
        const QRectF label = WordBox(pdf, "ETIQUETA");
        EXPECT_NEAR(label.left(), 10 * kPtPerMm, 1.5);
        EXPECT_NEAR(label.top(), 12 * kPtPerMm, 3);
    }
}

}  // namespace
