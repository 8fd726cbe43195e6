// The close of a comanda while another workstation keeps a row it writes (it stopped in the
// middle of a write): a product's stock, the comanda, the client, the sales' control number.
// The close gives up within its bound, says which, leaves every table as it was, and goes
// through once the row is free.
#include "CloseFixture.h"

#include "core/data/BoundedWrite.h"
#include "sales/CheckoutScreen.h"
#include "sales/Comanda.h"
#include "sales/ComandaClose.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace closefx;
using namespace checkout;

namespace {

CloseRequest cashRequest()
{
    CloseRequest r;
    r.comanda = 12;
    r.clientCodeText = "7";
    r.payments = {{{1, "60"}, {2, "0"}, {3, "0"}}};
    r.discountText = "0";
    r.feeText = "0";
    r.openCashDate = "10/03/26";
    r.today = QDate(2026, 3, 11);
    return r;
}

} // namespace

TEST(HeldRowCloseTest, TheCloseGivesUpNamingTheHeldRowAndWritesNothing)
{
    struct Case {
        const char* what;
        QString hold;
        QString message;
    };
    const std::vector<Case> cases = {
        {"product", "UPDATE PRODUTOS SET ESTGERAL = ESTGERAL WHERE CODIGO = 'P2'",
         ProductHeldMessage("P2", "PRODUTO P2")},
        {"comanda", "UPDATE CABMESA SET STATUS = STATUS WHERE MESA = 12", comanda::ComandaHeldMessage(12)},
        {"client", "UPDATE CLIENTES SET NOME = NOME WHERE CODIGO = 7", ClientHeldMessage(7, "ANA SOUZA")},
        {"control number", "UPDATE EMPRESA SET NUMERADOR = NUMERADOR", ControlNumberHeldMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSalon();
        AddProduct("P1", 10, 30);
        AddProduct("P2", 5, 20);
        AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 2, 25, 5}, {"P2", "ESCOVA", 1, 5, 5}});
        const RowList before = Snapshot();
        {
            testdb::HeldRow held(testdb::DatabasePath(), c.hold, 20000);
            ASSERT_TRUE(held.held());
            testdb::ExpectGivenUpInTime([] { CloseComanda(cashRequest()); }, c.message);
            EXPECT_EQ(Snapshot(), before);
        }
        const CloseResult r = CloseComanda(cashRequest());
        EXPECT_EQ(r.status, CloseResult::Status::Closed);
        EXPECT_EQ(r.control, 124);
        EXPECT_EQ(Rows("SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO"), RowList({"P1|8.000", "P2|4.000"}));
        EXPECT_TRUE(Rows("SELECT * FROM CABMESA").empty());
    }
    EXPECT_EQ(ProductHeldMessage("P2", "PRODUTO P2"),
              "Outra estação está gravando o produto P2 - PRODUTO P2; nada foi gravado. Tente de novo em instantes.");
}

// What the user typed is checked before anything waits: too little paid is told at once,
// even while another workstation keeps the control number every close takes.
TEST(HeldRowCloseTest, TooLittlePaidIsToldAtOnceWhileTheControlNumberIsHeld)
{
    ResetSalon();
    AddProduct("P1", 10, 30);
    AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 2, 25, 5}});
    const RowList before = Snapshot();
    CloseRequest r = cashRequest();
    r.payments = {{{1, "10"}, {2, "0"}, {3, "0"}}};
    testdb::HeldRow held(testdb::DatabasePath(), "UPDATE EMPRESA SET NUMERADOR = NUMERADOR", 20000);
    ASSERT_TRUE(held.held());
    QElapsedTimer elapsed;
    elapsed.start();
    const CloseResult result = CloseComanda(r);
    EXPECT_LT(elapsed.elapsed(), kWriteWaitMs / 2) << "the close waited for the held row first";
    EXPECT_EQ(result.status, CloseResult::Status::Insufficient);
    EXPECT_EQ(result.message, InsufficientPaymentMessage());
    EXPECT_EQ(Snapshot(), before);
}

// The checkout's client search rewrites the comanda's client: a comanda the counter sale of
// another workstation holds is waited for in time, and nothing changes until it is free.
TEST(HeldRowCloseTest, TheCheckoutsClientChangeGivesUpOnAHeldComanda)
{
    ResetSalon();
    AddProduct("P1", 10, 30);
    AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 1, 25, 5}});
    const ComandaView comanda = LoadComanda(12);
    const QString client = "SELECT CLIENTE FROM CABMESA WHERE MESA = 12";
    {
        testdb::HeldRow held(testdb::DatabasePath(), "UPDATE CABMESA SET STATUS = STATUS WHERE MESA = 12", 20000);
        ASSERT_TRUE(held.held());
        testdb::ExpectGivenUpInTime([&] { SetComandaClient(comanda, 9); }, comanda::ComandaHeldMessage(12));
        EXPECT_EQ(ScalarSql(client).toInt(), 7);
    }
    SetComandaClient(comanda, 9);
    EXPECT_EQ(ScalarSql(client).toInt(), 9);
}
