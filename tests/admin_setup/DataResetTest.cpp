/*
 * Tests the data reset at three levels: the mark and group helpers, RunDataReset with its single
 * transaction, and the TFormLimpa window that collects the marks. Seed gives every table a reset
 * can empty exactly two rows, sets stock on the products and puts the cash control rows in a known
 * state. Take reads everything a reset may touch into a Snapshot. Because Snapshot compares whole,
 * one equality check covers the rule that a refused or failed reset leaves every table as it was.
 * The window tests drive the marks through the six edits and answer the products question through
 * ScopedMessageAnswerer.
 */
#include "admin/DataReset.h"
#include "admin/UnitLimpa.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// The tables a full reset empties, CONTCAIXA included, even though it ends with one restarted row
// rather than none.
const QStringList kResetTables = {"PRODUTOS", "ESTFIC",  "TIPBAIXA", "KITMASTER", "KITPROD", "RECARQ",
                                  "RECFIC",   "PAGARQ",  "PAGFIC",   "SERVICO",   "DESPLOJA", "FATURA",
                                  "VALES",    "CONTDATA", "CONTCAIXA"};
// Tables that no reset may touch. Only the first four are reseeded by Seed; the rest keep whatever
// they hold.
const QStringList kKeptTables = {"CLIENTES", "FORNECEDOR", "VENDEDOR", "TIPOS", "FORMAPAGA", "MORLEST", "EMPRESA"};

// Everything a reset may touch: row counts, the stock totals and the cash control rows.
struct Snapshot {
    std::map<QString, int> counts;
    double stock = 0;
    QStringList cashControl;
    // The default comparison checks counts, the stock total and the cash rows together.
    bool operator==(const Snapshot&) const = default;
};

int Count(const QString& table)
{
    return ScalarSql("SELECT COUNT(*) FROM " + table).toInt();
}

Snapshot Take()
{
    Snapshot s;
    for (const QString& t : kResetTables + kKeptTables)
        s.counts[t] = Count(t);
    // COALESCE turns the NULL sum of an empty PRODUTOS into 0, so an emptied table compares as
    // zero stock.
    s.stock = ScalarSql("SELECT COALESCE(SUM(ESTGERAL), 0) FROM PRODUTOS").toDouble();
    // Ordered by ID, so two seeded rows read "7/7","7/7" in a fixed order.
    QSqlQuery q = ExecSql("SELECT CAIXA, NUMEDADOR FROM CONTCAIXA ORDER BY ID");
    while (q.next())
        s.cashControl << q.value(0).toString() + "/" + q.value(1).toString();
    return s;
}

// Two rows in every table a reset empties, products with stock, an open cash register
// with number 7, and a few rows of the tables no reset touches.
void Seed()
{
    // Deleting before inserting leaves exactly two rows per table, whatever earlier tests left.
    for (const QString& t : kResetTables + QStringList{"CLIENTES", "FORNECEDOR", "VENDEDOR", "TIPOS"})
        ExecSql("DELETE FROM " + t);
    for (const QString& t : kResetTables + QStringList{"CLIENTES", "FORNECEDOR", "VENDEDOR", "TIPOS"})
        for (int i = 0; i < 2; ++i)
            ExecSql("INSERT INTO " + t + " (ID) VALUES (?)", {NextGeneratorId(t)});
    ExecSql("UPDATE PRODUTOS SET ESTGERAL = 5");
    // Every CONTCAIXA row gets the same pair, which the tests then read as "7/7".
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 7, NUMEDADOR = 7");
}

ResetRequest All(bool productsConfirmed)
{
    ResetRequest r;
    // Marks every group. productsConfirmed stands for the answer to the separate products
    // question.
    r.marked.fill(true);
    r.productsConfirmed = productsConfirmed;
    return r;
}

} // namespace

