// The cash closing window, driven offscreen: the number field, the picker, both report
// types and where the 40-column text goes.
#include "ReportSeed.h"

#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/report/PrintQueue.h"
#include "core/report/ReportOutput.h"
#include "core/report/TextOutput.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/UnitVisao.h"
#include "core/ui/uMensagem.h"
#include "sales/TicketSettings.h"
#include "sales/UnitFecha.h"
#include "support/ModalDriver.h"
#include "support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

// Writes the printer line and the font size line of the ticket settings file that the window
// reads; TearDown deletes the file.
void writeSettings(const QString& printer, const QString& fontSize)
{
    TicketSettings s;
    s.setLine(TicketSettings::Printer, printer);
    s.setLine(TicketSettings::FontSize, fontSize);
    ASSERT_TRUE(s.save());
}

class FechaWindowTest : public ::testing::Test {
protected:
    // Register 12 is made the open one so the window starts on it. The session's company fields
    // and print code feed the text heading matched below.
    void SetUp() override
    {
        seed::ResetRegisterTables();
        seed::SeedRegister12();
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 12");
        SalonSession& s = Session();
        s.PrintNormalCode = QString(QChar(27)) + "(s10h";
        s.CompanyName = "SALAO BELA VISTA";
        s.CompanyAddress = "RUA DAS FLORES, 10";
        s.CompanyCity = "CAMPINAS";
        s.CompanyState = "SP";
    }
    void TearDown() override
    {
        // Closes the register again and drops the settings file, so the next test starts without
        // either.
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
        QFile::remove(TicketSettings::filePath());
    }
};

TEST_F(FechaWindowTest, NumberStartsWithTheOpenRegisterAndTakesOnlyDigits)
{
    TFormFecha w;
    w.show();
    auto* number = child<QLineEdit>(&w, "Edit1");
    // The field opens with the number of the open register.
    EXPECT_EQ(number->text(), "12");
    number->setFocus();
    number->setCursorPosition(2);
    QTest::keyClicks(number, "a.-");
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(number->text(), "12");
    QTest::keyClicks(number, "3");
    EXPECT_EQ(number->text(), "123");
}

TEST_F(FechaWindowTest, TextReportGoesToTheViewerOrToLine15)
{
    // The settings name "Nao Imprimir" as the printer and 9 as the font size.
    writeSettings("Nao Imprimir", "9");
    ScopedMessageAnswerer answers;
    TextOutputCapture cap;
    TFormFecha w;
    w.show();
    auto* number = child<QLineEdit>(&w, "Edit1");

    // "Visualizar" shows the text whatever line 15 says; Enter in the number prints.
    QTest::keyClick(number, Qt::Key_Return);
    // Exactly one output per print, in the font size taken from the settings file.
    ASSERT_EQ(cap.outputs.size(), 1u);
    EXPECT_EQ(cap.outputs[0].outputName, "Visualizar");
    EXPECT_EQ(cap.outputs[0].target.kind, TextOutputKind::Viewer);
    EXPECT_EQ(cap.outputs[0].fontSize, 9);
    const QStringList lines = cap.outputs[0].lines;
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QString(QChar(27)) + "(s10hMOVIMENTO DO CAIXA");
    EXPECT_EQ(lines[5], "Cx.:0000012 Data..:01/03/26");
    EXPECT_EQ(lines[7], "DINHEIRO                52,00");
    EXPECT_EQ(lines[8], "CARTAO                  30,00");

    // "Imprimir" hands line 15 over: "Nao Imprimir" produces nothing.
    child<QRadioButton>(&w, "RadioButtonImprimir")->setChecked(true);
    // With the text type chosen, this button sends the same lines to the printer named in the
    // settings.
    click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.outputs.size(), 2u);
    EXPECT_EQ(cap.outputs[1].outputName, "Nao Imprimir");
    EXPECT_EQ(cap.outputs[1].target.kind, TextOutputKind::Nothing);
    EXPECT_EQ(cap.outputs[1].lines, lines);
    // Printing to "Nao Imprimir" is silent: no message box appears.
    EXPECT_TRUE(answers.calls().isEmpty());
}

TEST_F(FechaWindowTest, WithoutAFontLineTheTextReportIsInSizeSeven)
{
    // An older setup.INI that ends before line 19, as the receipt reads it too.
    QStringList lines(16, QString());
    // Sixteen lines, so index 15 holds the output and there is no font line. The report then falls
    // back to size 7.
    lines[15] = "Visualizar";
    ASSERT_TRUE(SettingsFile::writeLines(TicketSettings::filePath(), lines));
    TextOutputCapture cap;
    TFormFecha w;
    w.show();
    QTest::keyClick(child<QLineEdit>(&w, "Edit1"), Qt::Key_Return);
    ASSERT_EQ(cap.outputs.size(), 1u);
    EXPECT_EQ(cap.outputs[0].fontSize, 7);
}

