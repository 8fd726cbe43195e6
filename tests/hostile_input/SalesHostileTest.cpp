#include "HostileFixture.h"

#include "core/data/UnitTabela.h"
#include "sales/CashRegister.h"
#include "sales/CheckoutScreen.h"
#include "sales/Comanda.h"
#include "sales/ComandaClose.h"
#include "sales/Expenses.h"

#include <gtest/gtest.h>

using namespace hostile;
using namespace checkout;

namespace {

class SalesHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        ResetSalon();
    }

    static CloseRequest request(const QString& paid, const QString& discount = "0", const QString& fee = "0")
    {
        CloseRequest r;
        r.comanda = 12;
        r.clientCodeText = "7";
        r.payments = {{{1, paid}, {2, "0"}, {3, "0"}}};
        r.discountText = discount;
        r.feeText = fee;
        r.openCashDate = "10/03/26";
        r.today = QDate(2026, 3, 11);
        return r;
    }
};

} // namespace

TEST_F(SalesHostile, TheCounterRefusesEveryQuantityAndPriceOutsideTheRange)
{
    AddComanda(4, {});
    using Outcome = comanda::AddLineResult::Outcome;
    struct Case {
        QString quantity, price;
        Outcome outcome;
        QString message;
    };
    std::vector<Case> cases;
    for (const QString& t : NotNumbers() + BeyondRange()) {
        cases.push_back({t, "10", Outcome::BadQuantity, comanda::kMsgBadQuantity});
        cases.push_back({"1", t, Outcome::BadPrice, comanda::kMsgBadPrice});
    }
    // Each factor fits, the line does not: once a free sale, now refused.
    cases.push_back({"99999999999", "99999999999", Outcome::BadQuantity, OutOfRangeMessage()});
    cases.push_back({"-1000000", "1000000", Outcome::BadQuantity, OutOfRangeMessage()});
    const RowList before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity.left(30).toStdString() + " x " + c.price.left(30).toStdString());
        const auto r = comanda::AddLine({"4", "5", "10", c.quantity, c.price, false});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(Snapshot(), before);

    // The edges are stored exactly, and the total adds them to the cent.
    ASSERT_TRUE(comanda::AddLine({"4", "5", "10", "1", "99999999999,99", false}).added());
    ASSERT_TRUE(comanda::AddLine({"4", "5", "10", "-99999999999,99", "1", false}).added());
    ASSERT_TRUE(comanda::AddLine({"4", "5", "10", "3", "0,7", false}).added());
    EXPECT_EQ(testdb::RowStrings("SELECT QUANT, VALOR FROM MESA WHERE MESA = 4 ORDER BY ID"),
              RowList({"1.000|99999999999.990", "-99999999999.990|1.000", "3.000|0.700"}));
    EXPECT_EQ(comanda::ComandaTotal(4).cents(), 210);
}

