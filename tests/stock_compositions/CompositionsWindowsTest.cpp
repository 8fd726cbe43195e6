// The compositions manager and its two forms, driven offscreen.
#include "core/data/Sql.h"
#include "core/ui/SGExpBarChart.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/Compositions.h"
#include "stock/UnitCompCadItens.h"
#include "stock/UnitCompCadastra.h"
#include "stock/uComposicoes.h"
#include "support/ModalDriver.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace wintest;
using testdb::RowList;
using testdb::RowStrings;
namespace cp = compositions;

namespace {

// Reads the display text of a cell through the view's model, so the value is checked as the grid
// formats it, for example "45,50" rather than the stored 45.5.
QString cell(QTableView* grid, int row, int col)
{
    return grid->model()->index(row, col).data().toString();
}

// Collects the horizontal header captions of every model column in order, so a test can compare
// the whole column layout with one list.
QStringList headers(QTableView* grid)
{
    QStringList h;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        h << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return h;
}

// Replaces a field's content by typing. The field is focused and its text selected first, so the
// keys overwrite it instead of appending. The keys go through the widget's own key handling, which
// is how a typed "." reaches the field as ",". An empty text types nothing and leaves the old
// content in place.
void typeInto(QWidget* w, const char* name, const QString& text)
{
    auto* e = child<QLineEdit>(w, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// A form driven inside its own exec(): made active first (keys and focus changes need it,
// also when other programs share the screen), and closed when the step left it open, so a
// failing step cannot hang the test.
template <typename Form>
void driveForm(std::function<void(Form*)> step)
{
    // driveForm has to be called before the click that opens the form, because the step runs while
    // that click is still inside the form's exec().
    testmodal::WhenModal<Form>([step](Form* f) {
        showActive(f);
        step(f);
        // If the step left the form open, reject() ends its exec(), so the click that opened it
        // returns and the test goes on with a recorded failure.
        if (f->isVisible()) {
            ADD_FAILURE() << "the form stayed open";
            f->reject();
        }
    });
}

class CompositionsWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from empty composition, item and product tables. The two products
        // seeded here are used by code: 10 costs 2.5 and 20 costs 10, and these costs produce the
        // totals the item sheet shows.
        testdb::ClearTables({"KITMASTER", "KITPROD", "PRODUTOS"});
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO) VALUES (GEN_ID(PRODUTOS,1), '10', 'SHAMPOO', 2.5)");
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO) VALUES (GEN_ID(PRODUTOS,1), '20', 'TINTURA', 10)");
    }
};

}

