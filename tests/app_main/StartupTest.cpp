/*
 * Tests the startup helpers: reading and creating the settings files a start uses, the colour
 * scheme and pictures taken from the company row, the choice of what follows a login, the status
 * bar text and the keyboard lock indicators. Every StartupFilesTest deletes the five settings
 * files before and after it runs, so each case begins as a first start. The CompanyLook tests
 * change the shared EMPRESA row and either rewrite it at the end or roll the change back.
 */
#include "app/KeyboardState.h"
#include "app/MainStartup.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Deletes each settings file a start reads or writes, so that a file left by one test is never
// found by ReadStartupFiles in the next. A path that does not exist is simply skipped.
void removeStartupFiles()
{
    for (const QString& p : {CentralPictureSettingsPath(), MessageSettingsPath(), PortSettingsPath(),
                             PrinterSettingsPath(), CalculatorSettingsPath()})
        QFile::remove(p);
}

struct StartupFilesTest : ::testing::Test {
    void SetUp() override { removeStartupFiles(); }
    void TearDown() override { removeStartupFiles(); }
    // One session per test, filled in by ReadStartupFiles. PrinterFileAndPitchCodes reuses it
    // across its loop cases, so each case overwrites the printer fields of the one before.
    SalonSession s;
};
}

TEST_F(StartupFilesTest, PortFileWrittenWithDefaultsOnceAndReadAfter)
{
    // The port file is missing at the first start, so it is created with six default lines and
    // portFileCreated reports that.
    const StartupFiles first = ReadStartupFiles(s);
    EXPECT_TRUE(first.portFileCreated);
    EXPECT_EQ(SettingsFile::readLines(PortSettingsPath()), QStringList({"COM1", "2400", "0", "7", "1", "N"}));

    // A changed file is read, not rewritten, at the next start.
    ASSERT_TRUE(SettingsFile::writeLines(PortSettingsPath(), {"COM2", "9600", "0", "8", "1", "S"}));
    const StartupFiles second = ReadStartupFiles(s);
    EXPECT_FALSE(second.portFileCreated);
    EXPECT_EQ(second.portLines, QStringList({"COM2", "9600", "0", "8", "1", "S"}));
    EXPECT_EQ(SettingsFile::readLines(PortSettingsPath()), QStringList({"COM2", "9600", "0", "8", "1", "S"}));
}

TEST_F(StartupFilesTest, ShortFilesGiveTheDefaultsOfTheirMissingLines)
{
    // Each missing line takes its default in the result, while the short files themselves are left
    // unchanged.
    ASSERT_TRUE(SettingsFile::writeLines(PortSettingsPath(), {"COM3"}));
    ASSERT_TRUE(SettingsFile::writeLines(PrinterSettingsPath(), {"\\\\CAIXA\\EPSON"}));
    ASSERT_TRUE(SettingsFile::writeLines(MessageSettingsPath(), {}));
    const StartupFiles r = ReadStartupFiles(s);
    EXPECT_EQ(r.portLines, QStringList({"COM3", "2400", "0", "7", "1", "N"}));
    EXPECT_EQ(SettingsFile::readLines(PortSettingsPath()), QStringList({"COM3"})); // left as it was
    EXPECT_TRUE(r.printerSetupFound);
    EXPECT_EQ(s.PrinterPort, "\\\\CAIXA\\EPSON");
    EXPECT_EQ(s.PrinterType, "LPT1");
    EXPECT_EQ(s.KitchenPrinterPort, "0");
    // With no type line the type stays "LPT1", so the normal pitch code is control character 18
    // rather than an escape sequence.
    EXPECT_EQ(s.PrintNormalCode, QString(QChar(18)));
    EXPECT_EQ(r.message, "");
}

