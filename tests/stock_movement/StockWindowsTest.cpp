// The stock windows driven offscreen as a salon owner would: typing, Enter and the buttons.
#include "StockFixture.h"

#include "core/report/ReportOutput.h"
#include "core/ui/uMensagem.h"
#include "stock/StockMovement.h"
#include "stock/UnitAltLan.h"
#include "stock/UnitAltLan2.h"
#include "stock/UnitEntrada.h"
#include "stock/UnitFicMov2.h"
#include "stock/UnitImpRap.h"
#include "stock/UnitMovEst.h"
#include "stock/UnitRelSai.h"
#include "core/ui/UnitLcProd.h"
#include "support/ModalDriver.h"
#include "support/WindowTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

class StockWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stockfx::Reset();
        stockfx::AddProduct("A1", "ESMALTE", 5, 0, 2, 9.5);
    }
    static void type(QWidget* w, const char* name, const QString& text, bool enter = true)
    {
        auto* e = child<QLineEdit>(w, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        if (enter)
            QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST_F(StockWindowsTest, ManualMovementBooksAnEntryAndClearsTheFields)
{
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 3, 'DISTRIBUIDORA')");
    ScopedMessageAnswerer answers;
    TFormMovEst f;
    showActive(&f);
    type(&f, "Edit1", "a1");
    EXPECT_EQ(child<QLabel>(&f, "LabelNome")->text(), "ESMALTE");
    EXPECT_EQ(child<QLabel>(&f, "LabelEstoque")->text(), "5,000");
    type(&f, "MaskEdit1", "100326");
    type(&f, "Edit2", "compra");
    type(&f, "Edit3", "1");
    EXPECT_TRUE(child<QLineEdit>(&f, "Edit5")->isVisible());
    EXPECT_EQ(child<QLineEdit>(&f, "Edit5")->text(), "9,50");
    type(&f, "Edit4", "10");
    type(&f, "Edit5", "12.90");
    click(&f, "SpeedButtonColor14");
    for (const auto& c : answers.calls())
        ADD_FAILURE() << c.text.toStdString();
    EXPECT_EQ(stockfx::Stock("A1"), 15);
    EXPECT_EQ(ScalarSql("SELECT VALOR FROM PRODUTOS").toDouble(), 12.9);
    EXPECT_EQ(ScalarSql("SELECT HISTORICO FROM ESTFIC").toString(), "COMPRA");
    EXPECT_TRUE(child<QLineEdit>(&f, "Edit1")->text().isEmpty());
    EXPECT_FALSE(child<QLineEdit>(&f, "Edit5")->isVisible());
    // The stock the movement left, in the window's own figures.
    EXPECT_EQ(child<QLabel>(&f, "LabelEstoque")->text(), "15,000");

    // An exit without a date is booked with an empty DATA; a date that does not read is
    // refused with a message and books nothing.
    type(&f, "Edit1", "A1");
    type(&f, "Edit3", "0");
    type(&f, "Edit4", "2");
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(stockfx::Stock("A1"), 13);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC WHERE DATA IS NULL AND SAIDA = 2").toInt(), 1);
    type(&f, "Edit1", "A1");
    type(&f, "MaskEdit1", "310226");
    type(&f, "Edit3", "0");
    type(&f, "Edit4", "2");
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, "Data inválida");
    EXPECT_EQ(stockfx::Stock("A1"), 13);

    type(&f, "Edit1", "A1");
    type(&f, "MaskEdit1", "100326");
    type(&f, "Edit3", "1");
    type(&f, "Edit4", "987,1");
    click(&f, "SpeedButtonColor14");
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(child<QLabel>(&f, "LabelEstoque")->text(), "1.000,100");
}

