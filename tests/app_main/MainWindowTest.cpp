/*
 * Drives TFormPrincipal through MainWindowRig from login to close: what Startup returns for a
 * manager, a counter user, nobody logged in and a missing company row; the status bar and client
 * file after signing in again; the central picture kept in its settings file; and the F2 and F3
 * keys with the calculator, the counter sale's key handler and the calendar. Each test starts with
 * a default session and without the picture and calculator settings files, and ends with the
 * window destroyed and those files removed again.
 */
#include "MainWindowSupport.h"
#include "clients/UnitCliente.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/ui/AppKeyHandler.h"
#include "core/ui/UnitCalender.h"
#include "core/ui/uMensagem.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct MainWindowTest : ::testing::Test {
    void SetUp() override
    {
        ResetSession();
        QFile::remove(CentralPictureSettingsPath());
        QFile::remove(CalculatorSettingsPath());
    }
    void TearDown() override
    {
        rig.window.reset();
        QFile::remove(CentralPictureSettingsPath());
        QFile::remove(CalculatorSettingsPath());
    }
    MainWindowRig rig;
    FakeWindows fakes;
};

QString writePicture(const QString& name, QColor colour)
{
    // A 40 × 30 solid picture; that size is what later tells the shown picture apart from an empty
    // area.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = testdb::RootFolder() + "/" + name;
    EXPECT_TRUE(img.save(path));
    return path;
}

int openCalendars()
{
    int n = 0;
    // Counts visible top-level calendar windows; a hidden one does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormCalender*>(w) && w->isVisible())
            ++n;
    return n;
}
}

TEST_F(MainWindowTest, ManagerGetsTheMaximisedWindowAndTheReminderOnClose)
{
    ExecSql("UPDATE EMPRESA SET SCL1 = 2, SCL2 = 5");
    rig.loginAnswer = {"MARIA", "S"};
    Session().CompanyName = "VARAR BELA"; // the login window loads it
    TFormPrincipal& w = rig.make();
    ScopedMessageAnswerer messages;
    // Startup runs the login hook once and loads the session values checked below from the login
    // answer and the database.
    EXPECT_EQ(w.Startup(), AfterLogin::MainWindow);
    EXPECT_EQ(rig.loginCalls, 1);
    EXPECT_EQ(Session().CurrentUserName, "MARIA");
    EXPECT_EQ(Session().CorFormTop, "clGray");
    EXPECT_EQ(Session().ImageUso, ":/pictures/ImageGeral.png");
    EXPECT_EQ(Session().PrintNormalCode, QString(QChar(18)));
    EXPECT_TRUE(QFile::exists(PortSettingsPath()));
    EXPECT_EQ(AppKeyHandlers::Current(), w.keyHandlerTicket());
    EXPECT_EQ(w.windowTitle(), "Velkia Salão de Beleza 26");

    w.ShowMain();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.statusText()->text(), "|   VARAR BELA   |   Operador: MARIA   |  |");
    EXPECT_EQ(w.keyboardPanel()->width(), 124);
    EXPECT_TRUE(messages.calls().isEmpty());

    // BtnSairCadastros is a Leave launcher: it hides the window and shows the backup reminder
    // once, in mode "1".
    w.RunLauncher("BtnSairCadastros");
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(messages.calls().size(), 1);
    EXPECT_EQ(messages.calls()[0].text,
              "Faça backup do sistema regularmente\r\nUtilize o aplicativo instalado junto com o programa");
    EXPECT_EQ(messages.calls()[0].mode, "1");
    // Puts back the company values changed at the start of the test.
    ExecSql("UPDATE EMPRESA SET SCL1 = 0, SCL2 = 0");
}

