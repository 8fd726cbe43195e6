// Debits and payments typed for a client, the commissions released with them, deletions,
// the debit listing's balances and the titles the period reports select.
#include "clients/Receivables.h"
#include "clients/ReceivablesReports.h"
#include "ReceivablesSeed.h"

#include <gtest/gtest.h>

using namespace rectest;
using receivables::Entry;
using Outcome = receivables::EntryResult::Outcome;

namespace {

class ReceivablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearAll();
        addClient(7, "MARIA SOUZA");
        setCash(12);
    }

    static Entry entry(const QString& kind, const QString& amount = "50,00")
    {
        return Entry{"7", "10/03/26", "", "CORTE", kind, "N", amount};
    }

    static QString row(int id)
    {
        QSqlQuery q = ExecSql("SELECT CODIGO, NOME, EMISSAO, BAIXA, VALOR, VALOR1, CAIXABAIXA, VALOR3, DUPLICATA, "
                              "VENCIMENTO FROM RECARQ WHERE ID = ?",
                              {id});
        if (!q.next())
            return "none";
        QStringList cells;
        for (int i = 0; i < 10; ++i)
            cells << (q.value(i).isNull() ? "-" : q.value(i).toString());
        return cells.join("|");
    }

    static int count(const char* sql) { return ScalarSql(sql).toInt(); }
};

TEST_F(ReceivablesTest, DebitAndPaymentAreStoredAsTheWindowWritesThem)
{
    const auto debit = receivables::Enter(entry("D", "50,5"));
    ASSERT_EQ(debit.outcome, Outcome::Saved);
    EXPECT_EQ(row(debit.titleId), "7|:CORTE|2026-03-10|-|50.5|50.5|-|-|-|-");

    const auto payment = receivables::Enter(entry("c", "20"));
    ASSERT_EQ(payment.outcome, Outcome::Saved);
    EXPECT_EQ(row(payment.titleId), "7|:CORTE|2026-03-10|2026-03-10|20|20|12|20|-|-");

    // The statement then owes 30,50: a debit line and a credit line.
    const auto lines = receivables::Statement(7, "MARIA SOUZA", account::Occasion::AfterEntry);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(account::FinalBalance(lines), Money::fromCents(3050));
}

TEST_F(ReceivablesTest, EntriesThatCannotBeStoredWriteNothing)
{
    struct Case {
        Entry e;
        Outcome outcome;
        QString message;
    } cases[] = {
        {{"abc", "10/03/26", "", "X", "C", "N", "1"}, Outcome::Refused, receivables::kMsgFill},
        {{"", "10/03/26", "", "X", "C", "N", "1"}, Outcome::Refused, receivables::kMsgFill},
        {{"7", "  /  /  ", "", "X", "C", "N", "1"}, Outcome::Refused, receivables::kMsgFill},
        {{"7", "31/02/26", "", "X", "D", "N", "1"}, Outcome::Refused, receivables::kMsgFill},
        {{"7", "10/03/26", "", "X", "D", "N", "dez"}, Outcome::Refused, receivables::kMsgFill},
        {{"7", "10/03/26", "", "X", "D", "N", ""}, Outcome::Refused, receivables::kMsgFill},
        {{"8", "10/03/26", "", "X", "D", "N", "1"}, Outcome::Refused, receivables::kMsgNoClient},
    };
    for (const Case& c : cases) {
        const auto r = receivables::Enter(c.e);
        EXPECT_EQ(r.outcome, c.outcome) << c.e.client.toStdString() << c.e.date.toStdString();
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 0);
}

TEST_F(ReceivablesTest, CashRegisterIsReadWhenTheUserConfirms)
{
    setCash(0);
    const auto closed = receivables::Enter(entry("C"));
    EXPECT_EQ(closed.outcome, Outcome::CashClosed);
    EXPECT_EQ(closed.message, receivables::kMsgCashClosed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 0);

    // Another workstation opens register 13 while the window stays open.
    setCash(13);
    const auto r = receivables::Enter(entry("C"));
    ASSERT_EQ(r.outcome, Outcome::Saved);
    EXPECT_EQ(ScalarSql("SELECT CAIXABAIXA FROM RECARQ WHERE ID = ?", {r.titleId}).toInt(), 13);
}

