// The ticket settings window and the composition picker.
#include "CounterFixture.h"

#include "core/data/SettingsFile.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/CompositionPick.h"
#include "sales/UnitLcKit.h"
#include "sales/UnitSetCom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace counter_test;

namespace {
// The window must be active for QTest key clicks to reach its fields. A failed ASSERT here only
// returns from this helper.
void activate(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}
}

TEST(TicketSettingsWindow, EnterMovesThroughTheFieldsAndTheSecondMessageLineConfirms)
{
    // Removing the file makes the window show the defaults.
    QFile::remove(TicketSettings::filePath());
    TFormSetCom f;
    activate(&f);
    f.EditMensagem1->setFocus();
    // Return in the first message line moves focus on and leaves the window open.
    QTest::keyClick(f.EditMensagem1, Qt::Key_Return);
    EXPECT_TRUE(f.EditMensagem2->hasFocus());
    EXPECT_TRUE(f.isVisible());
    QTest::keyClicks(f.EditMensagem2, "ATE LOGO");
    // Return in the second message line accepts and saves. Index 11 of the file holds that line.
    QTest::keyClick(f.EditMensagem2, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(SettingsFile::readLines(TicketSettings::filePath()).value(11), QString("ATE LOGO"));
}

TEST(TicketSettingsWindow, ShowsTheDefaultsAndSavesWhatWasTypedWithTheRules)
{
    QFile::remove(TicketSettings::filePath());
    {
        TFormSetCom f;
        activate(&f);
        EXPECT_EQ(f.windowTitle(), "Setup da Comanda");
        EXPECT_EQ(f.ComboBoxImpressora->currentText(), "");
        // "Nao Imprimir" and "Visualizar" are the last two printer entries.
        EXPECT_EQ(f.ComboBoxImpressora->findText("Visualizar"), f.ComboBoxImpressora->count() - 1);
        EXPECT_EQ(f.ComboBoxImpressora->findText("Nao Imprimir"), f.ComboBoxImpressora->count() - 2);
        EXPECT_EQ(f.ComboBoxFonte->currentText(), "8");
        EXPECT_EQ(f.EditAvanco->text(), "7");
        EXPECT_EQ(f.EditImprimir->text(), "S");
        EXPECT_EQ(f.EditMensagem1->text(), "    OBRIGADO");
        EXPECT_TRUE(f.ComboBoxImpressora->hasFocus());

        // Leaving the yes/no field with an invalid letter resets it to "S". A valid letter is
        // upper-cased as it is set.
        f.EditImprimir->setFocus();
        f.EditImprimir->setText("X");
        f.EditAvanco->setFocus(); // leaving the yes/no field
        EXPECT_EQ(f.EditImprimir->text(), "S");
        f.EditImprimir->setText("n");
        EXPECT_EQ(f.EditImprimir->text(), "N"); // upper case
        f.EditAvanco->setText("ABC");
        f.ComboBoxImpressora->setCurrentText("Visualizar");
        f.ComboBoxFonte->setCurrentText("10");
        f.EditMensagem2->setText("ATE LOGO");
        // SpeedButtonColor14 confirms and writes the file.
        f.SpeedButtonColor14->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    const QStringList lines = SettingsFile::readLines(TicketSettings::filePath());
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[6], "N");
    EXPECT_EQ(lines[9], "7");
    EXPECT_EQ(lines[10], "    OBRIGADO");
    EXPECT_EQ(lines[11], "ATE LOGO");
    EXPECT_EQ(lines[15], "Visualizar");
    EXPECT_EQ(lines[19], "10");
    EXPECT_EQ(lines[0], "Tx Opcional");
    EXPECT_EQ(lines[17], "#27 + #118 + #140");

    // Read back; closing with the title band's button leaves the file as it was.
    {
        TFormSetCom f;
        activate(&f);
        EXPECT_EQ(f.ComboBoxImpressora->currentText(), "Visualizar");
        EXPECT_EQ(f.EditMensagem2->text(), "ATE LOGO");
        f.EditMensagem2->setText("OUTRA");
        // Closing with closeButton writes nothing, so the typed "OUTRA" is lost.
        f.closeButton()->click();
    }
    EXPECT_EQ(SettingsFile::readLines(TicketSettings::filePath()), lines);

    // A letter typed just before "Confirme " (which takes no focus) is saved as "S".
    {
        TFormSetCom f;
        activate(&f);
        f.EditImprimir->setFocus();
        f.EditImprimir->setText("Z");
        f.SpeedButtonColor14->click();
    }
    EXPECT_EQ(SettingsFile::readLines(TicketSettings::filePath()).value(6), "S");
    QFile::remove(TicketSettings::filePath());
}

TEST(CompositionPicker, TypingMovesToTheFirstNameInCodeOrder)
{
    Tabela->closeAll();
    ResetCounterTables();
    AddComposition("4", "CORTE SIMPLES", 30);
    AddComposition("1", "COLORACAO", 120);
    AddComposition("2", "CORTE E ESCOVA", 60);
    AddComposition("3", "ESCOVA", 40);
    {
        TFormLcKit f;
        activate(&f);
        EXPECT_EQ(f.windowTitle(), "Pesquisa Composição");
        // On opening, the first composition in code order is shown as "code - name".
        EXPECT_EQ(f.LabelCodigoNome->text(), "1 - COLORACAO");
        // Typing is upper-cased. "CO" first matches code 1, and "COR" moves to code 2 before code
        // 4. Text that begins no name leaves the selection where it was.
        QTest::keyClicks(f.Edit1, "co");
        EXPECT_EQ(f.Edit1->text(), "CO");
        EXPECT_EQ(f.LabelCodigoNome->text(), "1 - COLORACAO");
        QTest::keyClicks(f.Edit1, "R");
        EXPECT_EQ(f.LabelCodigoNome->text(), "2 - CORTE E ESCOVA");
        QTest::keyClicks(f.Edit1, "XZ"); // begins no name: stays
        EXPECT_EQ(f.LabelCodigoNome->text(), "2 - CORTE E ESCOVA");
        EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);

        // Clicking a row shows it; Enter in the field goes to the list, Enter there closes.
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(3, 0));
        EXPECT_EQ(f.LabelCodigoNome->text(), "4 - CORTE SIMPLES");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        EXPECT_TRUE(f.DBGrid1->hasFocus());
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    }
    // CurrentComposition reads the current row of TabKitMaster and prefixes its code with an
    // asterisk.
    auto chosen = comanda::CurrentComposition(Tabela->TabKitMaster);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, "*4");
    EXPECT_EQ(chosen->priceText(), "30,00");

    // Closing at once chooses the first; with no composition there is no choice.
    {
        // Closing a window that was never shown leaves the first row current.
        TFormLcKit f;
        f.closeButton()->click();
    }
    EXPECT_EQ(comanda::CurrentComposition(Tabela->TabKitMaster)->code, "*1");
    ExecSql("DELETE FROM KITMASTER");
    {
        TFormLcKit f;
        // With no compositions, the label shows only the separator and nothing can be chosen.
        EXPECT_EQ(f.LabelCodigoNome->text(), " - ");
    }
    EXPECT_FALSE(comanda::CurrentComposition(Tabela->TabKitMaster));
    Tabela->closeAll();
}