TEST_F(CompositionsWindowsTest, ManagerListsCreatesAltersAndDeletes)
{
    // Save takes the code, name, price and commission in the order the KITMASTER query below reads
    // them back. AddItem takes the composition, product code, product name and quantity.
    ASSERT_TRUE(cp::Save(false, {"K2", "MANICURE", "20", "10"}).saved);
    ASSERT_TRUE(cp::AddItem("K2", "10", "SHAMPOO", "2").saved);
    // Catches any message box the window raises while it loads, so none waits for a user.
    ScopedMessageAnswerer answers;
    TfrmComposicoes w;
    showActive(&w);
    EXPECT_EQ(w.caption(), "Gestão de Composições");
    auto* chart = child<TQRExpBarChart>(&w, "QRExpBarChart1");
    ASSERT_TRUE(chart);
    // The chart is checked only for the size and point count it is built with.
    EXPECT_EQ(chart->size(), QSize(10, 10));
    EXPECT_EQ(chart->NumberOfPoints(), 4);
    auto* pages = child<QTabWidget>(&w, "PageControl1");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(0), "Composições");
    EXPECT_EQ(pages->tabText(1), "Itens da Composição");
    auto* kits = child<QTableView>(&w, "GridKits");
    EXPECT_EQ(headers(kits), QStringList({"CODIGO", "NOME", "VALOR", "COMISSAO"}));
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "Total R$   0,00");
    // The first composition's items are read at once.
    EXPECT_EQ(w.items().rowCount(), 1);

    // "Novo": a price typed with a point.
    driveForm<TFormCompCadastra>([](TFormCompCadastra* f) {
        // A new composition's price field starts at "0".
        EXPECT_EQ(f->caption(), "CADASTRO DE COMPOSIÇÃO");
        EXPECT_EQ(child<QLineEdit>(f, "Edit3")->text(), "0");
        typeInto(f, "Edit1", "a1");
        typeInto(f, "Edit2", "escova");
        typeInto(f, "Edit3", "45.5");
        // The "." typed in the price field is turned into ",".
        EXPECT_EQ(child<QLineEdit>(f, "Edit3")->text(), "45,5");
        click(f, "SpeedButtonColor14");
    });
    // Opens the form driven above. The new composition sorts before K2, so it is row 0, with its
    // code and name upper-cased and its price shown with two decimals.
    click(&w, "SpeedButtonColor11");
    ASSERT_EQ(w.kits().rowCount(), 2);
    EXPECT_EQ(cell(kits, 0, 0), "A1");
    EXPECT_EQ(cell(kits, 0, 1), "ESCOVA");
    EXPECT_EQ(cell(kits, 0, 2), "45,50");

    // "Alterar" the current (first) one.
    driveForm<TFormCompCadastra>([](TFormCompCadastra* f) {
        // In alter mode the caption names the composition, and the code field is shown but
        // disabled.
        EXPECT_EQ(f->caption(), "ALTERA COMPOSIÇÃO A1");
        auto* code = child<QLineEdit>(f, "Edit1");
        EXPECT_EQ(code->text(), "A1");
        EXPECT_FALSE(code->isEnabled());
        EXPECT_EQ(child<QLineEdit>(f, "Edit3")->text(), "45,50");
        EXPECT_EQ(child<QLineEdit>(f, "Edit4")->text(), "0");
        typeInto(f, "Edit2", "escova longa");
        typeInto(f, "Edit4", "12,5");
        click(f, "SpeedButtonColor14");
    });
    // The typed "12,5" is stored as 12.500. K2 keeps the values it was saved with.
    click(&w, "SpeedButtonColor13");
    EXPECT_EQ(RowStrings("SELECT CODIGO, NOME, VALOT, COMISSAO FROM KITMASTER ORDER BY CODIGO"),
              RowList({"A1|ESCOVA LONGA|45.500|12.500", "K2|MANICURE|20.000|10.000"}));

    // "Excluir" the second one, with its items, after the question.
    kits->setCurrentIndex(kits->model()->index(1, 0));
    {
        // Answers "S" to the confirmation question. The recorded call keeps both the question text
        // and its mode.
        ScopedMessageAnswerer yes({"S"});
        click(&w, "SpeedButtonColor12");
        ASSERT_EQ(yes.calls().size(), 1);
        EXPECT_EQ(yes.calls()[0].text, "Excluir a composição selecionada?");
        EXPECT_EQ(yes.calls()[0].mode, "2");
    }
    EXPECT_EQ(RowStrings("SELECT CODIGO FROM KITMASTER"), RowList({"A1"}));
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM KITPROD").toInt(), 0);
    EXPECT_EQ(w.kits().rowCount(), 1);
}