TEST_F(StartupFilesTest, PrinterFileAndPitchCodes)
{
    // No printer file: the presets, and "LPT1" counts as dot-matrix.
    ReadStartupFiles(s);
    // This second call still reports no printer file, which shows that a start never creates one.
    EXPECT_FALSE(ReadStartupFiles(s).printerSetupFound);
    EXPECT_EQ(s.PrinterPort, "LPT1");
    EXPECT_EQ(s.PrinterType, "LPT1");
    EXPECT_EQ(s.KitchenPrinterPort, "0");
    EXPECT_EQ(s.PrintNormalCode, QString(QChar(18)));
    EXPECT_EQ(s.PrintCondensedCode, QString(QChar(15)));

    struct Case {
        QString type, normal, condensed;
    };
    const QString esc(QChar(27));
    // Only the exact type "1" selects the escape-sequence codes. "0" and " 1" (with its leading
    // space) keep characters 18 and 15, so the type is compared without trimming.
    for (const Case& c : {Case{"1", esc + "(s10h", esc + "(s20h"}, Case{"0", QString(QChar(18)), QString(QChar(15))},
                          Case{" 1", QString(QChar(18)), QString(QChar(15))}}) {
        ASSERT_TRUE(SettingsFile::writeLines(PrinterSettingsPath(), {"EPSON", c.type, "COZINHA"}));
        // Only the first line of the message file becomes the message.
        ASSERT_TRUE(SettingsFile::writeLines(MessageSettingsPath(), {"Bom dia", "ignorada"}));
        const StartupFiles r = ReadStartupFiles(s);
        EXPECT_EQ(s.PrinterPort, "EPSON");
        EXPECT_EQ(s.PrinterType, c.type);
        EXPECT_EQ(s.KitchenPrinterPort, "COZINHA");
        EXPECT_EQ(s.PrintNormalCode, c.normal) << c.type.toStdString();
        EXPECT_EQ(s.PrintCondensedCode, c.condensed) << c.type.toStdString();
        EXPECT_EQ(r.message, "Bom dia");
        EXPECT_EQ(s.StartupMessage, "Bom dia");
    }
}

TEST_F(StartupFilesTest, CentralPictureFile)
{
    // Empty because SetUp removed the picture settings file.
    EXPECT_EQ(CentralPicturePath(), "");
    // The accented path checks that the file keeps non-ASCII text intact.
    ASSERT_TRUE(SaveCentralPicturePath("/fotos/salão.png"));
    EXPECT_EQ(CentralPicturePath(), "/fotos/salão.png");
    EXPECT_EQ(SettingsFile::readLines(CentralPictureSettingsPath()), QStringList({"/fotos/salão.png"}));
}

TEST_F(StartupFilesTest, CalculatorFromSettingsOrFirstFound)
{
    QStringList asked;
    // Builds a lookup that records each name it is asked for. It finds only the names in present,
    // answering "/usr/bin/" plus the name.
    auto only = [&](QSet<QString> present) {
        return [&asked, present](const QString& name) {
            asked << name;
            return present.contains(name) ? "/usr/bin/" + name : QString();
        };
    };
    // speedcrunch is asked first, so it wins even though the others are present.
    EXPECT_EQ(CalculatorCommand(only({"xcalc", "galculator", "speedcrunch"})), "/usr/bin/speedcrunch");
    asked.clear();
    EXPECT_EQ(CalculatorCommand(only({"xcalc", "galculator"})), "/usr/bin/galculator");
    // The search stops at the first name found, so xcalc, present here, is never asked for.
    EXPECT_EQ(asked, QStringList({"speedcrunch", "gnome-calculator", "kcalc", "galculator"}));
    EXPECT_EQ(CalculatorCommand(only({})), "");
    // A calculator settings file overrides the search. Its line is trimmed and then used as the
    // command with its arguments.
    ASSERT_TRUE(SettingsFile::writeLines(CalculatorSettingsPath(), {"  qalculate-gtk --new-window "}));
    EXPECT_EQ(CalculatorCommand(only({"xcalc"})), "qalculate-gtk --new-window");
}