TEST(DataReset, MarksAndGroups)
{
    struct Case {
        QString typed, kept;
        bool marked;
    };
    // Only the exact text "S" stays marked. Anything else, including lowercase, blank, a space or
    // "SS", is normalised to "N".
    for (const Case& c : {Case{"S", "S", true}, Case{"N", "N", false}, Case{"x", "N", false}, Case{"", "N", false},
                          Case{" ", "N", false}, Case{"SS", "N", false}}) {
        EXPECT_EQ(NormaliseResetMark(c.typed), c.kept) << c.typed.toStdString();
        EXPECT_EQ(IsResetMarked(NormaliseResetMark(c.typed)), c.marked) << c.typed.toStdString();
    }
    QStringList all;
    for (ResetGroup g : ResetGroupsInOrder())
        all << ResetGroupTables(g);
    // ESTFIC appears twice, once in the products group and once in the stock card group, so either
    // group clears the stock cards.
    EXPECT_EQ(all, QStringList({"PRODUTOS", "ESTFIC", "TIPBAIXA", "KITMASTER", "KITPROD", "ESTFIC", "RECARQ", "RECFIC",
                                "PAGARQ", "PAGFIC", "SERVICO", "DESPLOJA", "FATURA", "VALES", "CONTDATA",
                                "CONTCAIXA"}));
}

TEST(DataReset, EverythingMarkedEmptiesEachGroupAndRestartsTheCashControl)
{
    Seed();
    const Snapshot before = Take();
    const ResetResult r = RunDataReset(All(true));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.tables, QStringList({"PRODUTOS", "ESTFIC", "TIPBAIXA", "KITMASTER", "KITPROD", "ESTFIC", "RECARQ",
                                     "RECFIC", "PAGARQ", "PAGFIC", "SERVICO", "DESPLOJA", "FATURA", "VALES",
                                     "CONTDATA", "CONTCAIXA"}));
    const Snapshot after = Take();
    for (const QString& t : kResetTables)
        EXPECT_EQ(after.counts.at(t), t == "CONTCAIXA" ? 1 : 0) << t.toStdString();
    for (const QString& t : kKeptTables)
        EXPECT_EQ(after.counts.at(t), before.counts.at(t)) << t.toStdString();
    EXPECT_EQ(after.cashControl, QStringList({"0/0"}));
}

TEST(DataReset, StockCardAloneZeroesTheRemainingProducts)
{
    Seed();
    ResetRequest r;
    // Only the stock card group is marked: the products keep their rows but the stock total drops
    // to 0, and no other table or cash row changes.
    r[ResetGroup::StockCard] = true;
    ASSERT_TRUE(RunDataReset(r).ok);
    const Snapshot after = Take();
    EXPECT_EQ(after.counts.at("ESTFIC"), 0);
    EXPECT_EQ(after.counts.at("PRODUTOS"), 2);
    EXPECT_EQ(after.stock, 0.0);
    EXPECT_EQ(after.counts.at("RECARQ"), 2);
    EXPECT_EQ(after.cashControl, QStringList({"7/7", "7/7"}));
}

TEST(DataReset, AFailureInTheMiddleLeavesEveryTableAsItWas)
{
    Seed();
    const Snapshot before = Take();
    QStringList reached;
    // The hook is called with each table name before it is cleared. Throwing at PAGARQ aborts the
    // run after the products, stock card and receivables tables.
    const ResetResult r = RunDataReset(All(true), [&](const QString& table) {
        reached << table;
        if (table == "PAGARQ")
            throw DatabaseError("falha simulada em PAGARQ");
    });
    EXPECT_FALSE(r.ok);
    // The message states both that nothing was changed and the error's own text.
    EXPECT_TRUE(r.message.contains("nenhum arquivo foi alterado"));
    EXPECT_TRUE(r.message.contains("falha simulada em PAGARQ"));
    EXPECT_TRUE(reached.contains("RECARQ")); // products, stock card and receivables went first
    EXPECT_TRUE(Take() == before);
    // The failed run also ends its transaction, so later database work does not run inside it.
    EXPECT_FALSE(InTransaction());
}

