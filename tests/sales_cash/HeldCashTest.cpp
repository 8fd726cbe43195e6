// The cash register while another workstation keeps its control row (it stopped in the middle
// of a write): opening, closing and reopening give up within their bound, say it is the cash
// register, write nothing, and go through once the row is free.
#include "core/data/BoundedWrite.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "sales/CashRegister.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString control()
{
    return ScalarSql("SELECT CAIXA || '/' || NUMEDADOR FROM CONTCAIXA").toString() + " " +
           ScalarSql("SELECT COUNT(*) FROM CONTDATA").toString();
}

} // namespace

TEST(HeldCashTest, OpeningClosingAndReopeningGiveUpNamingTheCashRegister)
{
    Tabela->closeAll();
    testdb::ClearTables({"CONTDATA"});
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = 0");
    struct Case {
        const char* what;
        std::function<cash::Result()> action;
        cash::Outcome done;
        QString after;
    };
    const std::vector<Case> cases = {
        {"open", [] { return cash::OpenNew("05/03/26", "10"); }, cash::Outcome::Opened, "1/1 1"},
        {"close", [] { return cash::Close(); }, cash::Outcome::Closed, "0/1 1"},
        {"reopen", [] { return cash::Reopen("1"); }, cash::Outcome::Reopened, "1/1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = control();
        {
            testdb::HeldRow held(testdb::DatabasePath(), "UPDATE CONTCAIXA SET CAIXA = CAIXA", 20000);
            ASSERT_TRUE(held.held());
            testdb::ExpectGivenUpInTime(c.action, cash::HeldMessage());
            EXPECT_EQ(control(), before);
        }
        EXPECT_EQ(c.action().outcome, c.done);
        EXPECT_EQ(control(), c.after);
    }
    EXPECT_EQ(cash::HeldMessage(), "Outra estação está gravando o caixa; nada foi gravado. Tente de novo em instantes.");
}
