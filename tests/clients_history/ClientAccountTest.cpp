// A client's titles turned into current-account lines and balances.
#include "clients/ClientAccount.h"
#include "core/data/Sql.h"
#include "core/text/Dates.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using account::Occasion;

namespace {

QDate d(int day, int month) { return QDate(2026, month, day); }

QVariant dv(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

void addTitle(int client, const QString& number, const QString& name, const QDate& issue, const QDate& due,
              const QDate& paid, double value)
{
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {NextGeneratorId("RECARQ"), number.isEmpty() ? QVariant() : QVariant(number), client, name, dv(issue),
             dv(due), dv(paid), value});
}

// "date|history|due|debit|credit|balance", empty cells empty.
std::vector<std::string> render(const std::vector<account::Line>& lines)
{
    std::vector<std::string> out;
    for (const auto& l : lines) {
        auto money = [](const std::optional<Money>& m) { return m ? m->format("0.00") : QString(); };
        out.push_back(QString("%1|%2|%3|%4|%5|%6")
                          .arg(FormatDate(l.date), l.history, FormatDate(l.due), money(l.debit), money(l.credit),
                               l.balance.format("0.00"))
                          .toStdString());
    }
    return out;
}

class ClientAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::ClearTables({"RECARQ"});
        // Paid at the sale, an open sale title, a typed payment, and another client's title.
        addTitle(7, "01-000123", "MARIA SOUZA", d(2, 3), d(2, 3), d(2, 3), 80.0);
        addTitle(7, "02-000124", "MARIA SOUZA ", d(5, 3), d(5, 4), {}, 150.0);
        addTitle(7, "", ":PAGAMENTO PARCIAL", d(10, 3), {}, d(10, 3), 50.0);
        addTitle(8, "01-000125", "JOANA", d(3, 3), d(3, 3), {}, 999.0);
    }
    std::vector<account::Line> lines(Occasion o)
    {
        return account::BuildLines(account::ReadClientTitles(7), "MARIA SOUZA", o);
    }
};

}  // namespace

TEST_F(ClientAccountTest, StatementKeepsTitleOrderWholeNumbersAndRunningBalance)
{
    // The typed payment has no number, so it comes first in title order.
    const auto got = lines(Occasion::Statement);
    EXPECT_EQ(render(got), (std::vector<std::string>{
                               "10/03/26|:PAGAMENTO PARCIAL|||50,00|-50,00",
                               "02/03/26|Fatura do Titulo 01-000123|02/03/26|80,00||30,00",
                               "02/03/26|Pag do Titulo 01-000123|||80,00|-50,00",
                               "05/03/26|Fatura do Titulo 02-000124|05/04/26|150,00||100,00",
                           }));
    EXPECT_EQ(account::FinalBalance(got), Money::fromCents(10000));
    EXPECT_EQ(got[1].titleId, got[2].titleId);
}

TEST_F(ClientAccountTest, ReceivablesOccasionsOrderByDateAndUseTheirOwnTexts)
{
    // Sale titles name their whole number; the typed payment shows its title number, which
    // it does not have.
    EXPECT_EQ(render(lines(Occasion::ClientChosen)),
              (std::vector<std::string>{
                  "02/03/26|-000123 Debito na CC / Titulo |02/03/26|80,00||80,00",
                  "02/03/26|01-000123 Pagamento do Titulo |02/03/26||80,00|0,00",
                  "05/03/26|-000124 Debito na CC / Titulo |05/04/26|150,00||150,00",
                  "10/03/26||||50,00|100,00",
              }));
    // Rebuild and after an entry leave out titles with all three dates: same balance.
    for (Occasion o : {Occasion::Rebuild, Occasion::AfterEntry})
        EXPECT_EQ(render(lines(o)), (std::vector<std::string>{
                                        "05/03/26|-000124 Debito na CC / Titulo |05/04/26|150,00||150,00",
                                        "10/03/26||||50,00|100,00",
                                    }));
    // After a deletion the typed payment shows its own text.
    EXPECT_EQ(render(lines(Occasion::AfterDeletion))[3], "10/03/26|:PAGAMENTO PARCIAL|||50,00|100,00");
    EXPECT_EQ(render(lines(Occasion::AfterDeletion))[1],
              "02/03/26|Pagamento do Titulo 01-000123|02/03/26||80,00|0,00");
}

