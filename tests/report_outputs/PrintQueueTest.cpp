// Print jobs handed to the print system: a queue that refuses or holds a job is told.
#include "core/report/PrintQueue.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/ui/OutputTextReport.h"

#include "support/ModalDriver.h"

#include <QAction>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A stand-in print system with one queue, "Caixa" (also the default), recording the jobs.
struct FakeQueue {
    PrintQueueState state;
    bool takesJobs = true;
    QStringList jobTitles;
    QString lastText;  // the text of the last queued PDF

    PrintSystemCalls calls()
    {
        return {[] { return QStringList{"Caixa", "Balcao"}; }, [] { return QString("Caixa"); },
                [this](const QString&) { return state; },
                [this](const QString&, const QString& file, const QString& title) {
                    if (!takesJobs)
                        return 0;
                    jobTitles << title;
                    lastText = pdfText(file);
                    return int(jobTitles.size());
                }};
    }
    static QString pdfText(const QString& file)
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            return "(pdftotext missing)";
        QProcess p;
        p.start("pdftotext", {"-layout", file, "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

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
    PrintSystemOverride none({[] { return QStringList{}; }, [] { return QString(); }, {}, {}});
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
         "Não foi possível imprimir o relatório.\nA impressora \"Balcao\" está recusando trabalhos: o relatório não foi "
         "impresso.",
         0},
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
        report::Layout layout;
        layout.setReportTitle("Contas a Pagar");
        layout.pageHeader(10).text(0, 0, 120, "RELATÓRIO DE CONTAS A PAGAR");
        QString told;
        QString printerOffered;
        testmodal::WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dlg) {
            auto* print = dlg->findChild<QAction*>("actionImprimir");
            ASSERT_NE(print, nullptr);
            // Two printers: the preview asks which, the default first.
            testmodal::WhenModal<QInputDialog>([&](QInputDialog* pick) {
                printerOffered = pick->textValue();
                pick->setTextValue("Balcao");
                pick->accept();
            });
            if (!c.told.isEmpty())
                testmodal::WhenModal<QMessageBox>([&](QMessageBox* box) {
                    told = box->text();
                    box->accept();
                });
            print->trigger();
            dlg->reject();
        });
        report::Preview(layout);
        EXPECT_EQ(printerOffered, "Caixa");
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(q.jobTitles.size(), c.jobs);
        if (c.jobs) {
            EXPECT_TRUE(q.lastText.contains("RELATÓRIO DE CONTAS A PAGAR")) << q.lastText.toStdString();
        }
    }
}

}  // namespace