TEST_F(CompositionsWindowsTest, CreateFormRefusesAndStaysOpen)
{
    ASSERT_TRUE(cp::Save(false, {"K1", "ESCOVA", "0", "0"}).saved);
    TFormCompCadastra f;
    showActive(&f);
    // The code field accepts at most 10 characters.
    EXPECT_EQ(child<QLineEdit>(&f, "Edit1")->maxLength(), 10);
    struct Case {
        const char* code;
        const char* name;
        QString message;
    };
    // Each case is refused for one reason: "0" is an invalid code, the second case has an empty
    // name, and "k1" upper-cases to the existing K1.
    const Case cases[] = {
        {"0", "X", cp::kMsgInvalidCode},
        {"K3", "", cp::kMsgNameRequired},
        {"k1", "OUTRA", cp::kMsgCodeTaken},
    };
    for (const Case& c : cases) {
        ScopedMessageAnswerer answers;
        typeInto(&f, "Edit1", c.code);
        // The name field is cleared explicitly, because typeInto with an empty name would leave
        // the previous case's name in the field.
        child<QLineEdit>(&f, "Edit2")->clear();
        typeInto(&f, "Edit2", c.name);
        click(&f, "SpeedButtonColor14");
        // The case's code is streamed into the assertion, so a failure names the case it belongs
        // to.
        EXPECT_EQ(answers.texts(), QStringList({c.message})) << c.code;
        EXPECT_TRUE(f.isVisible());
    }
    // None of the refused attempts stored anything; only the seeded K1 remains.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM KITMASTER").toInt(), 1);
}

