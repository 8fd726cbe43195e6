/*
 * Drives the login, first-access help and restricted-operation windows through simulated keys and
 * clicks, and checks what they write to the shared session and which messages they raise. The
 * three users are inserted once for the whole suite, so a test that changes a user's CHAVE puts it
 * back before it ends. The session and the EMPRESA row are reset before each test.
 * ScopedMessageAnswerer records every message a window shows, so a test can compare their texts
 * and count them. The access-check test answers a modal window from a zero-delay timer, or
 * replaces the window with a stub answerer.
 */
#include "admin/UnSenha.h"
#include "admin/UnitAjuAcesso.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/PasswordHash.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/uMensagem.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The message every window shows for a name or password that does not match.
const QString kWrong = "Usuário ou Senha -> Está Incorreta";

void addUser(const QString& name, const QString& password, const QString& master, int chave)
{
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (?, ?, ?, ?, ?)",
            {NextGeneratorId("MORLEST"), name, HashPassword(password), master, chave});
}

void type(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

class LoginWindows : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one. The users are shared, and
    // every test relies on ana 9, LIA 8 and CHEFE as manager with CHAVE 0.
    static void SetUpTestSuite()
    {
        testdb::ClearTables({"MORLEST"});
        addUser("ana", "abc1", "N", 9);
        addUser("LIA", "8", "N", 8);
        addUser("CHEFE", "9", "S", 0);
    }
    void SetUp() override
    {
        // The session is a shared object that outlives each window, so a fresh SalonSession keeps
        // counters and rights from leaking between tests.
        Session() = SalonSession();
        ExecSql("UPDATE EMPRESA SET SCL3 = 3, EMPRESA = 'VARAR BELA'");
    }
};

TEST_F(LoginWindows, LoginIgnoresCaseAndRecordsTheUser)
{
    ScopedMessageAnswerer answers;
    TFormProtecao form;
    form.show();
    EXPECT_EQ(form.pictureResource(), LoginPictureResource(2)); // SCL3 = 3 keeps the general picture
    // The spaces around the name and password check that blanks are ignored at the window level
    // too.
    type(form.EditNome, " Ana");
    type(form.EditSenha, "abc1 ");
    EXPECT_EQ(form.EditNome->text(), " ANA"); // forced to upper case
    QTest::keyClick(form.EditSenha, Qt::Key_Return); // Enter in the password presses "Confirme"
    EXPECT_TRUE(answers.calls().isEmpty());
    // The recorded name is the stored one ("ana"), not the upper-cased text typed into the field.
    EXPECT_EQ(form.result().LoggedUserName, "ana");
    EXPECT_EQ(form.result().LoggedUserMaster, "N");
    EXPECT_EQ(form.result().rights, 9);
    EXPECT_EQ(Session().CurrentUserRights, 9);
    EXPECT_EQ(Session().RightsMask, 9);
    EXPECT_EQ(Session().CompanyName, "VARAR BELA");
    EXPECT_EQ(form.QDialog::result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());

    // Only SCL3 changes, so the next window picks a different picture from the same EMPRESA row.
    ExecSql("UPDATE EMPRESA SET SCL3 = 1");
    TFormProtecao man;
    EXPECT_EQ(man.pictureResource(), ":/pictures/LogonHomem.png");
    EXPECT_FALSE(man.Image1->pixmap().isNull());
}

TEST_F(LoginWindows, TheFourthFailureEndsTheProgramAndSairLeaves)
{
    ScopedMessageAnswerer answers;
    Session().LoginAttemptCount = 2; // failures elsewhere do not count against this login
    TFormProtecao form;
    form.show();
    type(form.EditNome, "ANA");
    type(form.EditSenha, "WRONG");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // SpeedButtonColor2 is the confirm button here. Each of the first three failures leaves
        // the window open.
        QTest::mouseClick(form.SpeedButtonColor2, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << attempt;
    }
    EXPECT_EQ(answers.texts(), QStringList({kWrong, kWrong, kWrong}));
    QTest::mouseClick(form.SpeedButtonColor2, Qt::LeftButton);
    // The fourth failure still shows the wrong-password message, and then the exhausted message,
    // before the window closes.
    EXPECT_EQ(answers.texts(), QStringList({kWrong, kWrong, kWrong, kWrong, "Número de tentativas esgotadas."}));
    EXPECT_TRUE(form.result().attemptsExhausted);
    EXPECT_TRUE(form.result().LoggedUserName.isEmpty());
    EXPECT_FALSE(form.isVisible());

    TFormProtecao again; // a new login window counts from zero
    again.show();
    // SpeedButtonColor1 is the leave button. It sets quit and nothing else.
    QTest::mouseClick(again.SpeedButtonColor1, Qt::LeftButton);
    EXPECT_TRUE(again.result().quit);
    EXPECT_FALSE(again.result().attemptsExhausted);
    EXPECT_TRUE(again.result().LoggedUserName.isEmpty());
    EXPECT_FALSE(again.isVisible());
}

