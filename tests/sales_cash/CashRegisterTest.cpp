/*
 * Tests the cash-register functions against the test database: opening, refusals, closing,
 * reopening, numbering after a data reset, captions, and the filter for typing the float. The
 * control row in CONTCAIXA holds the open register in CAIXA, read back as openNumber with 0 when
 * closed, and the last number used in NUMEDADOR; each opening adds a CONTDATA row. SetUp leaves a
 * closed register with no history, and each test then sets its own numbers with setControl.
 */
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "sales/CashRegister.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

void setControl(int caixa, int numedador)
{
    // The statement has no WHERE, so it sets every control row; the tests keep exactly one.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = ?, NUMEDADOR = ?", {caixa, numedador});
}

void addOpening(int number, QDate date, double opening)
{
    // Records register `number` as opened on some earlier date without touching the control row,
    // which is what makes that number reopenable.
    ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (NEXT VALUE FOR CONTDATA, ?, ?, ?)",
            {number, date, opening});
}

int count(const QString& table)
{
    return ScalarSql("SELECT COUNT(*) FROM " + table).toInt();
}

class CashRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tabela's datasets are closed before CONTDATA is emptied and the control row is reset to
        // (0, 0).
        Tabela->closeAll();
        testdb::ClearTables({"CONTDATA"});
        setControl(0, 0);
    }
};

}

TEST_F(CashRegisterTest, OpeningTakesTheNextNumberAndWritesItsDateAndFloat)
{
    // With the register closed and 41 as the last number, the opening takes 41 + 1 = 42, and both
    // openNumber and lastNumber become 42.
    setControl(0, 41);
    const cash::Result r = cash::OpenNew("05/03/25", "150", QDate(2026, 1, 10));
    EXPECT_EQ(r.outcome, cash::Outcome::Opened);
    EXPECT_EQ(r.number, 42);
    EXPECT_EQ(r.message, "|             Foi Aberto Novo Caixa             |");

    const cash::State s = cash::ReadState();
    EXPECT_EQ(s.openNumber, 42);
    EXPECT_EQ(s.lastNumber, 42);
    QSqlQuery q = ExecSql("SELECT CAIXA, DATA, ABERTURA FROM CONTDATA");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
    // The typed "05/03/25", read as day/month/year, is what DATA stores; the QDate passed as the
    // third argument is not.
    EXPECT_EQ(q.value(1).toDate(), QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 150.0);
    EXPECT_FALSE(q.next());

    // Twelve and a half typed with the decimal comma.
    ASSERT_EQ(cash::Close().outcome, cash::Outcome::Closed);
    // A closed register takes the next number, 43; "12,5" is read with a decimal comma as 12.5.
    const cash::Result second = cash::OpenNew("06/03/25", "12,5");
    EXPECT_EQ(second.number, 43);
    EXPECT_DOUBLE_EQ(ScalarSql("SELECT ABERTURA FROM CONTDATA WHERE CAIXA = 43").toDouble(), 12.5);
}

TEST_F(CashRegisterTest, RefusedOpeningsWriteNothing)
{
    struct Case {
        int openNumber;
        QString date, opening;
        cash::Outcome outcome;
        QString message;
    } cases[] = {
        {0, "05/03/25", "abc", cash::Outcome::InvalidInput, "|        Preencha os Campos Data e Valor       |"},
        {0, "  /  /  ", "10", cash::Outcome::InvalidInput, "|        Preencha os Campos Data e Valor       |"},
        {0, "31/02/25", "10", cash::Outcome::InvalidInput, "|        Preencha os Campos Data e Valor       |"},
        {7, "05/03/25", "10", cash::Outcome::AlreadyOpen, "|         Caixa ja aberto...          |"},
    };
    for (const Case& c : cases) {
        // Each case starts from its own open number with 7 as the last number, so any refusal that
        // advanced the numbering would show up as a change from 7.
        setControl(c.openNumber, 7);
        const cash::Result r = cash::OpenNew(c.date, c.opening);
        EXPECT_EQ(r.outcome, c.outcome) << c.date.toStdString() << " " << c.opening.toStdString();
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(cash::ReadState().openNumber, c.openNumber);
        EXPECT_EQ(cash::ReadState().lastNumber, 7);
        EXPECT_EQ(count("CONTDATA"), 0);
    }
}

TEST_F(CashRegisterTest, ClosingKeepsTheLastNumberAndAClosedRegisterSaysSo)
{
    // From the (0, 0) control row left by SetUp, the first opening takes number 1.
    ASSERT_EQ(cash::OpenNew("05/03/25", "0").number, 1);
    const cash::Result closed = cash::Close();
    EXPECT_EQ(closed.outcome, cash::Outcome::Closed);
    EXPECT_EQ(closed.message, "|             O Caixa foi Fechado             |");
    EXPECT_EQ(cash::ReadState().openNumber, 0);
    EXPECT_EQ(cash::ReadState().lastNumber, 1);

    // A second close reports AlreadyClosed with its own message and leaves lastNumber at 1.
    const cash::Result again = cash::Close();
    EXPECT_EQ(again.outcome, cash::Outcome::AlreadyClosed);
    EXPECT_EQ(again.message, "|         Caixa ja Fechado...          |");
    EXPECT_EQ(cash::ReadState().lastNumber, 1);
}

