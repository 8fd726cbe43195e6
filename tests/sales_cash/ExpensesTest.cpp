#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "sales/Expenses.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

int addExpense(int caixa, const QString& history, const QVariant& amount)
{
    const int id = NextGeneratorId("DESPLOJA");
    ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (?, ?, ?, ?, ?)",
            {id, QDate(2025, 3, 5), history, amount, caixa});
    return id;
}

QStringList histories(int caixa)
{
    QStringList out;
    QSqlQuery q = ExecSql("SELECT HISTORICO FROM DESPLOJA WHERE CAIXA = ? ORDER BY ID", {caixa});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

class ExpensesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        testdb::ClearTables({"DESPLOJA"});
    }
    void TearDown() override { book.close(); }
    expenses::ExpenseBook book{Tabela->TabDespesas};
};

}

TEST_F(ExpensesTest, ANewExpenseIsStampedWithTodayAndTheRegisterAndOnlyThatRegisterIsShown)
{
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 15");
    addExpense(14, "LUZ", 80.0);
    addExpense(15, "AGUA", 20.0);
    book.open(expenses::ReadOpenCashNumber());
    EXPECT_EQ(book.cashNumber(), 15);
    ASSERT_EQ(book.dataset().recordCount(), 1);
    EXPECT_EQ(expenses::HistoryText(book.dataset()), "AGUA");
    EXPECT_EQ(expenses::AmountText(book.dataset()), "20,00");

    book.addNew(QDate(2026, 4, 2));
    EXPECT_EQ(book.save("CAFE E ACUCAR", "12,5"), "");
    EXPECT_FALSE(book.editing());
    QSqlQuery q = ExecSql("SELECT DATA, VALOR, CAIXA FROM DESPLOJA WHERE HISTORICO = 'CAFE E ACUCAR'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate(2026, 4, 2));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.5);
    EXPECT_EQ(q.value(2).toInt(), 15);
    EXPECT_EQ(book.dataset().recordCount(), 2);
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
}

TEST_F(ExpensesTest, AnAmountThatIsNotANumberIsReportedAndNothingIsWritten)
{
    book.open(3);
    book.addNew();
    const QString msg = book.save("TAXI", "12,50,1");
    EXPECT_EQ(msg, "|    Valor invalido -> 12,50,1  |");
    EXPECT_TRUE(book.editing());
    EXPECT_TRUE(histories(3).isEmpty());
    EXPECT_EQ(book.save("TAXI", "12,50"), "");
    EXPECT_EQ(histories(3), QStringList({"TAXI"}));

    // "Alterar" then a new amount edits the same row.
    book.beginEdit();
    EXPECT_EQ(book.save("TAXI VOLTA", "15"), "");
    EXPECT_EQ(histories(3), QStringList({"TAXI VOLTA"}));
    EXPECT_DOUBLE_EQ(ScalarSql("SELECT VALOR FROM DESPLOJA WHERE CAIXA = 3").toDouble(), 15.0);

    book.removeCurrent();
    EXPECT_TRUE(histories(3).isEmpty());
}

TEST_F(ExpensesTest, ClosingRemovesTheEmptyExpensesOfTheRegisterOnly)
{
    addExpense(15, "ZERO", 0.0);
    addExpense(15, "SEM VALOR", QVariant());
    addExpense(15, "DEVOLUCAO", -5.0);
    addExpense(15, "PAO", 7.0);
    const int typedElsewhere = addExpense(15, "OUTRA ESTACAO", 0.0);
    addExpense(16, "OUTRO CAIXA", 0.0);
    book.open(15);
    // Another workstation gives its expense an amount after this window read it.
    ExecSql("UPDATE DESPLOJA SET VALOR = 9 WHERE ID = ?", {typedElsewhere});
    book.addNew(); // "Novo" and then the close button: never written

    EXPECT_EQ(book.removeEmpty(), 2);
    EXPECT_EQ(histories(15), QStringList({"DEVOLUCAO", "PAO", "OUTRA ESTACAO"}));
    EXPECT_EQ(histories(16), QStringList({"OUTRO CAIXA"}));
}
