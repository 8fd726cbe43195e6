/*
 * Tests the appearance editor, the company data editor and the two windows built on them,
 * TFormDesign and TFormEmpresa, against the single EMPRESA row and the shared Session(). The
 * appearance choice lives in columns SCL1 to SCL3, and the company identity lives in seven text
 * columns. StoredLook and StoredCompany read those columns back, so each test can compare the row
 * with what the session holds. Each editor stages choices with choose or values, and only confirm
 * or save writes the row and updates the session. FailingWrites makes writes to a table fail for
 * as long as it lives, which checks that a refused save changes neither the row nor the session.
 * Every test shares the one EMPRESA row, so a test that deletes it puts it back before it ends.
 */
#include "SetupFixture.h"

#include "admin/Appearance.h"
#include "admin/CompanyData.h"
#include "admin/UnitDesign.h"
#include "admin/UnitEmpresa.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiColors.h"
#include "core/ui/uMensagem.h"
#include "sales/CloseReceipt.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using setupfx::FailingWrites;
using setupfx::SessionCompany;
using setupfx::SessionLook;

namespace {

// Returns an empty list when EMPRESA has no row, so a comparison with three values fails instead
// of comparing zeros.
QList<int> StoredLook()
{
    QSqlQuery q = ExecSql("SELECT SCL1, SCL2, SCL3 FROM EMPRESA");
    return q.next() ? QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()} : QList<int>{};
}

QStringList StoredCompany()
{
    // The column order is the order of CompanyValues and of SessionCompany, which lets the tests
    // compare all three lists directly.
    QSqlQuery q = ExecSql("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, FAX FROM EMPRESA");
    QStringList v;
    if (q.next())
        for (int i = 0; i < 7; ++i)
            v << q.value(i).toString();
    return v;
}

// A session as the main window leaves it after start-up with the given company row.
void StartSession(int scl1, int scl2, int scl3)
{
    // A fresh session comes first, so no look or identity left by an earlier test reaches the next
    // one.
    Session() = SalonSession();
    // The row is written before the look is applied, so the stored choice and the session agree
    // from the start, as they do after start-up.
    ExecSql("UPDATE EMPRESA SET SCL1 = ?, SCL2 = ?, SCL3 = ?", {scl1, scl2, scl3});
    ApplyAppearance(Session(), scl1, scl2, scl3);
}

// Converts the same colour text the session stores into a QColor, which can be compared with what
// PanelColor reads from a widget.
QColor Colour(const char* text) { return ColorFromText(text); }

} // namespace

TEST(Appearance, FramePositions)
{
    // Each pair is a stored choice and the frame's left edge when the window opens. Out-of-range
    // choices 3 and -1 fall back to 0.
    const int opened[][2] = {{0, 0}, {1, 133}, {2, 257}, {3, 0}, {-1, 0}};
    for (const auto& c : opened)
        EXPECT_EQ(FrameLeftWhenOpened(c[0]), c[1]) << c[0];
    // Clicking differs from opening only for choice 0: the frame lands at 5 instead of 0.
    const int clicked[][2] = {{0, 5}, {1, 133}, {2, 257}};
    for (const auto& c : clicked)
        EXPECT_EQ(FrameLeftWhenClicked(c[0]), c[1]) << c[0];
    // The rows do not map to the columns in declaration order: the login picture is SCL3 and the
    // corner picture is SCL2.
    EXPECT_EQ(AppearanceColumn(AppearanceRow::LoginPicture), "SCL3");
    EXPECT_EQ(AppearanceColumn(AppearanceRow::ColourScheme), "SCL1");
    EXPECT_EQ(AppearanceColumn(AppearanceRow::CornerPicture), "SCL2");
}

