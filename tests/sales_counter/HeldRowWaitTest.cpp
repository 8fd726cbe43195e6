// The counter sale while another workstation keeps a row it needs (it stopped in the middle of
// a write): the cash control row for an opening, the comanda's row for a line. The action
// gives up within its bound, says which, writes nothing, and goes through once the row is free.
#include "CounterFixture.h"

#include "core/data/BoundedWrite.h"
#include "core/data/UnitTabela.h"
#include "sales/Comanda.h"
#include "support/HeldRow.h"

#include <QElapsedTimer>
#include <functional>

using namespace counter_test;

namespace {

class HeldRowWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        ResetCounterTables();
        SetCash(3);
        AddProduct("10", "CORTE", 45.5);
        AddComanda(4);
    }
};

// Runs the action while `hold` keeps its rows; expects it to give up in time with `message`
// and to have written nothing (`count` unchanged); then runs it again with the row free.
void expectGivenUpThenDone(const QString& hold, const std::function<void()>& action, const QString& message,
                           const QString& count)
{
    const int before = CountRows(count);
    {
        testdb::HeldRow held(testdb::DatabasePath(), hold, 20000);
        ASSERT_TRUE(held.held());
        testdb::ExpectGivenUpInTime(action, message);
        EXPECT_EQ(CountRows(count), before);
    }
    action();
    EXPECT_EQ(CountRows(count), before + 1);
}

} // namespace

TEST_F(HeldRowWaitTest, OpeningWaitsForTheCashRowAtMostItsBound)
{
    const QString holdCash = QStringLiteral("UPDATE CONTCAIXA SET CAIXA = CAIXA");
    for (int number : {7, 0}) {
        SCOPED_TRACE(number);
        const auto open = [number] {
            EXPECT_EQ(comanda::OpenComanda(number, 1, 1).outcome, comanda::OpenResult::Outcome::Opened);
        };
        expectGivenUpThenDone(holdCash, open, comanda::CashHeldMessage(), "SELECT COUNT(*) FROM CABMESA");
    }
    EXPECT_EQ(comanda::CashHeldMessage(),
              "Outra estação está gravando o caixa; nada foi gravado. Tente de novo em instantes.");
}

TEST_F(HeldRowWaitTest, ALineWaitsForItsComandaAtMostItsBoundAndNotForTheCashRow)
{
    const comanda::LineEntry line{"4", "2", "10", "1", "45,50", false};
    expectGivenUpThenDone(
        "UPDATE CABMESA SET STATUS = STATUS WHERE MESA = 4",
        [&] { EXPECT_TRUE(comanda::AddLine(line).added()); }, comanda::ComandaHeldMessage(4),
        "SELECT COUNT(*) FROM MESA");
    EXPECT_EQ(comanda::ComandaHeldMessage(4),
              "Outra estação está gravando o serviço 4; nada foi gravado. Tente de novo em instantes.");

    // A line only reads the register: a held cash row does not hold it up.
    testdb::HeldRow held(testdb::DatabasePath(), "UPDATE CONTCAIXA SET CAIXA = CAIXA", 20000);
    ASSERT_TRUE(held.held());
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(comanda::AddLine(line).added());
    EXPECT_LT(elapsed.elapsed(), 1000);
}
