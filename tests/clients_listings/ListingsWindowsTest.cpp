// The listing, mailing and daily sales windows, offscreen.
#include "app/WindowRegistry.h"
#include "clients/MailingLists.h"
#include "clients/UnitAjuda.h"
#include "clients/UnitAniv.h"
#include "clients/UnitEmails.h"
#include "clients/UnitHistEtiq.h"
#include "clients/UnitHistemail.h"
#include "clients/UnitListGeral.h"
#include "clients/UnitMalaDir.h"
#include "clients/UnitRelCli.h"
#include "clients/UnitRelDesp.h"
#include "clients/UnitRelFor.h"
#include "clients/UnitVenDia.h"
#include "clients/ClientReturns.h"
#include "core/data/Paths.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/report/ReportOutput.h"
#include "core/ui/uMensagem.h"
#include "support/WindowTestSupport.h"
#include "tests/clients_listings/ListingsSeed.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace listtest;
using wintest::child;

namespace {

// Each test empties the tables and the label settings file, sets the company name shown in report
// headers and inserts three clients out of code order.
class ListingWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearAll();
        QFile::remove(MorlestPath("c:\\Morlest\\Varar\\EtiHist.INI"));
        Session().CompanyName = "SALAO BELA";
        addClient({3, "CARLA", "RUA A, 1", "Salvador", "BA", "40000-000", "carla@x.com", "15", "03"});
        addClient({1, "BEATRIZ", "RUA B, 2", "RECIFE", "PE", "50000-000", "", "02", "03"});
        addClient({2, "ANA", "RUA C, 3", "NATAL", "RN", "59000-000", "ana@x.com", "09", "11"});
    }

    // Selecting all before typing replaces the old text, and typing key by key runs the field's
    // own key handling as a user's input would.
    static void typeInto(QWidget* w, const char* field, const QString& text)
    {
        auto* e = child<QLineEdit>(w, field);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

}  // namespace

TEST_F(ListingWindows, ClientListingInAlphabeticalOrderPreviewsAndCloses)
{
    report::ShowCapture cap;
    TFormRelCli w;
    wintest::showActive(&w);
    // The second radio item chooses alphabetical order; the preview is caught by ShowCapture
    // instead of being shown.
    child<QRadioButton>(&w, "RadioGroup1Item1")->setChecked(true);
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    const QString& text = cap.shown[0].text;
    EXPECT_TRUE(text.contains("Listegem de Clientes"));
    EXPECT_LT(text.indexOf("ANA"), text.indexOf("BEATRIZ"));
    EXPECT_LT(text.indexOf("BEATRIZ"), text.indexOf("CARLA"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ListingWindows, SupplierListingStaysOpenWithItsButtonDisabled)
{
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, FONE, FAX) VALUES (NEXT VALUE FOR FORNECEDOR, 4, 'DISTRIBUIDORA', '3333', '9999')");
    report::ShowCapture cap;
    TFormRelFor w;
    wintest::showActive(&w);
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_TRUE(cap.shown[0].text.contains("Listegem de Fornecedores"));
    EXPECT_TRUE(cap.shown[0].text.contains("DISTRIBUIDORA"));
    // Unlike the client listing, this window stays open after its preview and disables the preview
    // button.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(child<QWidget>(&w, "SpeedButtonColor14")->isEnabled());
}

TEST_F(ListingWindows, ExpenseListingTakesThePickedCashRegisters)
{
    addExpense(5, "LUZ", 10);
    addExpense(7, "AGUA", 20);
    QStringList picks{"5", "7", "x"};
    report::ShowCapture cap;
    // The picker stands in for the selection dialog: each call takes the next value from picks and
    // stores it as Session().SelectedCode, so the two buttons get 5 and then 7.
    TFormRelDesp w(nullptr, [&](QWidget*) {
        Session().SelectedCode = picks.takeFirst();
        return Session().SelectedCode;
    });
    wintest::showActive(&w);
    wintest::click(&w, "SpeedButton1");
    wintest::click(&w, "SpeedButton2");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "5");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "7");
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    const QString& text = cap.shown[0].text;
    for (const char* s : {"Controle de Despesas", "SALAO BELA", "Caixas de N. 5 a 7", "LUZ", "AGUA", "30,00"})
        EXPECT_TRUE(text.contains(s)) << s;
    EXPECT_EQ(w.result(), QDialog::Accepted);

    TFormRelDesp again(nullptr, [&](QWidget*) {
        Session().SelectedCode = picks.takeFirst();
        return Session().SelectedCode;
    });
    // The third pick is "x", so the field shows "0".
    wintest::click(&again, "SpeedButton1");  // nothing that is a number picked
    EXPECT_EQ(child<QLineEdit>(&again, "Edit1")->text(), "0");
}