TEST(Appearance, ConfirmSavesAndAppliesTheChoiceDiscardChangesNothing)
{
    StartSession(0, 0, 0);
    {
        AppearanceEditor editor;
        editor.open();
        editor.choose(AppearanceRow::ColourScheme, 2);
        editor.choose(AppearanceRow::CornerPicture, 1);
        // discard runs inside the block and the editor is destroyed at its closing brace, so the
        // checks below see only what a discarded edit left behind.
        editor.discard();
    }
    EXPECT_EQ(StoredLook(), QList<int>({0, 0, 0}));
    EXPECT_EQ(Session().CorFormTop, "$005E3CD2");

    AppearanceEditor editor;
    editor.open();
    editor.choose(AppearanceRow::ColourScheme, 2);
    editor.choose(AppearanceRow::CornerPicture, 2);
    editor.choose(AppearanceRow::LoginPicture, 1);
    EXPECT_EQ(StoredLook(), QList<int>({0, 0, 0})); // nothing written before "Confirme"
    EXPECT_EQ(Session().CorFormTop, "$005E3CD2");
    // An empty string means the save worked. Any other value is the message to show.
    ASSERT_EQ(editor.confirm(Session()), "");
    EXPECT_EQ(StoredLook(), QList<int>({2, 2, 1}));
    // Choosing scheme 2 replaces all seven session colours at once, not only the title colour.
    EXPECT_EQ(QStringList({Session().CorFormTop, Session().CorForm, Session().CorCard, Session().CorBotao1,
                           Session().CorBotao2, Session().CorBotao3, Session().CorBotaoFont}),
              QStringList({"clGray", "clSilver", "$00FCFAF8", "clGray", "clBlack", "clSilver", "clWindow"}));
    EXPECT_EQ(Session().ImageUso, ":/pictures/ImageGeral.png");
    EXPECT_EQ(Session().LoginPicture, 1);

    // Still editing: a second choice is confirmed as well.
    editor.choose(AppearanceRow::ColourScheme, 1);
    ASSERT_EQ(editor.confirm(Session()), "");
    EXPECT_EQ(StoredLook(), QList<int>({1, 2, 1}));
    EXPECT_EQ(Session().CorFormTop, "$00271811");
    editor.discard();
}

TEST(Appearance, FailedSaveIsReportedAndChangesNothing)
{
    StartSession(1, 0, 2);
    const QStringList before = SessionLook(Session());
    AppearanceEditor editor;
    editor.open();
    editor.choose(AppearanceRow::ColourScheme, 2);
    editor.choose(AppearanceRow::CornerPicture, 2);
    {
        // The refusal ends at the closing brace, so the retry below reaches the database.
        FailingWrites refuse("EMPRESA");
        const QString message = editor.confirm(Session());
        EXPECT_TRUE(message.startsWith("Não foi possível gravar o visual do sistema")) << message.toStdString();
    }
    // The session look taken before the failed confirm must match it exactly: the failure does not
    // apply the colours halfway.
    EXPECT_EQ(SessionLook(Session()), before);
    EXPECT_EQ(StoredLook(), QList<int>({1, 0, 2}));
    // The choice is still pending and goes through once the database accepts it.
    ASSERT_EQ(editor.confirm(Session()), "");
    EXPECT_EQ(StoredLook(), QList<int>({2, 2, 2}));
    editor.discard();
}

TEST(DesignWindow, OpensOnTheStoredChoiceAndAppliesTheGreySchemeAtOnce)
{
    StartSession(2, 2, 1);
    {
        TFormDesign form;
        // Stored choices 2 and 1 place their frames at 257 and 133, the same as
        // FrameLeftWhenOpened.
        EXPECT_EQ(form.frame(AppearanceRow::ColourScheme)->x(), 257);
        EXPECT_EQ(form.frame(AppearanceRow::CornerPicture)->x(), 257);
        EXPECT_EQ(form.frame(AppearanceRow::LoginPicture)->x(), 133);
        // These names tie the row and picture accessors to the widget names the clicks below look
        // up.
        EXPECT_EQ(form.frame(AppearanceRow::ColourScheme)->objectName(), "Bevel3");
        EXPECT_EQ(form.picture(AppearanceRow::CornerPicture, 0)->objectName(), "ImageMulher");
        for (int v = 0; v < 3; ++v)
            EXPECT_FALSE(form.picture(AppearanceRow::ColourScheme, v)->pixmap().isNull());
    }

    StartSession(0, 0, 0);
    TFormDesign form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.frame(AppearanceRow::ColourScheme)->x(), 0);
    EXPECT_EQ(PanelColor(form.titleBand()), Colour("$005E3CD2"));

    // Image4 moves the scheme frame to 257 (choice 2) and Image2 moves it to 5 (choice 0 when
    // clicked). The row stored after confirm, {2,2,0}, shows that the final Image4 and Image8
    // clicks chose scheme 2 and corner picture 2.
    QTest::mouseClick(form.findChild<QLabel*>("Image4"), Qt::LeftButton);
    EXPECT_EQ(form.frame(AppearanceRow::ColourScheme)->x(), 257);
    QTest::mouseClick(form.findChild<QLabel*>("Image2"), Qt::LeftButton);
    EXPECT_EQ(form.frame(AppearanceRow::ColourScheme)->x(), 5);
    QTest::mouseClick(form.findChild<QLabel*>("Image4"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QLabel*>("Image8"), Qt::LeftButton);
    EXPECT_EQ(PanelColor(form.titleBand()), Colour("$005E3CD2")); // not before "Confirme"

    // Records every message the window asks for. Staying empty means a successful confirm shows no
    // message.
    ScopedMessageAnswerer answers;
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    EXPECT_TRUE(answers.calls().isEmpty());
    EXPECT_TRUE(form.isVisible()); // the window stays open
    EXPECT_EQ(StoredLook(), QList<int>({2, 2, 0}));
    EXPECT_EQ(PanelColor(form.titleBand()), Colour("clGray"));
    EXPECT_EQ(PanelColor(form.body()), Colour("clSilver"));
    EXPECT_EQ(form.SpeedButtonColor1->backColor(), TextToColor("clGray"));
    EXPECT_EQ(Session().ImageUso, ":/pictures/ImageGeral.png");

    // A window opened afterwards is grey as well.
    TFormEmpresa later;
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    EXPECT_EQ(PanelColor(later.titleBand()), Colour("clGray"));
    later.reject();
}