TEST_F(CashRegisterTest, ReopeningTakesOnlyANumberOpenedBefore)
{
    setControl(0, 41);
    // Register 17 was opened earlier while the last number is 41; reopening sets openNumber to 17,
    // leaves lastNumber at 41, and shows no message.
    addOpening(17, QDate(2025, 2, 1), 50);

    const cash::Result r = cash::Reopen("17");
    EXPECT_EQ(r.outcome, cash::Outcome::Reopened);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(cash::ReadState().openNumber, 17);
    EXPECT_EQ(cash::ReadState().lastNumber, 41);

    const cash::Result whileOpen = cash::Reopen("17");
    EXPECT_EQ(whileOpen.outcome, cash::Outcome::AlreadyOpen);
    EXPECT_EQ(whileOpen.message, "|         Caixa ja aberto...          |");

    // The register is closed again first, so that 99, which has no CONTDATA row, is refused as
    // NeverOpened rather than as AlreadyOpen.
    setControl(0, 41);
    const cash::Result never = cash::Reopen("99");
    EXPECT_EQ(never.outcome, cash::Outcome::NeverOpened);
    EXPECT_FALSE(never.message.isEmpty());
    EXPECT_EQ(cash::ReadState().openNumber, 0);

    // Not a number: 0, which leaves the register closed without a word.
    for (const QString& text : {QString("abc"), QString("0"), QString()}) {
        const cash::Result zero = cash::Reopen(text);
        EXPECT_EQ(zero.outcome, cash::Outcome::Unchanged) << text.toStdString();
        EXPECT_TRUE(zero.message.isEmpty());
        EXPECT_EQ(cash::ReadState().openNumber, 0);
    }
}

TEST_F(CashRegisterTest, NumberingStartsAgainAfterTheDataReset)
{
    setControl(0, 230);
    addOpening(230, QDate(2025, 1, 2), 10);
    // What the data reset leaves: CONTDATA empty and one new control row (0, 0) with a new ID.
    testdb::ClearTables({"CONTDATA", "CONTCAIXA"});
    // With no control row at all, both opening and closing report NoControlRow and write nothing.
    const cash::Result noRow = cash::OpenNew("05/03/25", "10");
    EXPECT_EQ(noRow.outcome, cash::Outcome::NoControlRow);
    EXPECT_EQ(cash::Close().outcome, cash::Outcome::NoControlRow);
    EXPECT_EQ(count("CONTDATA"), 0);
    ExecSql("INSERT INTO CONTCAIXA (ID, CAIXA, NUMEDADOR) VALUES (NEXT VALUE FOR CONTCAIXA, 0, 0)");

    // After a fresh (0, 0) control row, numbering restarts at 1 even though 230 was used before
    // the reset.
    EXPECT_EQ(cash::OpenNew("05/03/25", "10").number, 1);
    EXPECT_EQ(cash::Close().outcome, cash::Outcome::Closed);
    EXPECT_EQ(cash::OpenNew("06/03/25", "10").number, 2);
    EXPECT_EQ(count("CONTCAIXA"), 1);
    // LIST joins the ordered CAIXA values, so the two openings read "1,2".
    EXPECT_EQ(ScalarSql("SELECT LIST(CAIXA, ',') FROM (SELECT CAIXA FROM CONTDATA ORDER BY CAIXA)").toString(), "1,2");
}

TEST(CashCaptions, StateAndNumber)
{
    EXPECT_EQ(cash::StateCaption(0), "Caixa Fechado");
    EXPECT_EQ(cash::StateCaption(42), "Caixa Aberto");
    // NumberCaption pads to seven digits, and 0, the closed register, gives an empty caption.
    EXPECT_EQ(cash::NumberCaption(42), "0000042");
    EXPECT_EQ(cash::NumberCaption(0), "");
}

TEST(CashFloatTyping, BlankBecomesZeroDotBecomesCommaAndGarbageIsRefused)
{
    struct Case {
        // before is the field's text, typed the key pressed; the result's text replaces the field,
        // key is the character to insert (null when refused), and error is the message.
        QString before;
        QChar typed;
        QString text;
        QChar key;
        bool error;
    } cases[] = {
        {"", '5', "0", '5', false},
        {"  ", '5', "0", '5', false},
        {"12", '.', "12", ',', false},
        {"12,5", '0', "12,5", '0', false},
        {"12a", '3', "12", QChar(), true},
        {"1,2,", '3', "1,2", QChar(), true},
    };
    for (const Case& c : cases) {
        const cash::FloatKey k = cash::FilterFloatKey(c.before, c.typed);
        EXPECT_EQ(k.text, c.text) << c.before.toStdString();
        EXPECT_EQ(k.key, c.key) << c.before.toStdString();
        EXPECT_EQ(!k.error.isEmpty(), c.error) << c.before.toStdString();
    }
    // The error message quotes the field's text as it was before the key, here "12a".
    EXPECT_EQ(cash::FilterFloatKey("12a", '3').error, "|    erro no preencimento    -> 12a  |");
}