TEST_F(ReceivablesTest, PaymentReleasesOnlyThePendingCommissionsOfItsSale)
{
    addCommission(123, 7, 40);
    addCommission(123, 7, 10);
    addCommission(123, 9, 30);
    addCommission(123, 2, 80);
    addCommission(124, 7, 25);
    Entry e = entry("D");  // the release goes with a debit as well as with a payment
    e.sale = "000123";
    e.release = " s ";
    const auto r = receivables::Enter(e);
    ASSERT_EQ(r.outcome, Outcome::Saved);
    EXPECT_EQ(r.released, 2);
    QSqlQuery q = ExecSql("SELECT CONTROLE, TIPO, CAIXA FROM SERVICO ORDER BY ID");
    QStringList rows;
    while (q.next())
        rows << QString("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    EXPECT_EQ(rows.join(" "), "123/1/12 123/1/12 123/9/0 123/2/0 124/7/0");

    // "N" releases nothing; a release number that is not a number releases nothing.
    e.sale = "124";
    e.release = "N";
    EXPECT_EQ(receivables::Enter(e).released, 0);
    e.sale = "12a";
    e.release = "S";
    EXPECT_EQ(receivables::Enter(e).released, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SERVICO WHERE CONTROLE = 124 AND TIPO = 7"), 1);
}

// A valid entry stores its title and the release together; a refused entry still releases
// the sale's pending commissions, on their own, and says both outcomes in one message.
TEST_F(ReceivablesTest, RefusedEntryStillReleasesItsSale)
{
    const auto pending = [] { return count("SELECT COUNT(*) FROM SERVICO WHERE TIPO = 7"); };
    Entry e = entry("C");
    e.sale = "123";
    e.release = "S";
    struct Case {
        const char* what;
        QString client, amount;
        QString refusal;
    } cases[] = {
        {"amount that does not read", "7", "x", receivables::kMsgFill},
        {"client code that does not read", "abc", "10", receivables::kMsgFill},
        {"client not on file", "8", "10", receivables::kMsgNoClient},
    };
    for (const Case& c : cases) {
        ExecSql("DELETE FROM SERVICO");
        addCommission(123, 7, 40);
        addCommission(123, 9, 30);
        e.client = c.client;
        e.amount = c.amount;
        const auto r = receivables::Enter(e);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.what;
        EXPECT_TRUE(r.releaseMade) << c.what;
        EXPECT_EQ(r.released, 1) << c.what;
        EXPECT_EQ(r.message, "Comissões da venda 123 liberadas (1).\r\n" + c.refusal) << c.what;
        EXPECT_EQ(pending(), 0) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM SERVICO WHERE TIPO = 1 AND CAIXA = 12"), 1) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 0) << c.what;
    }
    // Nothing pending left: the message says so.
    e.client = "7";
    e.amount = "x";
    EXPECT_EQ(receivables::Enter(e).message,
              "Nenhuma comissão pendente da venda 123 para liberar.\r\n" + receivables::kMsgFill);

    // A title the database refuses: the release stays made, the title is not written.
    ExecSql("DELETE FROM SERVICO");
    addCommission(123, 7, 40);
    ExecSql("CREATE EXCEPTION E_TEST_RECARQ 'recusado'");
    ExecSql("CREATE TRIGGER T_TEST_RECARQ FOR RECARQ BEFORE INSERT AS BEGIN EXCEPTION E_TEST_RECARQ; END");
    e.amount = "10";
    const auto refusedByDatabase = receivables::Enter(e);
    EXPECT_EQ(refusedByDatabase.outcome, Outcome::Refused);
    EXPECT_TRUE(refusedByDatabase.message.startsWith(
        "Comissões da venda 123 liberadas (1).\r\nO lançamento não foi gravado.\r\n"))
        << refusedByDatabase.message.toStdString();
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 0);
    // Without a release the database's refusal reaches the caller, nothing written.
    e.release = "N";
    EXPECT_THROW(receivables::Enter(e), DatabaseError);
    ExecSql("DROP TRIGGER T_TEST_RECARQ");
    ExecSql("DROP EXCEPTION E_TEST_RECARQ");

    // A closed register releases nothing (the release is booked in the open register).
    e.release = "S";
    e.amount = "x";
    addCommission(123, 7, 25);
    setCash(0);
    EXPECT_EQ(receivables::Enter(e).outcome, Outcome::CashClosed);
    EXPECT_EQ(pending(), 1);
    setCash(12);

    // A valid entry stores one title and its release together.
    e.amount = "10";
    const auto r = receivables::Enter(e);
    EXPECT_EQ(r.outcome, Outcome::Saved);
    EXPECT_EQ(r.released, 1);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 1);
}

