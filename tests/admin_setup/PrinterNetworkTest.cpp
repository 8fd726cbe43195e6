/*
 * Tests the printer and server address settings: the helpers that read, check and write the
 * settings files, and the windows TFormSetupImp, TFormAjuImp and TFormSetupRede that use them.
 * Every file lives under testdb::RootFolder. BlockedPath puts a folder where a file should be, so
 * opening it for writing fails. The save helpers return a status and a message instead of
 * throwing, so the tests check both the file bytes and the session or status after each call. The
 * exact saved text in kSaved is compared against other messages, which shows that a refused or
 * failed write never claims success.
 */
#include "SetupFixture.h"

#include "admin/NetworkSetup.h"
#include "admin/PrinterSetup.h"
#include "admin/UnitAjuImp.h"
#include "admin/UnitSetupImp.h"
#include "admin/UnitSetuprede.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using setupfx::FileBytes;

namespace {

// The exact success text, with a CR LF between its two lines. The window tests compare the shown
// message against it.
const QString kSaved = "** IP do Servidor Gravado com sucesso...\r\n"
                       "** O sistema precisa ser reiniciado para reconhecer o novo IP";

// A folder standing where a settings file should be: writing the file fails.
QString BlockedPath(const QString& name)
{
    // mkpath makes the file's own path a folder, so any attempt to write a file there fails.
    const QString path = testdb::RootFolder() + "/blocked/" + name;
    QDir().mkpath(path);
    return path;
}

void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed fatal assertion leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(PrinterSetup, TypeShownAndWritten)
{
    struct Case {
        QString stored;
        int shown;
    };
    // The start-up's default type when the file is missing is "LPT1": ink-jet is shown.
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"LPT1", 1}, Case{"", 1}, Case{" 0", 1}})
        EXPECT_EQ(PrinterTypeIndex(c.stored), c.shown) << c.stored.toStdString();
    EXPECT_EQ(PrinterTypeForIndex(0), "0");
    EXPECT_EQ(PrinterTypeForIndex(1), "1");
}

TEST(PrinterSetup, WritesThreeLinesThenChangesTheSessionTogether)
{
    SalonSession s;
    s.PrinterPort = "LPT1";
    s.KitchenPrinterPort = "0";
    // Sets the pitch codes for type "0", so the check after saving can tell whether
    // SavePrinterSetup touches them.
    ApplyPrinterType(s, "0");
    const QString pitch = s.PrintNormalCode;
    const QString path = testdb::RootFolder() + "/printer-a/MORLESTSETUP.INI";

    // The arguments are port, type index and kitchen port. Each is written on its own line ending
    // in "\n", and the session's three values are updated from them.
    PrinterSetupSave r = SavePrinterSetup(s, "", 1, "", path);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(FileBytes(path), QByteArray("\n1\n\n")); // three lines, the first and third empty
    EXPECT_EQ(QStringList({s.PrinterPort, s.PrinterType, s.KitchenPrinterPort}), QStringList({"", "1", ""}));
    EXPECT_EQ(s.PrintNormalCode, pitch); // the pitch codes change at the next start

    r = SavePrinterSetup(s, "\\\\CAIXA\\HP ", 0, "EPSON_TM", path);
    ASSERT_TRUE(r.ok);
    // Neither the trailing space of the port nor the backslashes are trimmed or escaped.
    EXPECT_EQ(FileBytes(path), QByteArray("\\\\CAIXA\\HP \n0\nEPSON_TM\n")); // as typed
    SettingsFile f(path);
    ASSERT_TRUE(f.load());
    EXPECT_EQ(f.lines(), QStringList({"\\\\CAIXA\\HP ", "0", "EPSON_TM"}));

    // A file that cannot be written changes none of the three values.
    const QString blocked = BlockedPath("MORLESTSETUP.INI");
    r = SavePrinterSetup(s, "LPT9", 1, "LPT8", blocked);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(blocked));
    EXPECT_EQ(QStringList({s.PrinterPort, s.PrinterType, s.KitchenPrinterPort}),
              QStringList({"\\\\CAIXA\\HP ", "0", "EPSON_TM"}));
}