// Whoever signs in again is the operator from then on: the status bar names them and the
// next client confirmed records them, whichever way the rights went.
TEST_F(MainWindowTest, ReloginAsAnotherUserNamesThemInTheStatusBarAndTheClientFile)
{
    testdb::ClearTables({"CLIENTES"});
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR CLIENTES, 3, 'BEATRIZ LIMA')");
    rig.loginAnswer = {"ANA", "S"};
    Session().CompanyName = "VARAR BELA";
    TFormPrincipal& w = rig.make();
    ScopedMessageAnswerer messages;
    ASSERT_EQ(w.Startup(), AfterLogin::MainWindow);
    w.ShowMain();
    EXPECT_EQ(w.statusText()->text(), "|   VARAR BELA   |   Operador: ANA   |  |");

    const struct {
        const char* name;
        const char* master;
    } logins[] = {{"CLARA", "N"}, {"ANA", "S"}};
    for (const auto& who : logins) {
        rig.loginAnswer = {who.name, who.master};
        w.RunLauncher("ActRelogin");
        EXPECT_EQ(Session().CurrentUserMaster, who.master);
        EXPECT_EQ(w.statusText()->text(), QString("|   VARAR BELA   |   Operador: %1   |  |").arg(who.name));

        // A new client window each round; confirming it writes the current operator into client
        // 3's OPERADOR column.
        TFormCliente clients;
        wintest::showActive(&clients);
        clients.SpeedButtonColor14Click();
        EXPECT_EQ(ScalarSql("SELECT OPERADOR FROM CLIENTES WHERE CODIGO = 3").toString(), who.name);
    }
    // The employee's sign-in was refused the manager's operations, as before.
    EXPECT_EQ(messages.texts(), QStringList({kAccessRefusedText}));
    w.close();
    testdb::ClearTables({"CLIENTES"});
}

TEST_F(MainWindowTest, NobodyLoggedInEndsWithoutShowing)
{
    // A blank name, and "Sair" (or the attempts used up) in the login window.
    for (const LoginAnswer& who : {LoginAnswer{"  ", "S", false}, LoginAnswer{"MARIA", "S", true}}) {
        rig.loginAnswer = who;
        TFormPrincipal& w = rig.make();
        ScopedMessageAnswerer messages;
        EXPECT_EQ(w.Startup(), AfterLogin::End);
        EXPECT_EQ(Session().CurrentUserName.trimmed(), "");
        w.ShowMain();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(messages.calls().isEmpty()); // no reminder
    }
}

TEST_F(MainWindowTest, CounterUserGetsOnlyTheCounterSale)
{
    for (const QString master : {"C", "G"}) {
        fakes.opened.clear();
        // Each round registers TFormBalcao again, so the opener recording into the cleared list is
        // in place for this window.
        fakes.add("TFormBalcao");
        rig.loginAnswer = {"ANA", master};
        TFormPrincipal& w = rig.make();
        ScopedMessageAnswerer messages;
        ASSERT_EQ(w.Startup(), AfterLogin::CounterSaleOnly);
        w.ShowMain();
        // The window hides only after further events are processed, so the check polls until it is
        // no longer visible.
        QTRY_VERIFY(!w.isVisible());
        EXPECT_EQ(fakes.opened, QStringList({"TFormBalcao"}));
        EXPECT_TRUE(messages.calls().isEmpty()); // the program ends without the reminder
    }
}

TEST_F(MainWindowTest, MissingCompanyRowEndsWithAClearMessage)
{
    rig.loginAnswer = {"MARIA", "S"};
    TFormPrincipal& w = rig.make();
    // The company row is deleted inside a transaction that is rolled back after Startup, so the
    // row is back for other tests, as the count confirms.
    Transaction t;
    ExecSql("DELETE FROM EMPRESA");
    ScopedMessageAnswerer messages;
    EXPECT_EQ(w.Startup(), AfterLogin::End);
    t.rollback();
    // Startup ends before the login window is asked for when the company row is missing.
    EXPECT_EQ(rig.loginCalls, 0);
    ASSERT_EQ(messages.calls().size(), 1);
    EXPECT_TRUE(messages.calls()[0].text.contains("EMPRESA"));
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
}

TEST_F(MainWindowTest, CentralPictureChosenShownAndKeptForTheNextStart)
{
    rig.loginAnswer = {"MARIA", "S"};
    const QString path = writePicture("centro.png", Qt::red);
    {
        TFormPrincipal& w = rig.make();
        ScopedMessageAnswerer messages;
        w.Startup();
        EXPECT_TRUE(w.centralPicture()->picture().isNull());

        rig.pictureAnswer = ""; // cancelled
        w.RunLauncher("BtnImagemCentral");
        // A cancelled choice, an empty string, writes no settings file.
        EXPECT_FALSE(QFile::exists(CentralPictureSettingsPath()));

        rig.pictureAnswer = testdb::RootFolder() + "/nao-existe.png";
        w.RunLauncher("BtnImagemCentral");
        // A path that does not exist gives one message and still writes no settings file.
        EXPECT_EQ(messages.calls().size(), 1);
        EXPECT_FALSE(QFile::exists(CentralPictureSettingsPath()));

        rig.pictureAnswer = path;
        w.RunLauncher("BtnImagemCentral");
        EXPECT_EQ(w.centralPicture()->picture().size(), QSize(40, 30));
        EXPECT_EQ(SettingsFile::readLines(CentralPictureSettingsPath()), QStringList({path}));
    }
    // The first window is destroyed here; the new one finds the picture through the settings file
    // written above.
    TFormPrincipal& again = rig.make();
    ScopedMessageAnswerer messages;
    again.Startup();
    EXPECT_EQ(again.centralPicture()->picture().size(), QSize(40, 30));

    // A picture that went missing leaves the area empty and the start goes on.
    QFile::remove(path);
    TFormPrincipal& third = rig.make();
    // Startup still reaches the main window although the saved picture file is gone.
    EXPECT_EQ(third.Startup(), AfterLogin::MainWindow);
    EXPECT_TRUE(third.centralPicture()->picture().isNull());
}