// A product a workstation still running the older program added has no type (that program
// does not know the column): "…" finds it by name, and its movement books.
TEST_F(StockWindowsTest, TheProductSearchFindsAProductWrittenWithoutAType)
{
    stockfx::AddProduct("B7", "PRANCHA ALISADORA", 4);
    ASSERT_TRUE(ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE CODIGO = 'B7'").isNull());
    ScopedMessageAnswerer answers;
    TFormMovEst f;
    showActive(&f);
    testmodal::WhenModal<TFormLcPro>([](TFormLcPro* search) {
        showActive(search);
        QTest::keyClicks(search->searchField(), "prancha");
        search->accept();
    });
    click(&f, "SpeedButton1");
    EXPECT_EQ(child<QLineEdit>(&f, "Edit1")->text(), "B7");
    showActive(&f); // the window is in front again once the search has closed
    type(&f, "Edit1", "", true); // Enter leaves the field with the code the search put there
    EXPECT_EQ(child<QLabel>(&f, "LabelNome")->text(), "PRANCHA ALISADORA");
    type(&f, "Edit3", "0");
    type(&f, "Edit4", "1");
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(stockfx::Stock("B7"), 3);
}

TEST_F(StockWindowsTest, EntryEditorCountsOnlyAfterAlterarAndTheGridDiscardsAnEdit)
{
    stockfx::AddRow("A1", QDate(2026, 3, 1), 10, QVariant());
    ScopedMessageAnswerer answers({"S"});
    TFormAltLan2 f("A1");
    showActive(&f);
    auto* entry = child<QLineEdit>(&f, "DBEdit4");
    EXPECT_EQ(entry->text(), "10");
    EXPECT_FALSE(entry->isEnabled());
    click(&f, "SpeedButtonColor14"); // "Confirme " without "Alterar"
    EXPECT_EQ(stockfx::Stock("A1"), 5);

    click(&f, "SpeedButtonColor13");
    type(&f, "DBEdit4", "7", false);
    child<QTableView>(&f, "DBGrid1")->setFocus(); // entering the grid discards the edit
    EXPECT_EQ(entry->text(), "10");
    EXPECT_FALSE(entry->isEnabled());
    click(&f, "SpeedButtonColor14");
    EXPECT_EQ(stockfx::Stock("A1"), 5);

    click(&f, "SpeedButtonColor13");
    type(&f, "DBEdit4", "8");
    type(&f, "DBEdit5", ""); // Enter in "Saida" confirms
    for (const auto& c : answers.calls())
        ADD_FAILURE() << c.text.toStdString();
    EXPECT_EQ(stockfx::Stock("A1"), 3);
    EXPECT_EQ(entry->text(), "8");

    click(&f, "SpeedButtonColor12");
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, "Deseja Excluir Este Registro ?");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
    EXPECT_EQ(stockfx::Stock("A1"), 3);
}

// A quantity typed with four decimals: the window books, shows and lists the figure the stock
// keeps, and the stock moves by that same figure.
TEST_F(StockWindowsTest, AQuantityWithMoreDecimalsIsBookedAsTheStockKeepsIt)
{
    ScopedMessageAnswerer answers;
    {
        TFormMovEst f;
        showActive(&f);
        type(&f, "Edit1", "A1");
        type(&f, "Edit3", "0");
        type(&f, "Edit4", "0,0005"); // Enter books an exit
        EXPECT_EQ(child<QLabel>(&f, "LabelGravado")->text(), "Saida de 0,001 gravada: ESMALTE");
        EXPECT_EQ(child<QLabel>(&f, "LabelEstoque")->text(), "4,999");
    }
    EXPECT_EQ(ScalarSql("SELECT SAIDA FROM ESTFIC").toDouble(), 0.001);
    EXPECT_EQ(stockfx::Stock("A1"), 4.999);
    {
        TFormAltLan2 f("A1");
        showActive(&f);
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit5")->text(), "0,001");
        click(&f, "SpeedButtonColor13");
        type(&f, "DBEdit5", "0,0004"); // Enter in "Saida" confirms
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit5")->text(), "0");
    }
    EXPECT_EQ(ScalarSql("SELECT SAIDA FROM ESTFIC").toDouble(), 0.0);
    EXPECT_EQ(stockfx::Stock("A1"), 5);
    for (const auto& c : answers.calls())
        ADD_FAILURE() << c.text.toStdString();
}