TEST_F(SalesHostile, AComandaThatCannotBeTotalledIsNeitherShownNorClosed)
{
    // Lines carried over from before the counter refused them.
    for (const auto& lines : std::vector<std::vector<std::pair<double, double>>>{
             {{99999999999, 99999999999}}, {{1e308, 25}}, {{60000000000, 1}, {60000000000, 1}}}) {
        SetUp();
        AddComanda(12, lines);
        EXPECT_TRUE(LoadComanda(12).outOfRange);
        const RowList before = Snapshot();
        CloseResult r;
        ASSERT_NO_THROW(r = CloseComanda(request("0")));
        EXPECT_EQ(r.status, CloseResult::Status::Refused);
        // A line that cannot be valued is named; a total beyond the range is said as such.
        EXPECT_EQ(r.message, lines.size() == 1 ? "O item 10 - ESMALTE da comanda está fora do limite (máximo "
                                                 "99.999.999.999,99)."
                                               : OutOfRangeMessage());
        // The checkout window, asked to open it, says the same.
        EXPECT_EQ(LoadComanda(12).outOfRangeMessage, r.message);
        EXPECT_EQ(Snapshot(), before); // stock untouched, no sale, the comanda still there
    }
    // An amount paid before stored beyond the range: said, never thrown, the comanda kept.
    SetUp();
    AddComanda(12, {{1, 25}});
    ExecSql("UPDATE CABMESA SET VALOR = 1e20 WHERE MESA = 12");
    ComandaView v;
    ASSERT_NO_THROW(v = LoadComanda(12));
    EXPECT_TRUE(v.outOfRange);
    EXPECT_EQ(v.outOfRangeMessage, OutOfRangeMessage());
    const RowList before = Snapshot();
    CloseResult r;
    ASSERT_NO_THROW(r = CloseComanda(request("0")));
    EXPECT_EQ(r.status, CloseResult::Status::Refused);
    EXPECT_EQ(r.message, OutOfRangeMessage());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SalesHostile, TheCloseRefusesDiscountsFeesAndAmountsItCannotBook)
{
    struct Case {
        QString paid, discount, fee;
        CloseResult::Status status;
        QString message;
    };
    std::vector<Case> cases = {
        {"0", "25,01", "0", CloseResult::Status::Refused, DiscountTooLargeMessage()},
        {"0", "1000", "0", CloseResult::Status::Refused, DiscountTooLargeMessage()},
        {"25", "0", "100,01", CloseResult::Status::Refused, FeeTooHighMessage()},
        {"25", "0", "1e308", CloseResult::Status::Refused, OutOfRangeMessage()},
        // A discount or fee that is not a number counts 0: the sale is then simply unpaid.
        {"0", "NaN", "inf", CloseResult::Status::Insufficient, InsufficientPaymentMessage()},
    };
    for (const QString& t : BeyondRange()) {
        cases.push_back({t, "0", "0", CloseResult::Status::Refused, OutOfRangeMessage()});
        cases.push_back({"25", t, "0", CloseResult::Status::Refused, OutOfRangeMessage()});
        cases.push_back({"25", "0", t, CloseResult::Status::Refused, OutOfRangeMessage()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid.left(30).toStdString() + " / " + c.discount.left(30).toStdString() + " / " +
                     c.fee.left(30).toStdString());
        SetUp();
        AddComanda(12, {{1, 25}});
        const RowList before = Snapshot();
        CloseResult r;
        ASSERT_NO_THROW(r = CloseComanda(request(c.paid, c.discount, c.fee)));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(SalesHostile, TheWholeDiscountANegativeOneAndAFullFeeStillClose)
{
    struct Case {
        QString paid, discount, fee;
        RowList invoice, ledger;
    };
    const std::vector<Case> cases = {
        {"0", "25", "0", {"124|0.000"}, {"2|0.000", "6|25.000", "1|25.000"}},
        {"30", "-5", "0", {"124|30.000"}, {"2|30.000", "6|-5.000", "1|25.000"}},
        {"25", "0", "100", {"124|25.000"}, {"2|0.000", "1|0.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount.toStdString() + " / " + c.fee.toStdString());
        SetUp();
        AddComanda(12, {{1, 25}});
        const CloseResult r = CloseComanda(request(c.paid, c.discount, c.fee));
        ASSERT_EQ(r.status, CloseResult::Status::Closed) << r.message.toStdString();
        EXPECT_EQ(testdb::RowStrings("SELECT NOTA, VALOR FROM FATURA"), c.invoice);
        EXPECT_EQ(testdb::RowStrings("SELECT TIPO, VALOR FROM SERVICO ORDER BY ID"), c.ledger);
    }
}

TEST_F(SalesHostile, TheCashFloatIsNeverNegativeNorBeyondTheRange)
{
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    QStringList refused = NotNumbers() + BeyondRange();
    refused << "-0,01" << "-150";
    const RowList before = Snapshot();
    for (const QString& t : refused) {
        SCOPED_TRACE(t.left(40).toStdString());
        const cash::Result r = cash::OpenNew("10/03/26", t, QDate(2026, 3, 10));
        EXPECT_EQ(r.outcome, cash::Outcome::InvalidInput);
        EXPECT_EQ(r.message, cash::kMsgFillDateAndFloat);
    }
    EXPECT_EQ(Snapshot(), before);

    ASSERT_EQ(cash::OpenNew("10/03/26", "99999999999,99", QDate(2026, 3, 10)).outcome, cash::Outcome::Opened);
    ASSERT_EQ(cash::Close().outcome, cash::Outcome::Closed);
    ASSERT_EQ(cash::OpenNew("11/03/26", "0", QDate(2026, 3, 11)).outcome, cash::Outcome::Opened);
    EXPECT_EQ(testdb::RowStrings("SELECT CAIXA, ABERTURA FROM CONTDATA ORDER BY ID"),
              RowList({"12|0.000", "13|99999999999.990", "14|0.000"}));
}

TEST_F(SalesHostile, AnExpenseTakesOnlyAnAmountWithinTheRangeAndAnyHistory)
{
    expenses::ExpenseBook book{Tabela->TabDespesas};
    book.open(12);
    book.addNew(QDate(2026, 3, 10));
    for (const QString& t : NotNumbers() + BeyondRange()) {
        SCOPED_TRACE(t.left(40).toStdString());
        const QString msg = book.save("LUZ", t);
        EXPECT_TRUE(msg.startsWith("|    Valor invalido -> ")) << msg.left(60).toStdString();
        EXPECT_TRUE(book.editing());
    }
    EXPECT_TRUE(testdb::RowStrings("SELECT * FROM DESPLOJA").empty());
    // A history with quotes and SQL is a text like any other, cut to the column.
    const QString history = "'; DELETE FROM DESPLOJA; -- " + QString(60, 'x');
    ASSERT_EQ(book.save(history, "-99999999999,99"), "");
    EXPECT_EQ(testdb::RowStrings("SELECT HISTORICO, VALOR FROM DESPLOJA"),
              RowList({(history.left(expenses::kHistoryLength) + "|-99999999999.990").toStdString()}));
    book.close();
}

TEST(CheckoutScreenHostile, ANumberBeyondTheRangeIsKeptAsTypedForTheCloseToRefuse)
{
    const Money account = Money::fromCents(2500);
    for (const QString& t : BeyondRange()) {
        SCOPED_TRACE(t.left(40).toStdString());
        const DiscountApplied d = ApplyDiscount(account, t, account);
        EXPECT_EQ(d.discountText, t);
        EXPECT_EQ(d.total, account);
        const AmountsLeft a = LeaveAmount(account, Money(), "0", account, {t, "abc", "10"});
        EXPECT_EQ(a.amounts[0], t);
        EXPECT_EQ(a.amounts[1], "0,00");
        EXPECT_EQ(a.rest.amount, Money::fromCents(1500));
    }
}

TEST_F(SalesHostile, AStoredCompositionBeyondTheRangeNamesItsLineAndKeepsTheComandaOpen)
{
    // Rows an older database holds: an item quantity and a commission no close can book.
    for (const auto& [quant, commission] : std::vector<std::pair<double, double>>{{1e308, 10}, {1e40, 10}, {2, 1e20}}) {
        SCOPED_TRACE(std::to_string(quant) + " / " + std::to_string(commission));
        SetUp();
        ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT, COMISSAO) VALUES (GEN_ID(KITMASTER,1), 'K1', "
                "'ESCOVA', 30, ?)",
                {commission});
        ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), 'K1', '10', ?)", {quant});
        ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR, STATUS) VALUES (GEN_ID(CABMESA,1), 12, 5, 7, "
                "0, 0)");
        ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (GEN_ID(MESA,1), 12, '*K1', "
                "'ESCOVA', 1, 30, 5)");
        const RowList before = Snapshot();
        CloseResult r;
        ASSERT_NO_THROW(r = CloseComanda(request("30")));
        EXPECT_EQ(r.status, CloseResult::Status::Refused);
        EXPECT_EQ(r.message, "O item *K1 - ESCOVA da comanda está fora do limite (máximo 99.999.999.999,99).");
        EXPECT_EQ(Snapshot(), before);
    }
}