TEST(DesignWindow, CloseButtonAndFailedSaveChangeNothing)
{
    StartSession(1, 1, 0);
    const QStringList before = SessionLook(Session());
    {
        TFormDesign form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QLabel*>("Image2"), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QLabel*>("ImageMulher"), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QLabel*>("Image9"), Qt::LeftButton);
        // The close button drops the three staged clicks: the row and the session keep start-up
        // choice {1,1,0}.
        QTest::mouseClick(form.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(StoredLook(), QList<int>({1, 1, 0}));
    EXPECT_EQ(SessionLook(Session()), before);

    TFormDesign form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QLabel*>("Image4"), Qt::LeftButton);
    // The refusal lives until the end of the test, so the confirm click below meets it.
    FailingWrites refuse("EMPRESA");
    ScopedMessageAnswerer answers;
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    // Exactly one message with style "1" reports the failed write.
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].style, "1");
    EXPECT_EQ(SessionLook(Session()), before);
    // The title band keeps the colour of stored scheme 1, not the clicked scheme 2.
    EXPECT_EQ(PanelColor(form.titleBand()), Colour("$00271811"));
    form.reject();
}

TEST(CompanyData, SavedIdentityReachesTheReceiptWithoutRestart)
{
    Session() = SalonSession();
    // The old name is set in the session only, so the check below proves the save replaced it in
    // the session as well as in the row.
    Session().CompanyName = "SALAO ANTIGO";
    CompanyEditor editor;
    editor.open();
    const CompanyValues typed{"SALAO NOVO", "RUA DAS FLORES, 10", "SALVADOR", "BA", "12.345.678/0001-90",
                              "123456", "(71) 3333-4444"};
    ASSERT_EQ(editor.save(typed, Session()), "");
    editor.close();
    // The save writes all seven values as typed, with no change of case.
    EXPECT_EQ(StoredCompany(), QStringList(typed.begin(), typed.end()));
    EXPECT_EQ(SessionCompany(Session()), QStringList(typed.begin(), typed.end()));

    checkout::CloseResult sale;
    sale.control = 12;
    sale.comanda = 7;
    sale.comandaClientName = "ANA";
    sale.lines.push_back({"01", "CORTE", 1, 30, 0});
    const SaleReceipt receipt = checkout::BuildCloseReceipt(sale, {});
    ASSERT_GE(receipt.lines.size(), 5);
    EXPECT_EQ(receipt.lines[1], "SALAO NOVO");
    EXPECT_EQ(receipt.lines[2], "RUA DAS FLORES, 10");
    EXPECT_EQ(receipt.lines[3], "SALVADOR  -  BA");
    EXPECT_TRUE(receipt.lines[4].startsWith("FONE:(71) 3333-4444"));
}

TEST(CompanyData, FailedSaveLeavesRowAndIdentity)
{
    // Known values in both the row and the session, so a partial save of the new name would show
    // in either one.
    ExecSql("UPDATE EMPRESA SET EMPRESA = 'SALAO A', ESTADO = 'SP'");
    Session() = SalonSession();
    Session().CompanyName = "SALAO A";
    Session().CompanyState = "SP";
    const QStringList stored = StoredCompany();
    const QStringList identity = SessionCompany(Session());

    CompanyEditor editor;
    editor.open();
    CompanyValues v = editor.values();
    v[0] = "SALAO B";
    // The save is all or nothing: the valid new name in v[0] is not stored or applied either.
    v[3] = "SPX"; // longer than the column
    EXPECT_TRUE(editor.save(v, Session()).startsWith("Não foi possível gravar os dados da empresa"));
    EXPECT_EQ(StoredCompany(), stored);
    EXPECT_EQ(SessionCompany(Session()), identity);
    editor.close();
}

