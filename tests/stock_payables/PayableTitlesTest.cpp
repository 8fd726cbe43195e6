// The payable title's save, delete and lookups against the database.
#include "stock/PayableTitles.h"
#include "tests/stock_payables/PayablesFixture.h"

using namespace paytest;
using payables::Fields;
using payables::Lookup;
using payables::Mode;
using Outcome = payables::SaveResult::Outcome;

namespace {

class PayableTitlesTest : public PayablesFixture {
protected:
    void SetUp() override
    {
        PayablesFixture::SetUp();
        addTitle({"10001-A", 5, "DISTRIBUIDORA BELA", d(1, 3), d(31, 3), {}, 200.0, 0, 1});
        editor.open();
    }
    void TearDown() override
    {
        editor.close();
        PayablesFixture::TearDown();
    }
    Fields show(const QString& title)
    {
        Fields f;
        EXPECT_EQ(editor.leaveTitle(title, &f), Lookup::Found) << title.toStdString();
        return f;
    }
    payables::TitleEditor editor{Tabela->TabPagArq, Tabela->TabPagFic, Tabela->TabForne, Tabela->TabTipBaixa};
};

}  // namespace

TEST_F(PayableTitlesTest, LookupFillsTheFieldsAndTheTypeListNamesEachType)
{
    EXPECT_EQ(editor.typeItems(), QStringList({"001 DINHEIRO", "002 BOLETO"}));
    Fields f = show(" 10001-A ");
    EXPECT_EQ(f.title, "10001-A");
    EXPECT_EQ(f.supplierCode, "5");
    EXPECT_EQ(f.supplierName, "DISTRIBUIDORA BELA");
    EXPECT_EQ(f.issue, "01/03/25");
    EXPECT_EQ(f.due, "31/03/25");
    EXPECT_EQ(f.paid, "");
    EXPECT_EQ(f.value, "200,00");
    EXPECT_EQ(f.interest, "0,00");
    EXPECT_EQ(f.type, "1");
    EXPECT_TRUE(editor.hasShownTitle());

    EXPECT_EQ(editor.leaveTitle("   ", &f), Lookup::Empty);
    EXPECT_EQ(editor.leaveTitle("10001-B", &f), Lookup::NotFound);
    EXPECT_FALSE(editor.hasShownTitle());

    QString name;
    EXPECT_TRUE(editor.supplierName("7", &name));
    EXPECT_EQ(name, "COSMETICOS SOL");
    EXPECT_FALSE(editor.supplierName("9", &name));
    EXPECT_FALSE(editor.supplierName("X", &name));
}

