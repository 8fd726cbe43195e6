/*
 * Drives the users window through its grid, name and password edits, access-type radio buttons and
 * six tick boxes, and checks the MORLEST rows it writes. Selecting a grid row loads that user into
 * the fields. SpeedButtonColor1 starts a new user, SpeedButtonColor2 deletes after a confirmation,
 * and SpeedButtonColor3 saves. ScopedMessageAnswerer records the window's messages and, when given
 * answers, replies to its questions in order. Every user is inserted with the password "1", and
 * each test starts from an empty MORLEST.
 */
#include "admin/UnitManSen.h"
#include "core/data/PasswordHash.h"
#include "core/data/Sql.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int addUser(const QString& name, const QString& master, int chave)
{
    const int id = NextGeneratorId("MORLEST");
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (?, ?, ?, ?, ?)",
            {id, name, HashPassword("1"), master, chave});
    return id;
}

// One character per tick box in the window's order, "X" for ticked and "." otherwise, so "X.X..."
// means boxes one and three.
QString ticked(const TFormManSen& f)
{
    QString s;
    for (QCheckBox* b : f.CheckBoxes)
        s += b->isChecked() ? 'X' : '.';
    return s;
}

// Gives "none" when the id has no row, which is how a deletion is checked.
QString row(int id)
{
    QSqlQuery q = ExecSql("SELECT NOME, MASTER, CHAVE FROM MORLEST WHERE ID = ?", {id});
    return q.next() ? q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString() : "none";
}

class UsersWindow : public ::testing::Test {
protected:
    void SetUp() override { testdb::ClearTables({"MORLEST"}); }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void selectRow(TFormManSen& f, int r)
    {
        // Setting the grid's current index is what makes the window load that user into its
        // fields.
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(r, 0));
    }
};

TEST_F(UsersWindow, ShowsAndStoresMasterAndChave)
{
    const int boss = addUser("CHEFE", "S", 0);
    const int g = addUser("BALCAO", "G", 5);
    ScopedMessageAnswerer answers;
    TFormManSen f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Manutenção de Senha");
    ASSERT_EQ(f.users().size(), 2);
    EXPECT_EQ(f.DBEdit1->text(), "CHEFE"); // the first row at creation
    EXPECT_TRUE(f.RadioItems[0]->isChecked());
    EXPECT_EQ(ticked(f), "......");
    EXPECT_TRUE(f.DBEdit2->text().isEmpty()); // no password is ever shown

    selectRow(f, 1);
    EXPECT_EQ(f.DBEdit1->text(), "BALCAO");
    EXPECT_TRUE(f.RadioItems[1]->isChecked()); // "G" shows as "Funcionário"
    // CHAVE 5 is 1 + 4, so the first and third boxes are ticked.
    EXPECT_EQ(ticked(f), "X.X...");            // CHAVE 5: caixa and produtos

    f.CheckBoxes[5]->setChecked(true);
    // Ticking the sixth box adds 32, so 5 becomes 37. The employee radio stays checked, so the "G"
    // row is saved back as "N".
    click(f.SpeedButtonColor3);
    EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join('/').toStdString();
    EXPECT_EQ(row(g), "BALCAO|N|37");
    EXPECT_EQ(f.currentRow(), 0); // the grid shows the first row again

    selectRow(f, 1);
    // Choosing manager and only the fourth box saves MASTER "S" and CHAVE 8. The other row is left
    // as it was.
    f.RadioItems[0]->setChecked(true);
    for (QCheckBox* b : f.CheckBoxes)
        b->setChecked(false);
    f.CheckBoxes[3]->setChecked(true);
    click(f.SpeedButtonColor3);
    EXPECT_EQ(row(g), "BALCAO|S|8");
    EXPECT_EQ(row(boss), "CHEFE|S|0");
    // The grid's third column is reloaded after the save and shows the new CHAVE.
    EXPECT_EQ(f.DBGrid1->model()->index(1, 2).data().toString(), "8");
}