TEST_F(ListingWindows, ProductListingOfOneGroup)
{
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR TIPOS, 3, 'CABELO')");
    addProduct("000001", "SHAMPOO", 3);
    addProduct("000002", "ESMALTE", 1);
    report::ShowCapture cap;
    TFormListGeral w;
    wintest::showActive(&w);
    auto* groups = child<QComboBox>(&w, "ComboBox1");
    EXPECT_EQ(groups->currentText(), "0000 - Todos");
    groups->setCurrentIndex(groups->findText("0003 - CABELO"));
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_TRUE(cap.shown[0].text.contains("SHAMPOO"));
    EXPECT_FALSE(cap.shown[0].text.contains("ESMALTE"));
    EXPECT_TRUE(cap.shown[0].text.contains("CENTRO DE CUSTO : 3"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ListingWindows, BirthdayListWritesTheMonthWithTwoDigitsAndStaysOpen)
{
    report::ShowCapture cap;
    TFormAniv w;
    wintest::showActive(&w);
    typeInto(&w, "Edit1", "3");
    // Enter pads the month to two digits and previews at once, and ANA, born in month 11, is left
    // out.
    QTest::keyClick(child<QLineEdit>(&w, "Edit1"), Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "03");
    ASSERT_EQ(cap.shown.size(), 1u);
    const QString& text = cap.shown[0].text;
    EXPECT_LT(text.indexOf("BEATRIZ"), text.indexOf("CARLA"));
    EXPECT_TRUE(text.contains("Dia:15 Mes: 03"));
    EXPECT_FALSE(text.contains("ANA"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ListingWindows, MailMergeShowsTheFilterTheOptionNeedsAndPrintsOneClientThreeTimes)
{
    report::ShowCapture cap;
    TFormMalaDir w;
    wintest::showActive(&w);
    auto* option = child<QComboBox>(&w, "ComboBox1");
    auto* caption = child<QLabel>(&w, "Label5");
    auto* filter = child<QLineEdit>(&w, "Edit2");
    // The band height starts at "100" because the setup removed the settings file.
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "100");
    EXPECT_EQ(option->currentText(), "00 - Todos os Clientes");
    EXPECT_FALSE(filter->isVisible());

    const struct {
        int index;
        bool shown;
        const char* caption;
        const char* value;
    } cases[] = {{1, true, "Aniversariante do mes ", "01"}, {0, false, "", ""}, {2, true, "Codigo do Cliente ", "0"}};
    for (const auto& c : cases) {
        option->setCurrentIndex(c.index);
        EXPECT_EQ(filter->isVisible(), c.shown) << c.index;
        EXPECT_EQ(caption->isVisible(), c.shown) << c.index;
        if (c.shown) {
            EXPECT_EQ(caption->text(), c.caption);
            EXPECT_EQ(filter->text(), c.value);
            EXPECT_TRUE(filter->hasFocus());
        }
    }

    // A band height typed and left is kept for both label windows.
    typeInto(&w, "Edit1", "140");
    // Leaving the height field is what saves the typed height.
    filter->setFocus();
    EXPECT_EQ(mailing::ReadBandHeight(), "140");
    typeInto(&w, "Edit2", "3");
    // Enter in the filter moves focus to the print button instead of printing.
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(child<QWidget>(&w, "BitBtn3")->hasFocus());
    wintest::click(&w, "BitBtn3");
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_EQ(cap.shown[0].text.count("CARLA"), 3);
    // Client 3 fills all three slots of one band, with the city upper-cased.
    EXPECT_EQ(cap.shown[0].text.count("SALVADOR  BA"), 3);
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // A new label window reads the saved 140, and BitBtn1 of a new mail merge window brings the
    // height back to 100.
    TFormHistEtiq labels;
    EXPECT_EQ(child<QLineEdit>(&labels, "Edit1")->text(), "140");
    TFormMalaDir restored;
    wintest::click(&restored, "BitBtn1");
    EXPECT_EQ(child<QLineEdit>(&restored, "Edit1")->text(), "100");
}

TEST_F(ListingWindows, ReturnLabelsRefuseBadDatesAndPrintTheClientsDue)
{
    addReturn(3, QDate(2026, 4, 10));
    addReturn(99, QDate(2026, 4, 11));  // client no longer on file
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    TFormHistEtiq w;
    wintest::showActive(&w);
    // With only the start date typed, the preview is refused with one information message and
    // nothing is shown.
    typeInto(&w, "MaskEdit1", "010426");
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].kind, MessageCall::Kind::PlatformInfo);
    EXPECT_EQ(answers.calls()[0].text, returns::kMsgBadDate);
    EXPECT_TRUE(cap.shown.empty());

    typeInto(&w, "MaskEdit2", "300426");
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_EQ(cap.shown[0].text.count("CARLA"), 3);
    // Client 99 is absent, and CARLA's city keeps its stored case.
    EXPECT_EQ(cap.shown[0].text.count("Salvador  BA"), 3);  // as stored
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ListingWindows, ReturnEmailsGiveOneLineAndRefuseBadDates)
{
    addReturn(3, QDate(2026, 4, 10));
    addReturn(1, QDate(2026, 4, 11));
    addReturn(2, QDate(2026, 4, 12));
    ScopedMessageAnswerer answers;
    TFormHistemail w;
    wintest::showActive(&w);
    typeInto(&w, "MaskEdit1", "010426");
    // A complete end date that is not a real date is refused with the bad date message.
    typeInto(&w, "MaskEdit2", "310226");  // 31/02 is no date
    wintest::click(&w, "BitBtn1");
    EXPECT_EQ(answers.texts(), QStringList{returns::kMsgBadDate});

    typeInto(&w, "MaskEdit2", "300426");
    // Enter in the end date fills the memo, with BEATRIZ's empty e-mail still leaving ";;".
    QTest::keyClick(child<QLineEdit>(&w, "MaskEdit2"), Qt::Key_Return);
    EXPECT_EQ(child<QPlainTextEdit>(&w, "Memo1")->toPlainText(), "carla@x.com;;ana@x.com;");
    wintest::click(&w, "BitBtn2");
    // BitBtn2 closes the window as rejected.
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(ListingWindows, EmailListFillsTheMemoAndSaysItEnded)
{
    // The answerer replies "S" to the closing message, which is shown in mode "1".
    ScopedMessageAnswerer answers({"S"});
    TFormEmails w;
    wintest::showActive(&w);
    wintest::click(&w, "SpeedButtonColor14");
    // Memo lines are the client e-mail lines joined by newlines.
    EXPECT_EQ(child<QPlainTextEdit>(&w, "Memo1")->toPlainText(), "carla@x.com,\nana@x.com,");
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].text, " Final do relatório....  ");
    EXPECT_EQ(answers.calls()[0].mode, "1");
}

