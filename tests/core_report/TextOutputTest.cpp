// Text output by name, printing text lines, and the text viewer.
#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/report/RichCupom.h"
#include "core/report/TextOutput.h"
#include "core/report/TextViewer.h"
#include "core/ui/OutputTextReport.h"
#include "core/ui/UnitVisao.h"
#include "core/ui/uMensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString fontIni() { return MorlestPath("c:\\Morlest\\varar\\fonte.INI"); }

TEST(TextOutput, OutputNameIsComparedTrimmed)
{
    struct Case { QString name; TextOutputKind kind; QString printer; };
    const std::vector<Case> cases = {
        {"Visualizar", TextOutputKind::Viewer, ""},
        {"  Visualizar  ", TextOutputKind::Viewer, ""},
        {"Nao Imprimir", TextOutputKind::Nothing, ""},
        {"", TextOutputKind::Printer, ""},
        {"EPSON TM-T20 ", TextOutputKind::Printer, "EPSON TM-T20"},
        {"visualizar", TextOutputKind::Printer, "visualizar"},
    };
    for (const Case& c : cases) {
        const TextOutputTarget t = ResolveTextOutput(c.name);
        EXPECT_EQ(t.kind, c.kind) << c.name.toStdString();
        EXPECT_EQ(t.printerName, c.printer) << c.name.toStdString();
    }
}

TEST(TextOutput, UnknownPrinterIsReportedNotReplacedByTheDefault)
{
    try {
        FindPrinterByName("  IMPRESSORA QUE NAO EXISTE ");
        FAIL() << "no error";
    } catch (const PrintError& e) {
        EXPECT_TRUE(e.text().contains("\"IMPRESSORA QUE NAO EXISTE\"")) << e.text().toStdString();
    }
    RichCupom b;
    b << "linha";
    EXPECT_THROW(OutputTextReport(b, "IMPRESSORA QUE NAO EXISTE"), PrintError);
    // An empty name asks for the default printer; without one that is an error too.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_THROW(FindPrinterByName("   "), PrintError);
    }
    // Every installed printer is found by its name with blanks around it.
    for (const QString& name : InstalledPrinterNames())
        EXPECT_EQ(FindPrinterByName(" " + name + " ").printerName(), name);
    // "Nao Imprimir" produces nothing and no error.
    EXPECT_NO_THROW(OutputTextReport(b, " Nao Imprimir "));
}

TEST(TextOutput, CaptureRecordsWhatWouldBeOutput)
{
    RichCupom b;
    b.setFontSize(9);
    b << "A" << "" << "B";
    TextOutputCapture outer;
    {
        TextOutputCapture inner;
        OutputTextReport(b, " Visualizar");
        ASSERT_EQ(inner.outputs.size(), 1u);
        EXPECT_EQ(inner.outputs[0].lines, (QStringList{"A", "", "B"}));
        EXPECT_EQ(inner.outputs[0].fontSize, 9);
        EXPECT_EQ(inner.outputs[0].outputName, " Visualizar");
        EXPECT_EQ(inner.outputs[0].target.kind, TextOutputKind::Viewer);
    }
    OutputTextReport(b, "QUALQUER");
    ASSERT_EQ(outer.outputs.size(), 1u);
    EXPECT_EQ(outer.outputs[0].target.printerName, "QUALQUER");
}

TEST(TextOutput, PrintedLinesComeOutInOrderOnPagesWithoutPrinterCodes)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/t.pdf");
    QStringList lines;
    lines << QString(QChar(27)) + "(s10hMOVIMENTO DO CAIXA" << QString(QChar(18)) + "LINHA DOIS";
    for (int i = 1; i <= 150; ++i)
        lines << QString("ITEM %1").arg(i, 3, 10, QChar('0'));
    PrintTextLines(lines, RichCupom::MonospaceFont(10), printer);

    QProcess p;
    p.start("pdftotext", {"-layout", dir.path() + "/t.pdf", "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList got;
    for (const QString& l : text.split('\n'))
        if (!l.trimmed().isEmpty())
            got << QString(l).remove('\f').trimmed();
    ASSERT_EQ(got.size(), lines.size());
    EXPECT_EQ(got[0], "MOVIMENTO DO CAIXA");
    EXPECT_EQ(got[1], "LINHA DOIS");
    EXPECT_EQ(got.last(), "ITEM 150");
    EXPECT_GE(text.count('\f'), 2) << "150 lines of 10 points need more than one page";
}

TEST(TextViewer, FontSizeFromFonteIniAndSaveName)
{
    QFile::remove(fontIni());
    EXPECT_EQ(ViewerFontSize(), 7);
    ASSERT_TRUE(SettingsFile::writeLines(fontIni(), {"DEZ"}));
    EXPECT_EQ(ViewerFontSize(), 7);
    ASSERT_TRUE(SettingsFile::writeLines(fontIni(), {"10"}));
    EXPECT_EQ(ViewerFontSize(), 10);
    {
        TFormVisao v;
        EXPECT_EQ(v.fontSize(), 10);
        EXPECT_EQ(v.windowTitle(), "Visualizador Morlest");
        EXPECT_EQ(v.caption(), "Visualizador Relatório ");
        EXPECT_EQ(v.size(), QSize(1059, 687));
        EXPECT_TRUE(v.textArea()->isReadOnly());
        EXPECT_EQ(v.printerList()->count(), InstalledPrinterNames().size());
    }
    QFile::remove(fontIni());

    EXPECT_EQ(ViewerSaveName("/tmp/cupom"), "/tmp/cupom.doc");
    EXPECT_EQ(ViewerSaveName("/tmp/cupom.doc"), "/tmp/cupom.doc");
    EXPECT_EQ(ViewerSaveName("/tmp/CUPOM.DOC"), "/tmp/CUPOM.DOC");
    EXPECT_EQ(ViewerSaveName("/tmp/cupom.docx"), "/tmp/cupom.docx.doc");
}

TEST(TextViewer, SavesRichTextAndReportsAFailedSave)
{
    QTemporaryDir dir;
    TFormVisao v;
    v.setText("MOVIMENTO DO CAIXA\nDescrição {x}\\y\n\nFIM");
    ASSERT_TRUE(v.saveTo(dir.path() + "/cupom.doc"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/cupom.doc.doc"));
    QFile f(dir.path() + "/cupom.doc");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\fs14 MOVIMENTO DO CAIXA\\par"));
    EXPECT_TRUE(rtf.contains("Descri\\u231?\\u227?o \\{x\\}\\\\y\\par\n\\par\nFIM"));

    ScopedMessageAnswerer answers;
    EXPECT_FALSE(v.saveTo(dir.path() + "/nao/existe/cupom"));
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_TRUE(answers.calls()[0].text.contains("cupom.doc")) << answers.calls()[0].text.toStdString();
}

TEST(TextViewer, VisualizarShowsTheBufferInTheViewer)
{
    RichCupom b;
    b << "LINHA 1" << "LINHA 2";
    // Closed with its close button, or with Escape from its text.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<TFormVisao*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            shown = v->textArea()->toPlainText();
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(v->textArea(), &key);
            } else {
                v->closeButton()->click();
            }
            if (v->isVisible()) {
                ADD_FAILURE() << "still open";
                v->closeButton()->click();
            }
        });
        OutputTextReport(b, "Visualizar ");
        EXPECT_EQ(shown, "LINHA 1\nLINHA 2");
    }
}

}  // namespace