TEST_F(StockWindowsTest, StockCardAndListingsPrintFromTheirWindows)
{
    stockfx::AddRow("A1", QDate(2026, 2, 1), 10, QVariant());
    stockfx::AddRow("A1", QDate(2026, 3, 5), QVariant(), 3, "VENDA", 25);
    report::ShowCapture cap;
    ScopedMessageAnswerer answers;
    {
        TFormFicMov2 f;
        showActive(&f);
        type(&f, "Edit1", "A1");
        type(&f, "MaskEdit1", "010326");
        type(&f, "MaskEdit2", "310326");
        ASSERT_EQ(cap.shown.size(), 1u);
        EXPECT_TRUE(cap.shown[0].text.contains("PRODUTO  : ESMALTE"));
        EXPECT_TRUE(cap.shown[0].text.simplified().contains("3,0 7,0"));
        EXPECT_TRUE(f.isVisible()) << "the card's window stays open for another run";
    }
    {
        TFormRelSai f;
        showActive(&f);
        type(&f, "MaskEdit1", "010326");
        type(&f, "MaskEdit2", "313126");
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_TRUE(answers.calls()[0].text.startsWith("Erro em uma das datas"));
        type(&f, "Edit1", "A1");
        type(&f, "MaskEdit1", "010326");
        type(&f, "MaskEdit2", "310326");
        ASSERT_EQ(cap.shown.size(), 2u);
        EXPECT_TRUE(cap.shown[1].text.contains("VLR: R$25,00 VENDA"));
        EXPECT_TRUE(cap.shown[1].text.contains("PERIODO DE 01/03/26 a 31/03/26"));
    }
    {
        TFormEntrada f;
        showActive(&f);
        type(&f, "MaskEdit1", "010226");
        type(&f, "MaskEdit2", "280226");
        ASSERT_EQ(cap.shown.size(), 3u);
        EXPECT_TRUE(cap.shown[2].text.contains("Relatorio de Entradas"));
    }
    {
        TFormImpRap f;
        showActive(&f);
        click(&f, "SpeedButtonColor14");
        ASSERT_EQ(cap.shown.size(), 4u);
        EXPECT_TRUE(cap.shown[3].text.contains("VENDA"));
        EXPECT_TRUE(cap.shown[3].text.simplified().contains("TOTAL GERAL 47,50")); // 5 x 9,50
    }
}

} // namespace

// The product code of "Movimenta Estoque", "Altera Lançamento" and the stock card takes what
// the column holds (14 characters): a longer code typed is cut there and told as not found, in
// the window's own words, never refused by the database; a whole 14-character code is found.
TEST_F(StockWindowsTest, AProductCodeTakesWhatItsColumnHoldsAndAnUnknownOneIsNotFound)
{
    const QString whole = "ABCDEFGHIJ1234"; // 14 characters, the column's width
    stockfx::AddProduct(whole, "CONDICIONADOR", 1);
    const struct {
        const char* typed;
        const char* kept;
        const char* name; // the name shown, empty when the code is not found
    } codes[] = {
        {"XYZXYZXYZXYZXYZXYZXY", "XYZXYZXYZXYZXY", ""},
        {"ABCDEFGHIJ1234", "ABCDEFGHIJ1234", "CONDICIONADOR"},
        {"ABCDEFGHIJ1234567", "ABCDEFGHIJ1234", "CONDICIONADOR"},
    };
    TFormMovEst movement;
    TFormAltLan alter;
    TFormFicMov2 card;
    const std::vector<std::pair<QWidget*, const char*>> windows{
        {&movement, "LabelNome"}, {&alter, "Edit2"}, {&card, "Edit2"}};
    for (const auto& [form, nameField] : windows) {
        showActive(form);
        for (const auto& c : codes) {
            SCOPED_TRACE(form->objectName().toStdString() + " " + c.typed);
            ScopedMessageAnswerer answers;
            type(form, "Edit1", c.typed);
            EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text().toStdString(), c.kept);
            QWidget* name = child<QWidget>(form, nameField);
            const QString shown = qobject_cast<QLabel*>(name) ? qobject_cast<QLabel*>(name)->text()
                                                               : qobject_cast<QLineEdit*>(name)->text();
            EXPECT_EQ(shown.toStdString(), c.name);
            const QString expected = QString(c.name).isEmpty() ? stockmove::kProductNotFound : QString();
            EXPECT_EQ(answers.texts().join('\n').toStdString(), expected.toStdString());
            // Nothing left to look up when the window loses the focus on closing.
            child<QLineEdit>(form, "Edit1")->clear();
        }
        form->close();
    }
}

// A product's whole name (40 characters) and a whole history (50) can be read in the fields
// that show them, not only their last words.
TEST_F(StockWindowsTest, NameAndHistoryFieldsShowTheirWholeText)
{
    const QString name = QString("SHAMPOO HIDRATANTE PROFISSIONAL 1000 ML").leftJustified(40, 'M');
    const QString history = QString("COMPRA NOTA FISCAL 123456 DISTRIBUIDORA BELA VISTA").left(50);
    TFormFicMov2 card;
    TFormAltLan alter;
    TFormMovEst movement;
    const std::vector<std::pair<QWidget*, QString>> cases{{&card, name}, {&alter, name}, {&movement, history}};
    for (const auto& [form, text] : cases) {
        showActive(form);
        auto* e = child<QLineEdit>(form, "Edit2");
        e->setText(text);
        EXPECT_GE(e->contentsRect().width(), e->fontMetrics().horizontalAdvance(text) + 6)
            << form->objectName().toStdString();
        form->close();
    }
}