TEST_F(ListingWindows, DailySalesTakesOnlyDigitsAndPrintsOnEnter)
{
    addSale(10, 45, "ANA", 50);
    report::ShowCapture cap;
    TFormVenDia w(nullptr, [](QWidget*) { return QString(); });
    wintest::showActive(&w);
    auto* edit = child<QLineEdit>(&w, "Edit1");
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, "4a-");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "5");
    // The typed keys go through the field's own filtering, leaving "045" as the register.
    EXPECT_EQ(edit->text(), "045");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_TRUE(cap.shown[0].text.contains("Caixa de Numero.:045"));
    EXPECT_TRUE(cap.shown[0].text.contains("50,00"));
    // Enter previews the sales of register 045 and the window stays open for another register.
    EXPECT_TRUE(w.isVisible());

    wintest::click(&w, "SpeedButton1");  // nothing picked
    // The picker returns an empty string, so the field falls back to "0".
    EXPECT_EQ(edit->text(), "0");
}

TEST_F(ListingWindows, HelpBoxPointsToTheManualAndCloses)
{
    const QString settings = MorlestPath("varar/Ajuda.INI");
    QFile::remove(settings);
    {
        TFormAjuda w;
        wintest::showActive(&w);
        EXPECT_EQ(child<QLabel>(&w, "Label1")->text(), "Manual encontra-se disponivel no site");
        EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "README.md, junto ao programa");
        wintest::click(&w, "Button1");
        EXPECT_FALSE(w.isVisible());
    }
    // The salon names its own manual in the settings file.
    ASSERT_TRUE(SettingsFile::writeLines(settings, {"  http://manual.salao.local/ajuda  "}));
    TFormAjuda w;
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "http://manual.salao.local/ajuda");
    QFile::remove(settings);
}

TEST(ListingLaunchers, EveryWindowHasItsOpener)
{
    // The eleven listed window names must each be registered after RegisterClientsWindows runs.
    RegisterClientsWindows();
    for (const char* name : {"TFormRelCli", "TFormRelFor", "TFormRelDesp", "TFormListGeral", "TFormAniv", "TFormAjuda",
                             "TFormMalaDir", "TFormHistEtiq", "TFormHistemail", "TFormEmails", "TFormVenDia"})
        EXPECT_TRUE(IsWindowRegistered(name)) << name;
}