TEST(NetworkSetup, FieldStartsWithTheStoredAddressOrTheStub)
{
    const QString path = testdb::RootFolder() + "/net-a/SetupRede.Ini";
    // A missing file gives the "127.0.0." prefix.
    EXPECT_EQ(InitialServerAddress(path), "127.0.0."); // no file
    QDir().mkpath(testdb::RootFolder() + "/net-a");
    struct Case {
        QByteArray content;
        QString shown;
    };
    // Only the first line counts. When it is blank after trimming, the prefix is shown; otherwise
    // it is shown untrimmed, spaces included.
    for (const Case& c : {Case{"", "127.0.0."}, Case{"   \r\n192.168.0.9\r\n", "127.0.0."},
                          Case{" 192.168.0.9 \r\nignored\r\n", " 192.168.0.9 "}}) {
        WriteRaw(path, c.content);
        EXPECT_EQ(InitialServerAddress(path), c.shown) << c.content.toStdString();
    }
}

TEST(NetworkSetup, RefusesWhatTheNextStartCouldNotUseAndWritesTheRestTrimmed)
{
    const QString path = testdb::RootFolder() + "/net-b/SetupRede.Ini";
    QDir().mkpath(testdb::RootFolder() + "/net-b");
    WriteRaw(path, "192.168.0.1\n");

    // Each refused input leaves the file bytes as they were, and the message is never the saved
    // text. The refused inputs are the bare prefix, blank text, digits with no dots, three-part
    // addresses, host names and a leading letter.
    for (const QString& bad : QStringList{"127.0.0.", " 127.0.0. ", "", "   ", "1234567", " 10.0.1 ", "servidor.local",
                               "x192.168.0.1"}) {
        const ServerAddressSave r = SaveServerAddress(bad, path);
        EXPECT_EQ(r.status, ServerAddressSave::Status::Refused) << bad.toStdString();
        EXPECT_FALSE(r.restartRequired());
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_NE(r.message, kSaved);
        EXPECT_EQ(FileBytes(path), QByteArray("192.168.0.1\n")) << "nothing written for " << bad.toStdString();
    }

    // What is written is what the next start connects to.
    for (const QString& good : QStringList{"  10.0.0.20  ", "192.168.0.10", "10.1.2.3"}) {
        const ServerAddressSave r = SaveServerAddress(good, path);
        ASSERT_EQ(r.status, ServerAddressSave::Status::Saved) << good.toStdString();
        EXPECT_TRUE(r.restartRequired());
        EXPECT_EQ(r.message, kSaved);
        // Surrounding spaces are trimmed before writing, and ResolveServerAddress returns the same
        // trimmed text, so the file holds what start-up connects to.
        EXPECT_EQ(FileBytes(path), good.trimmed().toUtf8() + "\n");
        EXPECT_EQ(ResolveServerAddress(path), good.trimmed());
    }

    // A failed write is never reported as saved, and the program goes on.
    const ServerAddressSave failed = SaveServerAddress("192.168.0.30", BlockedPath("SetupRede.Ini"));
    // A write failure has its own status, Failed, apart from Refused, and neither asks for a
    // restart.
    EXPECT_EQ(failed.status, ServerAddressSave::Status::Failed);
    EXPECT_FALSE(failed.restartRequired());
    EXPECT_NE(failed.message, kSaved);
    EXPECT_TRUE(failed.message.contains("Não foi possível gravar"));
}

TEST(PrinterSetupWindow, ShowsTheSessionAndWritesOnConfirm)
{
    Session() = SalonSession();
    Session().PrinterPort = "LPT1";
    Session().KitchenPrinterPort = "LPT2";
    // With type "LPT1" the ink-jet radio button is checked, the same as index 1 in the helper
    // test.
    Session().PrinterType = "LPT1"; // the start-up value without a file
    QFile::remove(PrinterSetupFilePath());

    TFormSetupImp form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Configuração da Impressora");
    EXPECT_EQ(form.Edit1->text(), "LPT1");
    EXPECT_EQ(form.Edit2->text(), "LPT2");
    EXPECT_TRUE(form.RadioJato->isChecked());
    EXPECT_EQ(form.Edit1->toolTip().split('\n').size(), 5);

    form.Edit1->setFocus();
    form.Edit1->selectAll();
    QTest::keyClicks(form.Edit1, "Epson_LX");
    // Return in the port field moves focus to the confirm button.
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_TRUE(form.ButtonConfirmar->hasFocus());
    form.Edit2->clear();
    QTest::mouseClick(form.RadioMatricial, Qt::LeftButton);
    QTest::mouseClick(form.ButtonConfirmar, Qt::LeftButton);

    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The cleared kitchen field becomes an empty third line, and the matrix printer choice writes
    // type "0".
    EXPECT_EQ(FileBytes(PrinterSetupFilePath()), QByteArray("Epson_LX\n0\n\n"));
    EXPECT_EQ(QStringList({Session().PrinterPort, Session().PrinterType, Session().KitchenPrinterPort}),
              QStringList({"Epson_LX", "0", ""}));
}