TEST(ResetWindow, AllUnmarkedDeletesNothingAndStillSaysDone)
{
    Seed();
    const Snapshot before = Take();
    TFormLimpa form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Reorganiza todos os Arquivos");
    for (QLineEdit* e : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6})
        EXPECT_EQ(e->text(), "N");
    ScopedMessageAnswerer answers;
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    // The "done" message is shown even though no group was marked, with mode "1" and no style.
    ASSERT_EQ(answers.texts(), QStringList({kResetDoneMessage}));
    EXPECT_EQ(answers.calls()[0].mode, "1");
    EXPECT_EQ(answers.calls()[0].style, "");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Take() == before);
}

TEST(ResetWindow, AnsweringNoToProductsSkipsOnlyThatGroup)
{
    Seed();
    const Snapshot before = Take();
    TFormLimpa form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (QLineEdit* e : {form.Edit2, form.Edit4, form.Edit6, form.Edit1})
        e->setText("S");
    // The single queued answer "N" answers the products question, which is asked only because the
    // products field is marked.
    ScopedMessageAnswerer answers({"N"});
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 2);
    EXPECT_EQ(answers.calls()[0].text, kResetProductsQuestion);
    EXPECT_EQ(answers.calls()[0].mode, "2");
    EXPECT_EQ(answers.calls()[0].style, "1");
    EXPECT_EQ(answers.calls()[1].text, kResetDoneMessage);

    const Snapshot after = Take();
    // The products group keeps its rows because the answer was No. The payables tables and the
    // stock cards keep theirs because no marked field covers them.
    for (const char* t : {"PRODUTOS", "ESTFIC", "TIPBAIXA", "KITMASTER", "KITPROD", "PAGARQ", "PAGFIC"})
        EXPECT_EQ(after.counts.at(t), 2) << t;
    for (const char* t : {"RECARQ", "RECFIC", "SERVICO", "DESPLOJA", "FATURA", "VALES", "CONTDATA"})
        EXPECT_EQ(after.counts.at(t), 0) << t;
    EXPECT_EQ(after.stock, before.stock);
    // The cash control still restarts to one "0/0" row.
    EXPECT_EQ(after.cashControl, QStringList({"0/0"}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(ResetWindow, FieldsAcceptOnlySOrNAndEnterCyclesWithoutResetting)
{
    Seed();
    const Snapshot before = Take();
    TFormLimpa form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // Focus order runs Edit2 to Edit6 and then Edit1, which is not the order the fields are
    // numbered in.
    const QList<QLineEdit*> order = {form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6, form.Edit1};
    order[0]->setFocus();
    // Typed text and what each field keeps: "x" and "7" are dropped and leave "N", while a
    // lowercase "s" becomes "S".
    const char* typed[] = {"x", "s", "N", "7", "S", "s"};
    const char* kept[] = {"N", "S", "N", "N", "S", "S"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(order[i]->hasFocus()) << i;
        order[i]->selectAll();
        QTest::keyClicks(order[i], typed[i]);
        QTest::keyClick(order[i], Qt::Key_Return);
        EXPECT_EQ(order[i]->text(), kept[i]) << i;
    }
    EXPECT_TRUE(form.Edit2->hasFocus()); // from the services field back to the products field
    EXPECT_TRUE(form.isVisible());
    // Return only moves focus, so cycling through every field and back deletes nothing, even with
    // some fields marked "S".
    EXPECT_TRUE(Take() == before);
}

TEST(ResetWindow, FailureIsReportedAndTheWindowStaysUsable)
{
    Seed();
    const Snapshot before = Take();
    TFormLimpa form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (QLineEdit* e : {form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6, form.Edit1})
        e->setText("S");
    // The fault hook set on the window reaches the reset run and fails it at CONTDATA, after the
    // products question has been answered "S".
    form.setFaultHook([](const QString& table) {
        if (table == "CONTDATA")
            throw DatabaseError("falha simulada");
    });
    ScopedMessageAnswerer answers({"S"});
    QTest::mouseClick(form.SpeedButtonColor1, Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 2);
    EXPECT_TRUE(answers.calls()[1].text.contains("nenhum arquivo foi alterado"));
    // The failure is the second message, with style "1". The table state is unchanged and the
    // confirm button stays enabled for another try.
    EXPECT_EQ(answers.calls()[1].style, "1");
    EXPECT_TRUE(Take() == before);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.SpeedButtonColor1->isEnabled());
}