TEST_F(LoginWindows, FirstAccessHelpShowsTheSettings)
{
    {
        // With no settings file, the help shows the default first-access name and password.
        TFormAjuAcesso help;
        EXPECT_EQ(help.windowTitle(), "Ajuda ao Primeiro acesso.");
        EXPECT_EQ(help.LabelNome->text(), "Nome  MORLEST");
        EXPECT_EQ(help.LabelSenha->text(), "Senha 5807");
    }
    // Written before the second window is built, because the labels are filled at construction.
    // Removed at the end so later tests see the defaults again.
    ASSERT_TRUE(SettingsFile::writeLines(FirstAccessSettingsPath(), {"GERENTE", "4321"}));
    TFormAjuAcesso help;
    EXPECT_EQ(help.LabelNome->text(), "Nome  GERENTE");
    EXPECT_EQ(help.LabelSenha->text(), "Senha 4321");
    QFile::remove(FirstAccessSettingsPath());
}

TEST_F(LoginWindows, RestrictedOperationWindowAnswersWhoSignedIn)
{
    ScopedMessageAnswerer answers;
    TFormAcessos form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Operação Restrita");
    type(form.EditNome, "lia");
    // LIA's password is 8, so "9" fails. The failure raises the session's attempt counter even
    // though this window sets no limit.
    type(form.EditSenha, "9");
    QTest::keyClick(form.EditSenha, Qt::Key_Return);
    EXPECT_EQ(answers.texts(), QStringList({kWrong}));
    EXPECT_TRUE(form.isVisible()); // no limit on tries here
    EXPECT_EQ(Session().LoginAttemptCount, 1);

    type(form.EditSenha, "8");
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    // Still one message: the successful sign-in adds none.
    EXPECT_EQ(answers.calls().size(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.answer().authenticated);
    EXPECT_EQ(form.answer().master, "N");
    EXPECT_EQ(form.answer().rights, 8);
    EXPECT_EQ(Session().AccessGranted, "N");
    EXPECT_EQ(Session().RightsMask, 8);

    TFormAcessos closed;
    closed.show();
    // Closing the window counts as no sign-in, so answer() keeps authenticated false.
    QTest::mouseClick(closed.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(closed.isVisible());
    EXPECT_FALSE(closed.answer().authenticated);
}

// Answers the restricted-operation window that opens next by typing a name and password.
void signInWhenTheWindowOpens(const QString& name, const QString& password, bool* shown)
{
    // A zero-delay timer fires only once an event loop runs, that is, inside the modal window that
    // RunAccessCheck opens. If no TFormAcessos is the active modal widget then, it does nothing
    // and leaves *shown unchanged.
    QTimer::singleShot(0, [=] {
        auto* form = qobject_cast<TFormAcessos*>(QApplication::activeModalWidget());
        if (!form)
            return;
        *shown = true;
        type(form->EditNome, name);
        type(form->EditSenha, password);
        QTest::mouseClick(form->SpeedButtonColor1, Qt::LeftButton);
    });
}

TEST_F(LoginWindows, AccessCheckAsksOnlyWhenTheLoggedUserMayNotPass)
{
    ScopedMessageAnswerer answers;
    Session().CurrentUserMaster = "S";
    Session().CurrentUserRights = 0;

    // A logged manager opens a manager-or-bit operation without being asked.
    bool shown = false;
    // Armed in case the check asks; the manager passes ManagerOrBit at once, so no window opens.
    signInWhenTheWindowOpens("LIA", "8", &shown);
    EXPECT_TRUE(RunAccessCheck({AccessKind::ManagerOrBit, 8}));
    EXPECT_FALSE(shown);
    // Fires the still pending timer here, where no window is open, so it cannot answer the next
    // check with LIA's name.
    QApplication::processEvents();

    // "Cadastro Produtos": a manager without bit 4 is asked; only a holder of bit 4 passes.
    signInWhenTheWindowOpens("CHEFE", "9", &shown);
    // CHEFE is a manager but has CHAVE 0, so it lacks bit 4 and the check is refused after the
    // window.
    EXPECT_FALSE(RunAccessCheck({AccessKind::OwnBitOrReauthBit, 4}));
    EXPECT_TRUE(shown);
    EXPECT_EQ(answers.texts(), QStringList({kAccessRefusedText}));
    // 12 is 8 + 4, which gives LIA bit 4 while keeping bit 8.
    ExecSql("UPDATE MORLEST SET CHAVE = 12 WHERE NOME = 'LIA'");
    shown = false;
    signInWhenTheWindowOpens("LIA", "8", &shown);
    EXPECT_TRUE(RunAccessCheck({AccessKind::OwnBitOrReauthBit, 4}));
    EXPECT_TRUE(shown);
    EXPECT_EQ(answers.calls().size(), 1);

    // An employee without bit 8 signs in for the receivables: refused after the window.
    Session().CurrentUserMaster = "N";
    RestrictedAccessAnswerer previous =
        SetRestrictedAccessAnswerer([] { return Reauthentication{true, "N", 4}; });
    // The answer's rights are 4, which lacks bit 8, so the check fails.
    EXPECT_FALSE(RunAccessCheck({AccessKind::ManagerOrBit, 8}));
    EXPECT_EQ(answers.texts().last(), kAccessRefusedText);
    EXPECT_EQ(Session().AccessGranted, "N"); // preset before asking
    SetRestrictedAccessAnswerer([] { return Reauthentication{true, "N", 8}; });
    EXPECT_TRUE(RunAccessCheck({AccessKind::ManagerOrBit, 8}));
    SetRestrictedAccessAnswerer(previous);
    // Puts back LIA's CHAVE, because the suite's users are not recreated before the next test.
    ExecSql("UPDATE MORLEST SET CHAVE = 8 WHERE NOME = 'LIA'");
}

} // namespace