TEST(PrinterSetupWindow, HelpShowsTheSessionCaptionOrKeepsItsOwnWithoutPicture)
{
    Session() = SalonSession();
    Session().PrinterHelpCaption = "Ajuda da impressora";
    {
        TFormAjuImp help;
        // The label takes its text from the session caption while the picture path is unset.
        EXPECT_EQ(help.Label1->text(), "Ajuda da impressora");
        EXPECT_TRUE(help.Memo1->toPlainText().startsWith("CONFIGURAÇÃO DA IMPRESSORA(S)"));
        QTest::mouseClick(help.ButtonRetornar, Qt::LeftButton);
        EXPECT_EQ(help.result(), QDialog::Accepted);
    }
    // A picture that cannot be loaded is reported and the header keeps its design text.
    Session().PrinterHelpPicture = testdb::RootFolder() + "/varar/bares.jpg";
    ScopedMessageAnswerer answers;
    TFormAjuImp help;
    // The warning is raised while the window is being built, so the answerer must exist before it.
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].kind, MessageCall::Kind::PlatformWarning);
    EXPECT_EQ(help.Label1->text(), TFormAjuImp::designCaption());
}

TEST(NetworkSetupWindow, UntouchedStubIsRefusedATypedAddressIsWrittenAndAsksToEnd)
{
    QFile::remove(NetworkSetupFilePath());
    TFormSetupRede form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "..::  Setup da Rede::..");
    // With no file, the field opens on the prefix, and confirming it unchanged is refused with one
    // style "1" message and no file written.
    EXPECT_EQ(form.Edit1->text(), "127.0.0.");
    {
        ScopedMessageAnswerer answers({"S"});
        QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_EQ(answers.calls()[0].style, "1");
        EXPECT_NE(answers.calls()[0].text, kSaved);
    }
    EXPECT_FALSE(form.restartRequired());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(QFile::exists(NetworkSetupFilePath()));

    form.Edit1->setFocus();
    QTest::keyClicks(form.Edit1, "25 ");
    form.Edit1->setText(" " + form.Edit1->text());
    ScopedMessageAnswerer answers({"S"});
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].title, "ATENÇÃO");
    EXPECT_EQ(answers.calls()[0].mode, "1");
    EXPECT_EQ(answers.calls()[0].text, kSaved);
    EXPECT_TRUE(form.restartRequired());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(FileBytes(NetworkSetupFilePath()), QByteArray("127.0.0.25\n"));
}

// An address with the server's port after it ("/3051") is longer than a dotted address: the
// field takes it whole and "Confirme " writes it for the start-up, which connects through that
// port. A host name, which the start-up would drop, is refused and nothing is written.
TEST(NetworkSetupWindow, WritesAnAddressWithItsPortAndRefusesAHostName)
{
    QFile::remove(NetworkSetupFilePath());
    TFormSetupRede form;
    form.show();
    // Replaces the field's text, confirms, and returns the text of the one message shown, or an
    // empty string when the count is not exactly one.
    const auto confirm = [&](const QString& typed) {
        form.Edit1->setFocus();
        form.Edit1->clear();
        QTest::keyClicks(form.Edit1, typed);
        EXPECT_EQ(form.Edit1->text(), typed);
        ScopedMessageAnswerer answers({"S"});
        QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
        return answers.calls().size() == 1 ? answers.calls()[0].text : QString();
    };

    const QString refused = confirm("servidor.local");
    // The refusal message quotes the rejected text.
    EXPECT_TRUE(refused.contains("servidor.local")) << refused.toStdString();
    EXPECT_FALSE(form.restartRequired());
    EXPECT_FALSE(QFile::exists(NetworkSetupFilePath()));

    EXPECT_EQ(confirm("192.168.100.200/3051"), kSaved);
    EXPECT_TRUE(form.restartRequired());
    EXPECT_EQ(FileBytes(NetworkSetupFilePath()), QByteArray("192.168.100.200/3051\n"));
    // The stored address, port included, is joined to the database alias with ":". The local file
    // argument does not appear in the result.
    EXPECT_EQ(BuildDatabaseName(ResolveServerAddress(NetworkSetupFilePath()), "MORLESTSALAOF26", "local.fdb"),
              "192.168.100.200/3051:MORLESTSALAOF26");
    // The file is removed so later tests start with no network settings file.
    QFile::remove(NetworkSetupFilePath());
}