// A refused price or commission leaves every field as typed: correcting only the refused one
// stores what the user typed in the others, never a price of 0 or an emptied code.
TEST_F(CompositionsWindowsTest, ARefusalKeepsEveryFieldAsTyped)
{
    ASSERT_TRUE(cp::Save(false, {"K1", "ESCOVA", "50", "10"}).saved);
    struct Case {
        const char* name;
        bool alter;
        const char* price;
        const char* commission;
        QString message;
        const char* fixField;
        const char* fixed;
        const char* stored; // CODIGO|NOME|VALOT|COMISSAO afterwards
    };
    const Case cases[] = {
        {"new, bad price", false, "45x", "12,5", cp::BadNumberMessage(cp::kMsgBadPrice, "45x"), "Edit3", "45,5", "K7|MANICURE|45.500|12.500"},
        {"new, bad commission", false, "45,5", "1o", cp::BadNumberMessage(cp::kMsgBadCommission, "1o"), "Edit4", "10",
         "K7|MANICURE|45.500|10.000"},
        {"alter, bad commission", true, "62,9", "7x", cp::BadNumberMessage(cp::kMsgBadCommission, "7x"), "Edit4", "7",
         "K1|MANICURE|62.900|7.000"},
        {"alter, bad price", true, "6a", "15", cp::BadNumberMessage(cp::kMsgBadPrice, "6a"), "Edit3", "60", "K1|MANICURE|60.000|15.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both "new" cases save K7, so the row is removed before each case lets it be created
        // again.
        ExecSql("DELETE FROM KITMASTER WHERE CODIGO = 'K7'");
        TFormCompCadastra f;
        // Only the caption is set here, yet the save below updates K1 and the code field shows K1.
        // Alter mode therefore follows from this caption.
        if (c.alter)
            f.setCaption(cp::AlterTitle("K1"));
        showActive(&f);
        if (!c.alter)
            typeInto(&f, "Edit1", "k7");
        typeInto(&f, "Edit2", "manicure");
        typeInto(&f, "Edit3", c.price);
        typeInto(&f, "Edit4", c.commission);
        {
            ScopedMessageAnswerer answers;
            click(&f, "SpeedButtonColor14");
            EXPECT_EQ(answers.texts(), QStringList({c.message}));
        }
        ASSERT_TRUE(f.isVisible());
        // The focus is back on the refused field, whichever field held it at "Confirme ".
        EXPECT_EQ(f.focusWidget(), child<QLineEdit>(&f, c.fixField));
        // The code and name were typed in lower case and are kept upper-cased after the refusal.
        EXPECT_EQ(child<QLineEdit>(&f, "Edit1")->text(), c.alter ? "K1" : "K7");
        EXPECT_EQ(child<QLineEdit>(&f, "Edit2")->text(), "MANICURE");
        EXPECT_EQ(child<QLineEdit>(&f, "Edit3")->text(), c.price);
        EXPECT_EQ(child<QLineEdit>(&f, "Edit4")->text(), c.commission);

        // Only the refused field is retyped. Example: in "alter, bad price", "6a" is replaced by
        // "60" while the commission "15" stays as typed, giving K1|MANICURE|60.000|15.000.
        typeInto(&f, c.fixField, c.fixed);
        ScopedMessageAnswerer none;
        click(&f, "SpeedButtonColor14");
        // The collected message texts are joined into the failure output, so an unexpected refusal
        // shows its wording.
        EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join(";").toStdString();
        EXPECT_TRUE(f.saved());
        const char* code = c.alter ? "K1" : "K7";
        EXPECT_EQ(RowStrings("SELECT CODIGO, NOME, VALOT, COMISSAO FROM KITMASTER WHERE CODIGO = ?", {code}),
                  RowList({c.stored}));
    }
}

// The price, commission and item quantity turn a typed "." into ",", so the limit written
// with "." between thousands is no number there: each refusal names the field, the text and
// the limit as the field takes it, and that limit typed back is stored.
TEST_F(CompositionsWindowsTest, EachNumberRefusalNamesTheLimitAsItsFieldTakesIt)
{
    // Typed into a field that turns "." into ",", the dotted limit becomes the comma-separated
    // asTyped, which the field does not accept as a number.
    const QString dotted = "99.999.999.999,99";
    const QString asTyped = "99,999,999,999,99";
    // Returns the text after the last "até ". For a message ending "Digite um número até
    // 99999999999,99", that is "99999999999,99". A message without "até " yields an empty string,
    // so the retry would type nothing.
    auto limitIn = [](const QString& message) {
        const int at = message.lastIndexOf("até ");
        return at < 0 ? QString() : message.mid(at + 4);
    };
    const struct {
        const char* field;
        QString start;
        const char* stored; // VALOT|COMISSAO
    } cases[] = {
        {"Edit3", cp::kMsgBadPrice, "99999999999.990|10.000"},
        {"Edit4", cp::kMsgBadCommission, "50.000|99999999999.990"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ExecSql("DELETE FROM KITMASTER");
        TFormCompCadastra f;
        showActive(&f);
        typeInto(&f, "Edit1", "k8");
        typeInto(&f, "Edit2", "noiva");
        // Valid values go into both number fields first, and then the case's field is overwritten,
        // so exactly one field is refused.
        typeInto(&f, "Edit3", "50");
        typeInto(&f, "Edit4", "10");
        typeInto(&f, c.field, dotted);
        EXPECT_EQ(child<QLineEdit>(&f, c.field)->text(), asTyped);
        QString message;
        {
            ScopedMessageAnswerer answers;
            click(&f, "SpeedButtonColor14");
            ASSERT_EQ(answers.calls().size(), 1);
            message = answers.calls()[0].text;
        }
        // The message is the field's prefix, then the text as the field holds it, then the limit
        // written without thousands separators.
        EXPECT_EQ(message, c.start + asTyped + "\r\nDigite um número até 99999999999,99");
        typeInto(&f, c.field, limitIn(message));
        ScopedMessageAnswerer none;
        click(&f, "SpeedButtonColor14");
        EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join(";").toStdString();
        EXPECT_TRUE(f.saved());
        // The limit typed back is stored with three decimals (99999999999.990), and the other
        // field keeps its valid value.
        EXPECT_EQ(RowStrings("SELECT VALOT, COMISSAO FROM KITMASTER WHERE CODIGO = 'K8'"), RowList({c.stored}));
    }

    ASSERT_TRUE(cp::Save(false, {"K1", "ESCOVA", "50", "10"}).saved);
    TFormCompCadItens f;
    f.setCompositionCode("K1");
    showActive(&f);
    typeInto(&f, "Edit1", "10");
    // The product lookup that normally runs when the code field is left is called directly, so
    // product 10 is known before the quantity is checked.
    f.Edit1Exit();
    typeInto(&f, "Edit2", dotted);
    QString message;
    {
        ScopedMessageAnswerer answers;
        click(&f, "SpeedButtonColor14");
        ASSERT_EQ(answers.calls().size(), 1);
        message = answers.calls()[0].text;
    }
    EXPECT_EQ(message, cp::kMsgBadQuantity + asTyped + "\r\nDigite um número até 99999999999,99");
    EXPECT_EQ(child<QLineEdit>(&f, "Edit2")->text(), asTyped); // kept to be corrected
    typeInto(&f, "Edit2", limitIn(message));
    ScopedMessageAnswerer none;
    click(&f, "SpeedButtonColor14");
    EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join(";").toStdString();
    EXPECT_TRUE(f.saved());
    // The item is stored for product 10 with the limit as its quantity.
    EXPECT_EQ(RowStrings("SELECT CODPROD, QUANT FROM KITPROD"), RowList({"10|99999999999.990"}));
}

TEST_F(CompositionsWindowsTest, ItemsSheetAddsAndDeletesItems)
{
    ASSERT_TRUE(cp::Save(false, {"K1", "ESCOVA", "50", "10"}).saved);
    ASSERT_TRUE(cp::AddItem("K1", "10", "SHAMPOO", "2").saved);
    ScopedMessageAnswerer answers;
    TfrmComposicoes w;
    showActive(&w);
    auto* kits = child<QTableView>(&w, "GridKits");
    // A click, then the second click of the double-click.
    const QPoint at = kits->visualRect(kits->model()->index(0, 1)).center();
    // The first click selects the row and the double-click that follows it opens that
    // composition's items.
    QTest::mouseClick(kits->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(kits->viewport(), Qt::LeftButton, {}, at);
    auto* pages = child<QTabWidget>(&w, "PageControl1");
    // The double-click switches to the items tab and sets both labels. The cost total is 2.5 × 2 =
    // 5,00.
    ASSERT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(child<QLabel>(&w, "Label1")->text(), "K1 | ESCOVA");
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "  Total custo R$ 5,00");
    auto* items = child<QTableView>(&w, "GridItens");
    EXPECT_EQ(headers(items), QStringList({"CODPROD", "NOME", "QUANT"}));
    EXPECT_EQ(cell(items, 0, 1), "SHAMPOO");

    // The item form: the product is looked up when the code field is left.
    driveForm<TFormCompCadItens>([](TFormCompCadItens* f) {
        // The composition's code is shown on the item form.
        EXPECT_EQ(f->caption(), "CADASTRO DO PRODUTOS");
        EXPECT_EQ(child<QLabel>(f, "LabelKit")->text(), "K1");
        typeInto(f, "Edit1", "20");
        // Leaving the field by Enter is driven in the form's own test; inside exec() the
        // handler is called directly, as a busy test machine may hold back the focus change.
        f->Edit1Exit();
        EXPECT_EQ(child<QLabel>(f, "LabelProduto")->text(), "TINTURA");
        typeInto(f, "Edit2", "1.5");
        click(f, "SpeedButtonColor14");
    });
    // SHAMPOO 2 × 2.5 plus TINTURA 1.5 × 10 gives the new total of 20,00.
    click(&w, "SpeedButtonColor16");
    EXPECT_EQ(w.items().rowCount(), 2);
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "  Total custo R$ 20,00");

    // Row 0 holds product 10, since deleting it leaves only product 20 with quantity 1.500, and
    // the total drops to 1.5 × 10 = 15,00.
    items->setCurrentIndex(items->model()->index(0, 0));
    {
        ScopedMessageAnswerer yes({"S"});
        click(&w, "SpeedButtonColor17");
        EXPECT_EQ(yes.texts(), QStringList({"Excluir o item selecionado?"}));
    }
    EXPECT_EQ(RowStrings("SELECT CODPROD, QUANT FROM KITPROD"), RowList({"20|1.500"}));
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "  Total custo R$ 15,00");
}