TEST_F(ClientAccountTest, TypedHistoriesAreCutButTitleNumbersNever)
{
    addTitle(7, "", ":PAGAMENTO COM CHEQUE DO BANCO DO BRASIL", d(12, 3), {}, d(12, 3), 10.0);
    addTitle(7, "", ":DEBITO DE PRODUTOS LEVADOS PARA CASA", d(12, 3), {}, {}, 20.0);
    addTitle(7, "01-1234567890", "MARIA SOUZA", d(13, 3), d(13, 3), d(13, 3), 5.0);
    for (Occasion o : {Occasion::ClientChosen, Occasion::Rebuild, Occasion::AfterDeletion, Occasion::AfterEntry}) {
        QStringList histories;
        for (const account::Line& l : lines(o))
            histories << l.history;
        // A typed debit shows its own text on every occasion, a typed payment only after a
        // deletion; both cut to the staged width.
        EXPECT_TRUE(histories.contains(":DEBITO DE PRODUTOS LEVAD")) << int(o);
        EXPECT_EQ(histories.contains(":PAGAMENTO COM CHEQUE DO "), o == Occasion::AfterDeletion) << int(o);
        if (o == Occasion::ClientChosen) {
            EXPECT_TRUE(histories.contains("-1234567890 Debito na CC / Titulo "));
            EXPECT_TRUE(histories.contains("01-1234567890 Pagamento do Titulo "));
        }
        if (o == Occasion::AfterDeletion) {
            EXPECT_TRUE(histories.contains("Pagamento do Titulo 01-1234567890"));
        }
    }
}

// A client renamed after buying keeps every line and balance: her titles carry the name she
// had at the sale, and only typed entries begin with ":".
TEST_F(ClientAccountTest, RenamedClientKeepsHerAccount)
{
    for (Occasion o : {Occasion::Statement, Occasion::ClientChosen, Occasion::Rebuild, Occasion::AfterDeletion,
                       Occasion::AfterEntry}) {
        const auto titles = account::ReadClientTitles(7);
        const auto before = account::BuildLines(titles, "MARIA SOUZA", o);
        const auto after = account::BuildLines(titles, "MARIA SOUZA LIMA", o);
        EXPECT_EQ(render(after), render(before)) << int(o);
        EXPECT_EQ(account::FinalBalance(after), account::FinalBalance(before)) << int(o);
    }
    EXPECT_EQ(account::FinalBalance(account::BuildLines(account::ReadClientTitles(7), "M. SOUZA", Occasion::Statement)),
              Money::fromCents(10000));
}

// A title an older installation stored beyond the range is marked on its lines and left out of
// the balance; the client's other titles still add up.
TEST_F(ClientAccountTest, TitleStoredBeyondTheRangeIsMarkedAndLeftOutOfTheBalance)
{
    addTitle(7, "02-000126", "MARIA SOUZA", d(6, 3), d(6, 4), {}, 1e20);
    const auto got = lines(Occasion::Statement);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_TRUE(got[4].outOfRange);
    EXPECT_EQ(got[4].debit, Money());
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const account::Line& l) { return l.outOfRange; }), 1);
    EXPECT_EQ(account::FinalBalance(got), Money::fromCents(10000));
}

TEST(ClientAccountRules, WhichTitlesOweFirst)
{
    struct Case {
        const char* what;
        account::Title title;
        Occasion occasion;
        int debits, credits;
    };
    const Money v = Money::fromCents(1000);
    const Case cases[] = {
        {"sale title settled without due date: statement gives only the credit",
         {1, "01-1", "ANA", d(1, 3), {}, d(2, 3), v}, Occasion::Statement, 0, 1},
        {"the same title in the receivables window owes first", {1, "01-1", "ANA", d(1, 3), {}, d(2, 3), v},
         Occasion::ClientChosen, 1, 1},
        {"typed entry settled on entry: credit only", {2, "", ":ACERTO", d(1, 3), {}, d(1, 3), v},
         Occasion::Statement, 0, 1},
        {"typed debit: debit only", {3, "", ":DEBITO", d(1, 3), {}, {}, v}, Occasion::Statement, 1, 0},
        {"no issue date: no debit line", {4, "01-2", "ANA", {}, d(1, 3), {}, v}, Occasion::Statement, 0, 0},
        {"name compared trimmed", {5, "01-3", "  ANA ", d(1, 3), d(1, 3), d(1, 3), v}, Occasion::Statement, 1, 1},
        {"sale title under the name before a rename", {6, "01-4", "ANA PAULA", d(1, 3), d(1, 3), d(2, 3), v},
         Occasion::Statement, 1, 1},
        {"the same in the receivables window", {6, "01-4", "ANA PAULA", d(1, 3), d(1, 3), d(2, 3), v},
         Occasion::ClientChosen, 1, 1},
        {"typed payment is no sale whatever the name", {7, "", ":ANA", d(1, 3), {}, d(1, 3), v},
         Occasion::ClientChosen, 0, 1},
    };
    for (const Case& c : cases) {
        const auto got = account::BuildLines({c.title}, "ANA", c.occasion);
        int debits = 0, credits = 0;
        for (const auto& l : got)
            (l.isDebit() ? debits : credits)++;
        EXPECT_EQ(debits, c.debits) << c.what;
        EXPECT_EQ(credits, c.credits) << c.what;
    }
}

TEST(ClientAccountRules, ClientWithoutTitlesHasNoLinesAndOwesNothing)
{
    testdb::ClearTables({"RECARQ"});
    const auto got = account::BuildLines(account::ReadClientTitles(42), "NINGUEM", Occasion::Statement);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(account::FinalBalance(got), Money());
}