TEST_F(MainWindowTest, F2StartsTheCalculatorOfTheSettings)
{
    rig.loginAnswer = {"MARIA", "S"};
    TFormPrincipal& w = rig.make();
    ScopedMessageAnswerer messages;
    w.Startup();
    w.ShowMain();
    // Written after Startup and ShowMain, so F2 reads the command when the key is pressed, not at
    // start.
    ASSERT_TRUE(SettingsFile::writeLines(CalculatorSettingsPath(), {"galculator --x"}));
    QTest::keyClick(w.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(rig.calculatorCommands, QStringList({"galculator --x"}));
    EXPECT_EQ(rig.calendarCalls, 0);
}

TEST_F(MainWindowTest, CounterSaleLaunchersPutTheMainKeysBack)
{
    rig.loginAnswer = {"MARIA", "S"};
    TFormPrincipal& w = rig.make();
    ScopedMessageAnswerer messages;
    w.Startup();
    w.ShowMain();
    // A counter sale that installs its own handler and leaves it behind, and one that
    // restores it properly: F3 works in the main window again after either.
    int counterKeys = 0;
    // The opener installs its own key handler and presses F3 while the counter sale is open; the
    // main window must be the current handler again once RunLauncher returns.
    fakes.add("TFormBalcao", [&] {
        AppKeyHandlers::Install([&](const QKeyEvent&) { ++counterKeys; });
        QTest::keyClick(w.windowHandle(), Qt::Key_F3);
    });
    for (const QString launcher : {"BtnServicosVendas", "ActBalcao", "ActBalcao2"}) {
        w.RefreshLaunchers();
        w.RunLauncher(launcher);
        EXPECT_EQ(AppKeyHandlers::Current(), w.keyHandlerTicket()) << launcher.toStdString();
    }
    // Each of the three launchers reached the counter sale's handler exactly once.
    EXPECT_EQ(counterKeys, 3);
    EXPECT_EQ(rig.calendarCalls, 0); // F3 did nothing while the counter sale was open
    QTest::keyClick(w.windowHandle(), Qt::Key_F3);
    EXPECT_EQ(rig.calendarCalls, 1);
}

TEST_F(MainWindowTest, F3OpensOneCalendarOnly)
{
    rig.loginAnswer = {"MARIA", "S"};
    TFormPrincipal& w = rig.make(/*realCalendar=*/true);
    ScopedMessageAnswerer messages;
    w.Startup();
    w.ShowMain();
    int seen = -1;
    QString title;
    // Runs once the calendar's modal loop has started, since the F3 press below does not return
    // until the calendar closes.
    QTimer::singleShot(0, [&] {
        auto* cal = qobject_cast<TFormCalender*>(QApplication::activeModalWidget());
        ASSERT_TRUE(cal);
        title = cal->windowTitle();
        EXPECT_EQ(Session().CalendarOpen, "S");
        // F3 again, in the calendar and in the main window.
        QTest::keyClick(cal->windowHandle(), Qt::Key_F3);
        QTest::keyClick(w.windowHandle(), Qt::Key_F3);
        // Two more F3 presses, in the calendar and in the main window, must still leave a single
        // calendar.
        seen = openCalendars();
        // Escape closes the calendar, which ends the modal loop and lets the first F3 press
        // return.
        QTest::keyClick(cal->windowHandle(), Qt::Key_Escape);
    });
    QTest::keyClick(w.windowHandle(), Qt::Key_F3);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(title, "Calendario Morlest");
    EXPECT_EQ(openCalendars(), 0);
    // The open flag goes from "S" back to empty once the calendar has closed.
    EXPECT_EQ(Session().CalendarOpen, "");
}
