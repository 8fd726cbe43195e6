// The label windows driven offscreen: the dialogs, the page composer and the layout windows.
#include "LabelSeed.h"

#include "app/LauncherTable.h"
#include "app/WindowRegistry.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/report/ReportOutput.h"
#include "core/ui/uMensagem.h"
#include "stock/LabelLayoutFiles.h"
#include "stock/UnitAjuEti1.h"
#include "stock/UnitAjuEti2.h"
#include "stock/UnitEtiqForm.h"
#include "stock/UnitEtiqSimples.h"
#include "stock/UnitEtiqueta.h"
#include "stock/ProductLabels.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace labelsfx;
using namespace wintest;

namespace {

QStringList FieldTexts(const TLabelLayoutForm& w)
{
    QStringList t;
    for (QLineEdit* e : w.fields())
        t << e->text();
    return t;
}

void TypeAndEnter(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

struct LabelWindows : ::testing::Test {
    void SetUp() override
    {
        RemoveLayoutFiles();
        SeedNumbered(5);
        Session().CompanyName = "SALAO BELA";
    }
    void TearDown() override { RemoveLayoutFiles(); }
};

}

TEST(LabelLaunchers, BothDialogsOpenFromTheirButtons)
{
    RegisterStockWindows();
    struct Case {
        const char* button;
        const char* windowClass;
        const char* tab;
    };
    for (const Case& c : {Case{"BtnEtiquetaCodBarra", "TFormEtiqueta", "Relatórios 2"},
                          Case{"BtnEtiquetasSimples", "TFormEtiqsimples", "Estoque"}}) {
        const LauncherDef* l = FindLauncher(c.button);
        ASSERT_TRUE(l) << c.button;
        EXPECT_EQ(l->windowClass, c.windowClass);
        EXPECT_EQ(l->tab, c.tab);
        EXPECT_EQ(l->access.kind, AccessKind::Open);
        EXPECT_TRUE(IsWindowRegistered(c.windowClass)) << c.windowClass;
    }
}

TEST_F(LabelWindows, BarcodeDialogFromTheRangeToTheSheet)
{
    TFormEtiqueta w;
    showActive(&w);
    auto* first = child<QLineEdit>(&w, "Edit1");
    auto* last = child<QLineEdit>(&w, "Edit2");
    EXPECT_EQ(first->text(), "000001");
    EXPECT_EQ(last->text(), "000005");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit3")->text(), "SALAO BELA");
    EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->currentText(), "01 de cada");
    EXPECT_EQ(w.labelsPerRow(), 4);
    EXPECT_FALSE(w.a4Paper());
    EXPECT_TRUE(child<QPushButton>(&w, "BitBtn3")->isVisible());

    // Escape does not close the dialog.
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());

    report::ShowCapture capture;
    TypeAndEnter(first, "2");
    EXPECT_EQ(first->text(), "000002");
    EXPECT_TRUE(last->hasFocus());
    child<QRadioButton>(&w, "RadioGroup1Item2")->setChecked(true);
    child<QRadioButton>(&w, "RadioGroup2Item1")->setChecked(true);
    child<QComboBox>(&w, "ComboBox1")->setCurrentIndex(1);
    TypeAndEnter(last, "3");  // Enter on the last code confirms
    ASSERT_EQ(capture.shown.size(), 1u);
    const QString text = capture.shown[0].text;
    EXPECT_TRUE(text.contains("000002 2,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("000003 3,50"));
    EXPECT_FALSE(text.contains("000001"));
    // "04 de cada", three to a row: two rows of each product.
    EXPECT_EQ(text.count("000002 2,50"), 6);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(LabelWindows, ComposerMovesLineByLineAndPrints)
{
    TFormEtiqForm w;
    showActive(&w);
    ASSERT_EQ(w.lines().size(), 15u);
    EXPECT_EQ(w.lines()[14]->objectName(), "Edit15");
    TypeAndEnter(w.lines()[0], "1");
    EXPECT_TRUE(w.lines()[1]->hasFocus());
    TypeAndEnter(w.lines()[14], "abc");
    EXPECT_EQ(w.lines()[14]->text(), "ABC");
    EXPECT_TRUE(child<QPushButton>(&w, "BitBtn1")->hasFocus());

    report::ShowCapture capture;
    QTest::keyClick(child<QPushButton>(&w, "BitBtn1"), Qt::Key_Return);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text.count("Cod:000001"), 4);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(LabelWindows, SimpleLabelsDialog)
{
    TFormEtiqsimples w;
    showActive(&w);
    auto* first = child<QLineEdit>(&w, "Edit1");
    EXPECT_EQ(first->text(), "000001");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "000005");
    first->setFocus();
    first->setText(" 4");
    child<QLineEdit>(&w, "Edit2")->setFocus();  // leaving the field applies the six-digit rule
    EXPECT_EQ(first->text(), "000004");

    report::ShowCapture capture;
    click(&w, "BitBtn2");
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text.count("R$ 5,50"), 4);
    EXPECT_EQ(capture.shown[0].text.count("R$ 4,50"), 1);

    TFormEtiqsimples again;
    showActive(&again);
    click(&again, "BitBtn1");
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(capture.shown.size(), 1u);
}