TEST_F(UsersWindow, NewUserIsStoredHashedAsAnEmployee)
{
    addUser("CHEFE", "S", 63);
    ScopedMessageAnswerer answers;
    TFormManSen f;
    f.show();
    click(f.SpeedButtonColor1);
    EXPECT_TRUE(f.editingNewUser());
    EXPECT_TRUE(f.DBEdit1->text().isEmpty());
    // A new user starts as an employee with nothing ticked.
    EXPECT_TRUE(f.RadioItems[1]->isChecked());
    EXPECT_EQ(ticked(f), "......");

    QTest::keyClicks(f.DBEdit1, "maria");
    click(f.SpeedButtonColor3); // no password yet
    EXPECT_EQ(answers.texts(), QStringList({kUserPasswordMissing}));
    // The refused save keeps the typed name, already upper-cased, so the password can be added and
    // saved again.
    EXPECT_EQ(f.DBEdit1->text(), "MARIA"); // kept for another try
    QTest::keyClicks(f.DBEdit2, "segredo");
    f.CheckBoxes[1]->setChecked(true); // "Imprimir Caixa"
    click(f.SpeedButtonColor3);
    EXPECT_EQ(answers.calls().size(), 1);
    ASSERT_EQ(f.users().size(), 2);
    const int id = f.users()[1].id;
    EXPECT_EQ(row(id), "MARIA|N|2");
    const QString stored = ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = ?", {id}).toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    // The hash verifies against the upper-case form of what was typed.
    EXPECT_TRUE(VerifyPassword(stored, "SEGREDO"));

    click(f.SpeedButtonColor1);
    // Only a password is filled, so the save is refused for the name and the count stays at two.
    f.DBEdit2->setText("X");
    click(f.SpeedButtonColor3);
    EXPECT_EQ(answers.texts().last(), kUserNameMissing);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST").toInt(), 2);
}

TEST_F(UsersWindow, DeleteAsksAndKeepsTheLastManager)
{
    const int boss = addUser("CHEFE", "S", 0);
    const int clerk = addUser("CAIXA", "N", 1);
    TFormManSen f;
    f.show();
    {
        // The "N" answers the delete question with no, so the clerk's row stays.
        ScopedMessageAnswerer answers({"N"});
        selectRow(f, 1);
        click(f.SpeedButtonColor2);
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_EQ(answers.calls()[0].text, "Excluir Usuario?");
        EXPECT_EQ(answers.calls()[0].mode, "2");
        EXPECT_EQ(answers.calls()[0].style, "1");
        EXPECT_EQ(row(clerk), "CAIXA|N|1");
    }
    {
        // The first "S" confirms the delete. The second answers the message that refuses to remove
        // the last manager.
        ScopedMessageAnswerer answers({"S", "S"});
        selectRow(f, 0);
        click(f.SpeedButtonColor2);
        EXPECT_EQ(answers.texts(), QStringList({"Excluir Usuario?", kLastManagerKept}));
        EXPECT_EQ(row(boss), "CHEFE|S|0");

        selectRow(f, 0); // demoting the last manager is refused as well
        f.RadioItems[1]->setChecked(true);
        click(f.SpeedButtonColor3);
        EXPECT_EQ(answers.texts().last(), kLastManagerKept);
        EXPECT_EQ(row(boss), "CHEFE|S|0");
    }
    {
        ScopedMessageAnswerer answers({"S"});
        selectRow(f, 1);
        click(f.SpeedButtonColor2);
        EXPECT_EQ(answers.calls().size(), 1);
        // A confirmed delete of the employee removes the row. The grid then shows the manager as
        // its only row and loads it into the fields.
        EXPECT_EQ(row(clerk), "none");
        ASSERT_EQ(f.users().size(), 1);
        EXPECT_EQ(f.DBEdit1->text(), "CHEFE");
    }
}

} // namespace