TEST(CompanyData, EmptyTableStartsTheCompanyRow)
{
    // Taken before the delete, because the row is rebuilt from these values at the end.
    const QStringList stored = StoredCompany();
    const QList<int> look = StoredLook();
    ExecSql("DELETE FROM EMPRESA");
    CompanyEditor editor;
    editor.open();
    CompanyValues v;
    v[0] = "SALAO UNICO";
    // With no row present, save inserts one. The values left unset keep their defaults.
    EXPECT_EQ(editor.save(v, Session()), "");
    editor.close();
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT EMPRESA FROM EMPRESA").toString(), "SALAO UNICO");
    // Back to the supplied row for the other tests.
    ExecSql("DELETE FROM EMPRESA");
    // NUMERADOR is restored as 0 next to the captured identity and look columns.
    ExecSql("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, FAX, NUMERADOR, SCL1, SCL2, "
            "SCL3) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
            {stored[0], stored[1], stored[2], stored[3], stored[4], stored[5], stored[6], look[0], look[1], look[2]});
}

TEST(CompanyWindow, EnterWalksTheFieldsThenSavesAndCloses)
{
    // Every column is blanked, so the row expected after saving is fully set by what is typed.
    ExecSql("UPDATE EMPRESA SET EMPRESA = 'VELHO', ENDERECO = '', CIDADE = '', ESTADO = '', CNPJ = '', "
            "IESTADUAL = '', FAX = ''");
    StartSession(1, 0, 2);
    TFormEmpresa form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Cadastro da Empresa");
    EXPECT_EQ(form.caption(), "CADASTRO DA EMPRESA");
    EXPECT_EQ(form.DBEdits[0]->text(), "VELHO");
    // The state field holds two characters, the same width the failed save in an earlier test
    // exceeded.
    EXPECT_EQ(form.DBEdits[3]->maxLength(), 2);

    form.DBEdits[0]->setFocus();
    form.DBEdits[0]->selectAll();
    const char* typed[] = {"salao bela", "rua a", "ilhéus", "ba", "1234", "99"};
    // Return moves focus from one field to the next. Return in the sixth field (index 5) saves and
    // closes, so the fax field is never visited and stays empty.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(form.DBEdits[i]->hasFocus()) << i;
        form.DBEdits[i]->insert(QString::fromUtf8(typed[i])); // as typed (keyClicks knows ASCII only)
        QTest::keyClick(form.DBEdits[i], Qt::Key_Return);
    }
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // Text is stored in upper case, accented letters included: "ilhéus" becomes "ILHÉUS".
    EXPECT_EQ(StoredCompany(), QStringList({"SALAO BELA", "RUA A", "ILHÉUS", "BA", "1234", "99", ""}));
    EXPECT_EQ(Session().CompanyName, "SALAO BELA");
    // Saving and closing also leaves the company table closed.
    EXPECT_FALSE(Tabela->TabEmpresa.isOpen());
}

TEST(CompanyWindow, EnterInThePhoneSavesAFailureKeepsTheWindowOpen)
{
    ExecSql("UPDATE EMPRESA SET FAX = ''");
    Session() = SalonSession();
    {
        TFormEmpresa form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.DBEdits[6]->setFocus();
        QTest::keyClicks(form.DBEdits[6], "3333");
        FailingWrites refuse("EMPRESA");
        ScopedMessageAnswerer answers;
        // Return in the fax field (index 6) saves as well. With writes refused, one message is
        // shown and the window stays open.
        QTest::keyClick(form.DBEdits[6], Qt::Key_Return);
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Session().CompanyFax, "");
        EXPECT_EQ(ScalarSql("SELECT FAX FROM EMPRESA").toString(), "");
    }
    // A new window, opened with writes allowed again, saves the same input and closes with
    // Accepted.
    TFormEmpresa form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.DBEdits[6]->setFocus();
    QTest::keyClicks(form.DBEdits[6], "3333");
    QTest::keyClick(form.DBEdits[6], Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Session().CompanyFax, "3333");
    EXPECT_EQ(ScalarSql("SELECT FAX FROM EMPRESA").toString(), "3333");
}