TEST_F(ReceivablesTest, ReleaseNumbers)
{
    const std::pair<const char*, int> cases[] = {{"000123", 123}, {" 45 ", 45}, {"abc", 9999999}, {"", 9999999},
                                                 {"1,5", 9999999}};
    for (const auto& [typed, number] : cases)
        EXPECT_EQ(receivables::ReleaseSaleNumber(typed), number) << typed;
}

TEST_F(ReceivablesTest, OnlyAShownEntryOfTheChosenClientIsDeleted)
{
    addClient(8, "JOANA");
    const int mine = addTitle(7, "", ":CORTE", d(1, 3), {}, {}, 30);
    const int other = addTitle(8, "", ":ESCOVA", d(1, 3), {}, {}, 20);
    const auto shown = receivables::Statement(7, "MARIA SOUZA", account::Occasion::ClientChosen);
    EXPECT_EQ(receivables::DeletionNumber("abc"), 0);
    EXPECT_EQ(receivables::DeletionNumber(QString::number(mine)), mine);
    EXPECT_FALSE(receivables::DeleteEntry(7, 0, shown));
    EXPECT_FALSE(receivables::DeleteEntry(7, other, shown));
    EXPECT_FALSE(receivables::DeleteEntry(7, mine + other + 100, shown));
    EXPECT_FALSE(receivables::DeleteEntry(7, mine, {}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 2);
    EXPECT_TRUE(receivables::DeleteEntry(7, mine, shown));
    EXPECT_EQ(count("SELECT COUNT(*) FROM RECARQ"), 1);
}

TEST_F(ReceivablesTest, DebitListingBalances)
{
    addClient(1, "SO PAGOS", 99);
    addTitle(1, "01-000100", "SO PAGOS", d(1, 3), d(1, 3), d(1, 3), 80);
    addClient(2, "DEVE TRINTA");
    addTitle(2, "03-000101", "DEVE TRINTA", d(2, 3), d(2, 4), {}, 50);
    addTitle(2, "", ":PAGAMENTO", d(5, 3), {}, d(5, 3), 20);
    addClient(3, "PAGOU DEMAIS");
    addTitle(3, "", ":DEBITO", d(2, 3), {}, {}, 10);
    addTitle(3, "", ":PAGAMENTO", d(3, 3), {}, d(3, 3), 15.255);
    addClient(4, "SEM TITULOS", 12.5);
    addTitle(99, "", ":SEM CLIENTE", d(2, 3), {}, {}, 10);

    recreports::DebitListing();
    const auto debtors = recreports::DebitListing();  // again: the same balances
    QSqlQuery q = ExecSql("SELECT CODIGO, LIMITE FROM CLIENTES ORDER BY CODIGO");
    QStringList all;
    while (q.next())
        all << QString("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toDouble());
    EXPECT_EQ(all.join(" "), "1:0 2:30 3:-5.26 4:0 7:0");

    QStringList listed;
    for (const auto& d : debtors)
        listed << QString("%1 %2 %3").arg(d.code).arg(d.name).arg(d.balance);
    EXPECT_EQ(listed.join(" / "), "2 DEVE TRINTA 30 / 3 PAGOU DEMAIS -5.26");
}

TEST_F(ReceivablesTest, DebitListingRewritesManyBalancesAtOnce)
{
    // Many more changed balances than one batched statement holds: all of them written right.
    ExecSql("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2100) DO BEGIN "
            "INSERT INTO CLIENTES (ID, CODIGO, NOME, LIMITE) VALUES (100000 + :I, 1000 + :I, 'C', 99); "
            "IF (MOD(I, 2) = 0) THEN INSERT INTO RECARQ (ID, CODIGO, EMISSAO, VALOR) "
            "VALUES (100000 + :I, 1000 + :I, DATE '2026-03-01', 1.5); I = I + 1; END END");
    const auto debtors = recreports::DebitListing();
    EXPECT_EQ(debtors.size(), 1050u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTES WHERE LIMITE = 1.5"), 1050);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTES WHERE LIMITE = 0"), 1051);
}

TEST_F(ReceivablesTest, DebitListingCodesAndStoredValues)
{
    // Two clients under one code both owe its titles, listed as registered; a client without
    // a code and a title without a client change nothing but the stale balance.
    addClient(5, "PRIMEIRA DO CINCO", 3);
    addClient(5, "SEGUNDA DO CINCO");
    ExecSql("INSERT INTO CLIENTES (ID, NOME, LIMITE) VALUES (NEXT VALUE FOR CLIENTES, 'SEM CODIGO', 7)");
    addTitle(5, "", ":DEBITO", d(2, 3), {}, {}, 0.1);
    addTitle(5, "", ":DEBITO", d(3, 3), {}, {}, 0.2);
    ExecSql("INSERT INTO RECARQ (ID, EMISSAO, VALOR) VALUES (900, DATE '2026-03-02', 10)");

    const auto debtors = recreports::DebitListing();
    ASSERT_EQ(debtors.size(), 2u);
    EXPECT_EQ(debtors[0].name, "PRIMEIRA DO CINCO");
    EXPECT_EQ(debtors[1].name, "SEGUNDA DO CINCO");
    // Stored and answered to the cent, as the client statement counts it (0,10 + 0,20 in
    // floating point would not be 0,30).
    const double owed = Money::fromCents(30).toDouble();
    EXPECT_EQ(debtors[0].balance, owed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 5 AND LIMITE = 0.3e0"), 2);
    EXPECT_EQ(ScalarSql("SELECT LIMITE FROM CLIENTES WHERE CODIGO = 5 ROWS 1").toDouble(), owed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO IS NULL AND LIMITE = 0"), 1);

    // Balances already right are left alone; a client whose titles changed is rewritten.
    ExecSql("CREATE SEQUENCE S_TEST_CLIENT_WRITES");
    ExecSql("CREATE TRIGGER T_TEST_CLIENT_WRITES FOR CLIENTES AFTER UPDATE AS DECLARE N BIGINT; "
            "BEGIN N = NEXT VALUE FOR S_TEST_CLIENT_WRITES; END");
    recreports::DebitListing();
    EXPECT_EQ(ScalarSql("SELECT GEN_ID(S_TEST_CLIENT_WRITES, 0) FROM RDB$DATABASE").toInt(), 0);
    addTitle(7, "", ":DEBITO", d(4, 3), {}, {}, 12.5);
    EXPECT_EQ(recreports::DebitListing().size(), 3u);
    EXPECT_EQ(ScalarSql("SELECT GEN_ID(S_TEST_CLIENT_WRITES, 0) FROM RDB$DATABASE").toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 7 AND LIMITE = 12.5"), 1);
    ExecSql("DROP TRIGGER T_TEST_CLIENT_WRITES");
    ExecSql("DROP SEQUENCE S_TEST_CLIENT_WRITES");
}

TEST_F(ReceivablesTest, PeriodReportSelection)
{
    addTitle(7, "01-000100", "MARIA SOUZA", d(1, 3), d(1, 3), d(1, 3), 10);
    addTitle(7, "12-000101", "MARIA SOUZA", d(1, 3), d(10, 3), {}, 20);
    addTitle(8, "13-000102", "JOANA", d(1, 3), d(31, 3), {}, 30);
    addTitle(8, "02-000103", "JOANA", d(1, 3), d(1, 4), {}, 40);
    addTitle(7, "", ":DEBITO", d(1, 3), {}, {}, 50);

    using S = recreports::Status;
    struct Case {
        QString type, client;
        S status;
        QString values;
    } cases[] = {
        {recreports::kAllTypes, "0", S::OpenOnly, "20 30"},
        {recreports::kAllTypes, "0", S::Settled, "10"},
        {recreports::kAllTypes, "0", S::All, "10 20 30"},
        {"1", "0", S::All, "20 30"},
        {"0", "0", S::All, "10"},
        {recreports::kAllTypes, "7", S::All, "10 20"},
        {recreports::kAllTypes, "abc", S::All, "10 20 30"},
    };
    for (const Case& c : cases) {
        recreports::Request r;
        r.firstDate = "01/03/26";
        r.lastDate = "31/03/26";
        r.typeItem = c.type;
        r.client = c.client;
        r.status = c.status;
        ASSERT_TRUE(recreports::CheckRequest(r).isEmpty());
        std::vector<BalanceteRow> rows;
        recreports::StageTitles(r, rows);
        QStringList values;
        for (const auto& b : rows)
            values << QString::number(b.Valor);
        EXPECT_EQ(values.join(" "), c.values) << c.type.toStdString() << " " << c.client.toStdString();
    }
    recreports::Request bad;
    bad.firstDate = "01/03/26";
    bad.lastDate = "  /  /  ";
    EXPECT_EQ(recreports::CheckRequest(bad), recreports::kMsgBadDates);
}

}  // namespace