TEST_F(FechaWindowTest, TheViewerNamesTheCashClosingWhenTheQueueRefusesOrHoldsIt)
{
    // Each case gives the fake queue a state, plus the message and the job count that the viewer
    // must produce for it.
    struct Case { const char* name; PrintQueueState state; QString told; int jobs; };
    const std::vector<Case> cases = {
        {"refusing", {false, false}, "A impressora \"Caixa\" está recusando trabalhos: o fechamento do caixa não foi impresso.", 0},
        {"paused", {true, true}, "O fechamento do caixa está aguardando na fila da impressora \"Caixa\", que está pausada: sai quando a impressora for liberada.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int jobs = 0;
        // A fake print system: one printer "Caixa", which is also the default, the case's queue
        // state, and a job call that counts submissions.
        PrintSystemOverride fake({[] { return QStringList{"Caixa"}; }, [] { return QString("Caixa"); },
                                  [&](const QString&) { return c.state; },
                                  [&](const QString&, const QString&, const QString&, const QStringList&) { return ++jobs; }, {}});
        writeSettings("Caixa", "9");
        ScopedMessageAnswerer answers;
        TFormFecha w;
        w.show();
        // The viewer is modal and the Enter below blocks until it closes, so its handling is armed
        // first: it must preselect "Caixa", print once and close.
        testmodal::WhenModal<TFormVisao>([](TFormVisao* v) {
            EXPECT_EQ(v->printerList()->currentText(), "Caixa");
            click(v, "SpeedButtonPrint");
            v->closeButton()->click();
        });
        QTest::keyClick(child<QLineEdit>(&w, "Edit1"), Qt::Key_Return);
        // A refused job is not queued and the message says so; a paused queue takes the job and
        // the message says it is waiting.
        EXPECT_EQ(answers.texts(), QStringList{c.told});
        EXPECT_EQ(jobs, c.jobs);
    }
}

TEST_F(FechaWindowTest, CompleteReportIsPreviewedAndUnaddableTitlesAreReported)
{
    // A 1e300 title on register 12 that the closing cannot sum.
    seed::AddTitle("02-000110", 12, 1e300);
    ScopedMessageAnswerer answers;
    TextOutputCapture text;
    report::ShowCapture shown;
    TFormFecha w;
    w.show();
    child<QRadioButton>(&w, "RadioButtonCompleto")->setChecked(true);
    click(&w, "SpeedButtonColor14");

    // The complete report names the title in a message before the preview.
    EXPECT_EQ(answers.texts(),
              QStringList({"Valores que não puderam ser somados no caixa 12:\r\nTítulo 02-000110: valor inválido"}));
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].choice, report::OutputChoice::Preview);
    const QStringList lines = seed::Squeezed(shown.shown[0].text);
    EXPECT_TRUE(lines.contains("Caixa...:0000012 Data..:01/03/26"));
    // 201,00 matches the closing without the bad title. The complete type writes no 40-column
    // text.
    EXPECT_TRUE(lines.contains("Total Geral 201,00"));
    EXPECT_TRUE(text.outputs.empty());
}

TEST_F(FechaWindowTest, PickerPutsThePickedRegisterOrZero)
{
    // Register 13's only exit is the newer one, so it heads the picker's list.
    seed::AddExit(12, 101, "4", "P1", "Cli: 7", 5, 1, 10, QDate(2026, 3, 1));
    seed::AddExit(13, 102, "5", "P1", "Cli: 7", 5, 1, 10, QDate(2026, 3, 2));
    TFormFecha w;
    w.show();
    auto* number = child<QLineEdit>(&w, "Edit1");

    // The newest register is listed first; Enter picks it.
    QTimer::singleShot(50, [] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* picker = qobject_cast<TFormVerCaixa*>(modal);
        EXPECT_TRUE(picker);
        if (picker)
            QTest::keyClick(picker->findChild<QTableView*>("DBGrid1"), Qt::Key_Return);
        else if (modal)
            modal->close();
    });
    // A leftover SelectedCode of 99; the field must show the pick, not this value.
    Session().SelectedCode = "99";
    w.SpeedButton1Click();
    EXPECT_EQ(number->text(), "13");

    // Closed without a pick: "0".
    QTimer::singleShot(50, [] {
        // Closing the picker without Enter leaves no pick, and the field is set to 0.
        if (QWidget* picker = QApplication::activeModalWidget())
            picker->close();
    });
    w.SpeedButton1Click();
    EXPECT_EQ(number->text(), "0");
}

}  // namespace