TEST_F(CompositionsWindowsTest, ItemFormRefusesACompositionAndAnEmptyList)
{
    {
        ScopedMessageAnswerer answers;
        TfrmComposicoes w;
        showActive(&w);
        // With no composition in the list, adding an item is refused with a platform warning
        // before any form opens.
        click(&w, "SpeedButtonColor16");
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_EQ(answers.calls()[0].kind, MessageCall::Kind::PlatformWarning);
        EXPECT_EQ(answers.calls()[0].text, "Selecione uma composição primeiro.");
    }
    ASSERT_TRUE(cp::Save(false, {"K1", "ESCOVA", "50", "10"}).saved);
    ScopedMessageAnswerer answers;
    TFormCompCadItens f;
    f.setCompositionCode("K1");
    showActive(&f);
    // "Localizar" with a composition chosen: "*" and its code, which no product has.
    testmodal::WhenModal<TFormLcPro>([](TFormLcPro* s) {
        s->findChild<QRadioButton*>("RadioGroup1Item1")->click();
        s->closeButton()->click();
    });
    click(&f, "SpeedButtonColor1");
    auto* code = child<QLineEdit>(&f, "Edit1");
    EXPECT_EQ(code->text(), "*K1");
    EXPECT_EQ(f.focusWidget(), code);
    // Offscreen, the form is not made active again by itself when the search closes.
    showActive(&f);
    // Enter on the code runs the lookup. "*K1" matches no product, so the message is shown with
    // its wording exactly as the form writes it.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(answers.texts(), QStringList({"Produto não localiado"}));
    typeInto(&f, "Edit2", "1");
    click(&f, "SpeedButtonColor14");
    // Confirming without a found product is refused as a fill-in error, and the form stays open.
    EXPECT_EQ(answers.texts(), QStringList({"Produto não localiado", "Erro no preenchimento"}));
    EXPECT_TRUE(f.isVisible());

    // A name found for one code does not vouch for another typed after it.
    typeInto(&f, "Edit1", "10");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(&f, "LabelProduto")->text(), "SHAMPOO");
    // Appending "9" makes the code "109". The product name found for "10" is cleared, so the
    // following confirm stores no item.
    QTest::keyClicks(code, "9");
    EXPECT_EQ(child<QLabel>(&f, "LabelProduto")->text(), "");
    click(&f, "SpeedButtonColor14");
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM KITPROD").toInt(), 0);

    // Leaving an empty code ends the form.
    code->clear();
    code->setFocus();
    // Enter on an empty code closes the form.
    QTest::keyClick(code, Qt::Key_Return);
    // Waits in steps of 10 ms for up to about 2 seconds for the form to hide, and stops as soon as
    // it does.
    for (int i = 0; i < 200 && f.isVisible(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(f.isVisible());
}

// A price raised through "Alterar" is read whole in the list afterwards, thousands included:
// the price column is at least as wide as its cell needs.
TEST_F(CompositionsWindowsTest, ListShowsWholePricesAfterAnAlteration)
{
    ASSERT_TRUE(cp::Save(false, {"K9", "DIA DA NOIVA", "85", "10"}).saved);
    TfrmComposicoes w;
    showActive(&w);
    auto* kits = child<QTableView>(&w, "GridKits");
    driveForm<TFormCompCadastra>([](TFormCompCadastra* f) {
        typeInto(f, "Edit3", "12500");
        click(f, "SpeedButtonColor14");
    });
    click(&w, "SpeedButtonColor13");
    // The raised price is listed as "12500,00".
    ASSERT_EQ(cell(kits, 0, 2), "12500,00");
    // Builds a style option like the one the view uses for its cells and asks the delegate for the
    // width that cell needs. The column must be at least that wide for the whole price to show.
    QStyleOptionViewItem option;
    option.initFrom(kits->viewport());
    option.font = kits->font();
    const int needed = kits->itemDelegate()->sizeHint(option, kits->model()->index(0, 2)).width();
    EXPECT_GE(kits->columnWidth(2), needed);
}