TEST(CompanyLook, SchemeAndPicturesFromTheCompanyRow)
{
    struct Case {
        int scl1, scl2, scl3;
        QString top, form, card, b1, b2, b3, picture, login;
    };
    // One row for each SCL1 value 0, 1 and 2. The last row also sets SCL2 to 5 and SCL3 to 3.
    const std::vector<Case> cases = {
        {0, 0, 0, "$005E3CD2", "$00948FDB", "$00C8CBF8", "$006A6AB5", "$00000075", "clMaroon",
         ":/pictures/ImageMulher.png", ":/pictures/LogonMulher.png"},
        {1, 1, 1, "$00271811", "$006B513D", "$00FCFAF8", "$003E261C", "$00784A36", "$009E6247",
         ":/pictures/ImageHomem.png", ":/pictures/LogonHomem.png"},
        {2, 5, 3, "clGray", "clSilver", "$00FCFAF8", "clGray", "clBlack", "clSilver", ":/pictures/ImageGeral.png",
         ":/pictures/LogoGeral.png"},
    };
    for (const Case& c : cases) {
        ExecSql("UPDATE EMPRESA SET SCL1 = ?, SCL2 = ?, SCL3 = ?", {c.scl1, c.scl2, c.scl3});
        SalonSession s;
        ASSERT_TRUE(ApplyCompanyLook(s));
        SCOPED_TRACE(c.scl1);
        EXPECT_EQ(s.CorFormTop, c.top);
        EXPECT_EQ(s.CorForm, c.form);
        EXPECT_EQ(s.CorCard, c.card);
        EXPECT_EQ(s.CorBotao1, c.b1);
        EXPECT_EQ(s.CorBotao2, c.b2);
        EXPECT_EQ(s.CorBotao3, c.b3);
        EXPECT_EQ(s.CorBotaoFont, "clWindow");
        EXPECT_EQ(s.ImageUso, c.picture);
        EXPECT_EQ(LoginPictureResource(s.LoginPicture), c.login);
    }
    // Leaves the shared company row at fixed values for the tests that run after this one.
    ExecSql("UPDATE EMPRESA SET SCL1 = 0, SCL2 = 0, SCL3 = 2");
}

TEST(CompanyLook, NoCompanyRowIsToldApart)
{
    Transaction t; // the row comes back with the rollback
    ExecSql("DELETE FROM EMPRESA");
    SalonSession s;
    // Without a company row the call reports false and leaves the session's colours empty.
    EXPECT_FALSE(ApplyCompanyLook(s));
    EXPECT_EQ(s.CorFormTop, "");
    t.rollback();
}

TEST(AfterLoginDecision, NobodyEndsCounterUsersGetOnlyTheCounterSale)
{
    struct Case {
        QString name, master;
        AfterLogin expected;
    };
    // Blank or all-space names end the program. Only an upper-case "G" or "C" master gives the
    // counter sale alone; "g" and "" open the main window.
    for (const Case& c : {Case{"", "S", AfterLogin::End}, Case{"   ", "S", AfterLogin::End},
                          Case{"MARIA", "S", AfterLogin::MainWindow}, Case{"JOSE", "N", AfterLogin::MainWindow},
                          Case{"ANA", "G", AfterLogin::CounterSaleOnly}, Case{"ANA", "C", AfterLogin::CounterSaleOnly},
                          Case{"ANA", "g", AfterLogin::MainWindow}, Case{"ANA", "", AfterLogin::MainWindow}}) {
        EXPECT_EQ(DecideAfterLogin(c.name, c.master), c.expected) << c.name.toStdString() << c.master.toStdString();
    }
    // Only the main window shows the backup reminder.
    EXPECT_TRUE(ShowsBackupReminder(AfterLogin::MainWindow));
    EXPECT_FALSE(ShowsBackupReminder(AfterLogin::CounterSaleOnly));
    EXPECT_FALSE(ShowsBackupReminder(AfterLogin::End));
}

TEST(StatusBar, CompanyAndOperatorBetweenBars)
{
    EXPECT_EQ(StatusBarText("VARAR BELA", "MARIA"), "|   VARAR BELA   |   Operador: MARIA   |  |");
}

TEST(KeyboardPanel, LocksReadOffTheKeys)
{
    KeyboardState k;
    // Before any key is seen, NUM and INS are reported as on.
    EXPECT_EQ(k.indicators(), "NUM INS");
    k.observe(Qt::Key_A, Qt::NoModifier, "A"); // upper case without shift: CAPS is on
    k.observe(Qt::Key_Insert, Qt::NoModifier, "");
    k.observe(Qt::Key_ScrollLock, Qt::NoModifier, "");
    k.observe(Qt::Key_Home, Qt::KeypadModifier, ""); // keypad 7 without NUM
    // Caps Lock, Scroll Lock, Insert toggled to overwrite, and NUM cleared by the keypad Home key.
    EXPECT_EQ(k.indicators(), "CAPS SCRL OVR");
    k.observe(Qt::Key_A, Qt::ShiftModifier, "A");
    k.observe(Qt::Key_7, Qt::KeypadModifier, "7");
    k.observe(Qt::Key_Insert, Qt::ShiftModifier, ""); // paste, not a mode change
    // Shift with "A" clears CAPS, and keypad "7" sets NUM again. Shift+Insert leaves the overwrite
    // mode unchanged.
    EXPECT_EQ(k.indicators(), "NUM SCRL OVR");
}