// One table for the three ways a title is saved: created, changed after "Alterar", or
// confirmed as it is.
TEST_F(PayableTitlesTest, SaveWritesTheTitleAndTheMovementRowOfItsMode)
{
    struct Case {
        const char* what;
        Mode mode;
        QString paid;
        testdb::RowList titles, moves;
    };
    const std::vector<Case> cases = {
        {"new title", Mode::New, "",
         {"10001-A|5|DISTRIBUIDORA BELA|2025-03-01|2025-03-31|null|200.000|0.000|1|null",
          "10002-A|7|COSMETICOS SOL|2025-03-05|2025-04-05|null|150.500|1.250|2|ITAU"},
         {"10002-A|7|2025-03-05|2025-04-05|150.500|1.250|D"}},
        {"change with payment date", Mode::Change, "10/04/25",
         {"10001-A|7|COSMETICOS SOL|2025-03-05|2025-04-05|2025-04-10|150.500|1.250|2|ITAU"},
         {"10001-A|7|2025-04-10|2025-04-05|150.500|1.250|C"}},
        {"change without payment date", Mode::Change, "  /  /  ",
         {"10001-A|7|COSMETICOS SOL|2025-03-05|2025-04-05|null|150.500|1.250|2|ITAU"},
         {"10001-A|7|null|2025-04-05|150.500|1.250|C"}},
        {"neither", Mode::None, "10/04/25",
         {"10001-A|7|COSMETICOS SOL|2025-03-05|2025-04-05|2025-04-10|150.500|1.250|2|ITAU"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::ClearTables({"PAGARQ", "PAGFIC"});
        addTitle({"10001-A", 5, "DISTRIBUIDORA BELA", d(1, 3), d(31, 3), {}, 200.0, 0, 1});
        editor.open();
        Fields f;
        if (c.mode == Mode::New) {
            ASSERT_EQ(editor.leaveTitle("10002-A", &f), Lookup::NotFound);
            f = editor.acceptNew({"10002-A", "", "", "", "", "", "2", "ITAU", "", ""});
            EXPECT_EQ(f.type, "2");
            EXPECT_EQ(f.bank, "ITAU");
        } else {
            f = show("10001-A");
            if (c.mode == Mode::Change)
                editor.startChange();
        }
        EXPECT_EQ(editor.mode(), c.mode);
        f.supplierCode = "7";
        f.supplierName = "COSMETICOS SOL";
        f.issue = "05/03/25";
        f.due = "05/04/25";
        f.paid = c.paid;
        f.type = "2";
        f.bank = "ITAU";
        f.value = "150,5";
        f.interest = "1,25";
        EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(moves(), c.moves);
        EXPECT_EQ(editor.mode(), Mode::None);
        EXPECT_FALSE(editor.hasShownTitle());
    }
}

TEST_F(PayableTitlesTest, EmptyFieldsKeepWhatIsStoredAndTheTitleIsStoredTrimmed)
{
    Fields f = show("10001-A");
    f.title = "10001-A   ";
    f.value = "";
    f.interest = " ";
    f.type = "";
    f.issue = "//";
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
    EXPECT_EQ(titles(), testdb::RowList({"10001-A|5|DISTRIBUIDORA BELA|2025-03-01|2025-03-31|null|200.000|0.000|1|"}));

    // A new title of fifteen characters typed with blanks around it; only what was typed.
    ASSERT_EQ(editor.leaveTitle("  ABCDEFGHIJK-123 ", &f), Lookup::NotFound);
    f = editor.acceptNew({"  ABCDEFGHIJK-123 ", "", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
    EXPECT_EQ(titles().back(), "ABCDEFGHIJK-123|null||null|null|null|null|null|null|");
    EXPECT_EQ(moves(), testdb::RowList({"ABCDEFGHIJK-123|null|null|null|null|null|D"}));
}

TEST_F(PayableTitlesTest, AFieldThatDoesNotConvertIsRefusedAndNothingIsWritten)
{
    struct Case {
        QString Fields::*field;
        QString typed;
        payables::Field points;
    };
    const std::vector<Case> cases = {
        {&Fields::supplierCode, "5A", payables::Field::SupplierCode},
        {&Fields::issue, "32/13/25", payables::Field::Issue},
        {&Fields::due, "12/03/", payables::Field::Due},
        {&Fields::paid, "30/02/25", payables::Field::Paid},
        {&Fields::value, "abc", payables::Field::Value},
        {&Fields::value, "1,000.00", payables::Field::Value},
        {&Fields::value, "100.000.000.000,00", payables::Field::Value},
        {&Fields::interest, "2,5%", payables::Field::Interest},
    };
    const testdb::RowList before = titles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        for (bool creating : {false, true}) {
            Fields f;
            if (creating) {
                ASSERT_EQ(editor.leaveTitle("NOVO-1", &f), Lookup::NotFound);
                f = editor.acceptNew({"NOVO-1", "", "", "", "", "", "", "", "", ""});
            } else {
                f = show("10001-A");
                editor.startChange();
            }
            f.*c.field = c.typed;
            const payables::SaveResult r = editor.save(f);
            EXPECT_EQ(r.outcome, Outcome::Refused);
            EXPECT_EQ(r.field, c.points);
            EXPECT_TRUE(r.message.contains(c.typed.trimmed())) << r.message.toStdString();
            EXPECT_EQ(titles(), before);
            EXPECT_TRUE(moves().empty());
        }
    }
}

// The type list left at its prompt puts "Ban" in the type code: the title is saved all the
// same and the text is not stored as a type.
TEST_F(PayableTitlesTest, ATypeCodeThatIsNoNumberIsNotStored)
{
    Fields f = show("10001-A");
    editor.startChange();
    f.type = "Ban";
    f.paid = "05/04/25";
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
    EXPECT_EQ(ScalarSql("SELECT TIPO FROM PAGARQ WHERE DUPLICATA = '10001-A'").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT CAST(BAIXA AS VARCHAR(10)) FROM PAGARQ WHERE DUPLICATA = '10001-A'").toString(),
              "2025-04-05");
    EXPECT_EQ(moves().size(), 1u);

    ASSERT_EQ(editor.leaveTitle("NOVO-1", &f), Lookup::NotFound);
    f = editor.acceptNew({"NOVO-1", "", "", "", "", "", "Ban", "", "", ""});
    f.supplierCode = "5";
    f.value = "10";
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
    EXPECT_TRUE(ScalarSql("SELECT TIPO FROM PAGARQ WHERE DUPLICATA = 'NOVO-1'").isNull());
}

TEST_F(PayableTitlesTest, TheModeBelongsToTheTitleShown)
{
    addTitle({"20002-B", 7, "COSMETICOS SOL", d(2, 3), d(2, 4), {}, 80.0, 0, 2});
    editor.open();

    // "Alterar" pressed before the title is typed: the change keeps its "C" row.
    editor.startChange();
    Fields f = show("20002-B");
    EXPECT_EQ(editor.mode(), Mode::Change);
    f.paid = "03/04/25";
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
    EXPECT_EQ(moves(), testdb::RowList({"20002-B|7|2025-04-03|2025-04-02|80.000|0.000|C"}));
    EXPECT_EQ(editor.mode(), Mode::None);
    ExecSql("DELETE FROM PAGFIC");

    // A new title's mode ends when a title on file is shown: no second insert of it.
    ASSERT_EQ(editor.leaveTitle("NOVO-2", &f), Lookup::NotFound);
    editor.acceptNew({"NOVO-2", "", "", "", "", "", "", "", "", ""});
    f = show("20002-B");
    EXPECT_EQ(editor.mode(), Mode::None);
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PAGARQ WHERE DUPLICATA = '20002-B'").toInt(), 1);
    EXPECT_TRUE(moves().empty());

    // A title typed but never looked up is not written over the row last shown.
    f = show("10001-A");
    f.title = "99999-Z";
    EXPECT_EQ(editor.save(f).outcome, Outcome::NotShown);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PAGARQ WHERE DUPLICATA = '99999-Z'").toInt(), 0);

    // After "Novo" nothing is shown: a confirmation needs the title looked up first.
    editor.startNew();
    EXPECT_EQ(editor.save({"10001-A", "", "", "", "", "", "", "", "", ""}).outcome, Outcome::NotShown);
    EXPECT_EQ(editor.save({}).outcome, Outcome::EmptyTitle);
}

TEST_F(PayableTitlesTest, ClearingThePaymentDateRemovesTheStoredOne)
{
    ExecSql("UPDATE PAGARQ SET BAIXA = ?", {d(9, 4)});
    editor.open();
    Fields f = show("10001-A");
    EXPECT_EQ(f.paid, "09/04/25");
    f.paid = "";
    EXPECT_EQ(editor.save(f).outcome, Outcome::Saved);  // an empty field keeps it
    EXPECT_EQ(ScalarSql("SELECT BAIXA FROM PAGARQ").toDate(), d(9, 4));
    f = show("10001-A");
    f.paid = "";
    EXPECT_EQ(editor.save(f, true).outcome, Outcome::Saved);
    EXPECT_TRUE(ScalarSql("SELECT BAIXA FROM PAGARQ").isNull());
}

TEST_F(PayableTitlesTest, DeleteRemovesTheTitleAndEveryMovementRowOfItsSupplier)
{
    addMove("10001-A", 5, d(1, 3), 200, "D");
    addMove("10001-B", 5, d(1, 3), 50, "D");     // another title
    addMove("10001-A", 7, d(1, 3), 70, "D");     // another supplier
    addMove("10001-A  ", 5, d(9, 4), 200, "C");  // written with trailing blanks
    addMove("10001-A", QVariant(), d(1, 3), 10, "D");  // no supplier: never matches
    addTitle({"10001-A", 5, "DISTRIBUIDORA BELA", d(1, 4), d(30, 4), {}, 90.0, 0, 1});  // same text, later row
    editor.open();

    // Nothing shown: nothing deleted.
    EXPECT_FALSE(editor.removeShown({"10001-A", "5", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(moves().size(), 5u);

    Fields f = show("10001-A");
    EXPECT_TRUE(editor.removeShown(f));
    EXPECT_FALSE(editor.hasShownTitle());
    EXPECT_EQ(titles(), testdb::RowList({"10001-A|5|DISTRIBUIDORA BELA|2025-04-01|2025-04-30|null|90.000|0.000|1|null"}));
    EXPECT_EQ(moves(), testdb::RowList({"10001-B|5|2025-03-01|null|50.000|null|D",
                                        "10001-A|7|2025-03-01|null|70.000|null|D",
                                        "10001-A|null|2025-03-01|null|10.000|null|D"}));
}

// A save whose movement row the database refuses leaves the title as it was: both rows are
// written in one transaction.
TEST_F(PayableTitlesTest, ATitleIsNeverWrittenWithoutItsMovementRow)
{
    ExecSql("CREATE EXCEPTION E_PAGFIC_TEST 'movimento recusado'");
    ExecSql("CREATE TRIGGER T_PAGFIC_TEST FOR PAGFIC BEFORE INSERT AS BEGIN EXCEPTION E_PAGFIC_TEST; END");
    const testdb::RowList before = titles();

    Fields f;
    ASSERT_EQ(editor.leaveTitle("30003-C", &f), Lookup::NotFound);
    f = editor.acceptNew({"30003-C", "5", "X", "01/03/25", "", "", "", "", "10", ""});
    EXPECT_THROW(editor.save(f), DatabaseError);
    f = show("10001-A");
    editor.startChange();
    f.value = "999";
    EXPECT_THROW(editor.save(f), DatabaseError);
    EXPECT_EQ(titles(), before);

    ExecSql("DROP TRIGGER T_PAGFIC_TEST");
    ExecSql("DROP EXCEPTION E_PAGFIC_TEST");
}