// Before a sheet whose barcodes cannot all be read is shown, the window says which codes and
// asks; "Não" shows nothing and keeps the window open.
TEST_F(LabelWindows, SimpleLabelsAskBeforePrintingACodeTooLongForItsBars)
{
    SeedProducts({{"000001", "UM", 1}, {"L0NG-CODE-XYZ1", "LONGO", 2}});
    for (const QString answer : {"N", "S"}) {
        SCOPED_TRACE(answer.toStdString());
        TFormEtiqsimples w;
        showActive(&w);
        ScopedMessageAnswerer answers({answer});
        report::ShowCapture capture;
        click(&w, "BitBtn2");
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_EQ(answers.calls()[0].text, labels::UnfitBarcodesQuestion({"L0NG-CODE-XYZ1"}));
        EXPECT_EQ(capture.shown.size(), answer == "S" ? 1u : 0u);
        EXPECT_EQ(w.isVisible(), answer == "N");
    }
}

// A typed range of whole numbers takes the products by the value of their codes: 5 to 6 is
// products 5 and 6, not the ones whose padded text happens to fall between.
TEST_F(LabelWindows, SimpleLabelsOfAWholeNumberRange)
{
    SeedProducts({{"1", "UM", 1}, {"5", "CINCO", 5}, {"6", "SEIS", 6}, {"10", "DEZ", 10}, {"401", "QUATROCENTOS", 401}});
    TFormEtiqsimples w;
    showActive(&w);
    auto* first = child<QLineEdit>(&w, "Edit1");
    auto* last = child<QLineEdit>(&w, "Edit2");
    EXPECT_EQ(first->text(), "1");
    EXPECT_EQ(last->text(), "401");
    first->setFocus();
    first->setText("5");
    last->setFocus();
    last->setText("6");
    first->setFocus();
    EXPECT_EQ(last->text(), "000006");

    report::ShowCapture capture;
    click(&w, "BitBtn2");
    ASSERT_EQ(capture.shown.size(), 1u);
    const QString text = capture.shown[0].text;
    EXPECT_EQ(text.count("R$ 5,00"), 1) << text.toStdString();
    EXPECT_EQ(text.count("R$ 6,00"), 4);
    for (const char* other : {"R$ 1,00", "R$ 10,00", "R$ 401,00"})
        EXPECT_FALSE(text.contains(other)) << other;
}

TEST_F(LabelWindows, LayoutWindowsShowWriteAndRestore)
{
    struct Case {
        std::function<std::unique_ptr<TLabelLayoutForm>()> make;
        QString path;
        QStringList shownDefaults;  // in the window's order
        QStringList writtenAfterFirstField;
    };
    const Case cases[] = {
        {[] { return std::make_unique<TFormAjuEti1>(); }, labels::BarcodeLayoutPath(),
         {"11", "64", "30", "213", "385", "565"}, {"64", "30", "213", "385", "565", "15"}},
        {[] { return std::make_unique<TFormAjuEti2>(); }, labels::SimpleLayoutPath(),
         {"12", "57", "4", "109", "213", "322", "428", "534", "640"},
         {"57", "4", "109", "213", "322", "428", "534", "640", "15"}},
    };
    for (const Case& c : cases) {
        auto w = c.make();
        showActive(w.get());
        EXPECT_EQ(FieldTexts(*w), c.shownDefaults);
        click(w.get(), "BitBtnRetornar");
        EXPECT_FALSE(SettingsFile(c.path).exists());

        w = c.make();
        showActive(w.get());
        w->fields()[0]->setText(" 15 ");
        click(w.get(), "BitBtnConfirmar");
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(SettingsFile::readLines(c.path), c.writtenAfterFirstField);

        w = c.make();
        showActive(w.get());
        EXPECT_EQ(w->fields()[0]->text(), "15");
        click(w.get(), "BitBtnRestaurar");
        EXPECT_EQ(FieldTexts(*w), c.shownDefaults);
        EXPECT_EQ(SettingsFile::readLines(c.path), c.writtenAfterFirstField);  // written only by "Confirmar"
        QTest::keyClick(w->fields()[0], Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
    }
}
