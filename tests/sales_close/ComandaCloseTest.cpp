/*
 * Tests CloseComanda on the fixture salon. Each test seeds comandas, closes comanda 12 through a
 * CloseRequest built by request(), and compares the result fields and the exact rows written to
 * RECARQ, FATURA, SERVICO and ESTFIC, along with the stock and the emptied CABMESA and MESA. For
 * refused, missing or failing closes, Snapshot is taken before and after, so any such close must
 * leave every table as it was. The last test passes a fault callback that throws at a chosen
 * CloseStep, then retries the close without it.
 */
#include "CloseFixture.h"

#include "core/text/Money.h"
#include "sales/ComandaClose.h"

#include <gtest/gtest.h>

using namespace closefx;
using namespace checkout;

namespace {

// Fixed column lists, so each written row compares as one pipe-joined string in insertion order.
const QString kRecArq = "SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, CAIXA, VALOR "
                        "FROM RECARQ ORDER BY ID";
const QString kFatura = "SELECT NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA FROM FATURA ORDER BY ID";
const QString kServico = "SELECT TIPO, VALOR, CONTROLE, CODIGO, COMANDA, CLIENTE, CAIXA, SERVICONOME, SERVICO, "
                         "COMISSAO, DATA FROM SERVICO ORDER BY ID";
const QString kEstFic = "SELECT CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VENDEDOR, VALOR, COMANDA, CAIXA, CLIENTE, "
                        "CODKIT FROM ESTFIC ORDER BY ID";
const QString kStock = "SELECT CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO";

class CloseTest : public ::testing::Test {
protected:
    // P3 gets PESO 0 while P1 and P2 get 30 and 20; the expected COMISSAO values below follow
    // those numbers.
    void SetUp() override
    {
        ResetSalon();
        AddProduct("P1", 10, 30);
        AddProduct("P2", 5, 20);
        AddProduct("P3", 8, 0);
    }

    // Comanda 12 of professional 5 and client 7; the cash register's date is 10/03/26 and
    // today is 11/03/26.
    CloseRequest request(std::array<PaymentRow, 3> payments, const QString& discount = "0",
                         const QString& fee = "0")
    {
        CloseRequest r;
        r.comanda = 12;
        r.clientCodeText = "7";
        r.payments = payments;
        r.discountText = discount;
        r.feeText = fee;
        r.openCashDate = "10/03/26";
        r.today = QDate(2026, 3, 11);
        return r;
    }

    // A successful close deletes the comanda's header and its lines.
    static void expectGone()
    {
        EXPECT_TRUE(Rows("SELECT * FROM CABMESA").empty());
        EXPECT_TRUE(Rows("SELECT * FROM MESA").empty());
    }
};

} // namespace

TEST_F(CloseTest, CashWithChangeAndDiscountWritesEveryRow)
{
    AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 2, 25, 5}, {"P2", "ESCOVA", 1, 10, 6}});
    // Lines total 2 × 25 + 1 × 10 = 60; the discount of 5 brings the total to 55, and 60 paid in
    // cash leaves 5 of change.
    const CloseResult r = CloseComanda(request({{{1, "60"}, {2, "0"}, {3, "0"}}}, "5"));

    ASSERT_EQ(r.status, CloseResult::Status::Closed);
    EXPECT_EQ(r.control, 124);
    EXPECT_EQ(r.accountTotal, Money::fromCents(6000));
    EXPECT_EQ(r.total, Money::fromCents(5500));
    EXPECT_TRUE(r.rest.change);
    EXPECT_EQ(r.rest.amount, Money::fromCents(500));
    EXPECT_EQ(r.rest.caption(), "Troco");

    // The single cash title holds 55, the sale net of change. Every ledger date is the cash
    // register's date, while ULTFATURA takes today's date.
    EXPECT_EQ(Rows(kRecArq),
              RowList({"01-000124|7|ANA SOUZA|2026-03-10|2026-03-10|2026-03-10|5|124|12|55.000"}));
    EXPECT_EQ(Rows(kFatura), RowList({"124|12|2026-03-10|ANA SOUZA|55.000|5|12"}));
    // A type 2 total, a type 6 row for the discount, and one type 1 row per line with quantity ×
    // price; the commissions 30 and 20 match the PESO of P1 and P2.
    EXPECT_EQ(Rows(kServico), RowList({
                                  "2|55.000|124|0|12|7|null|null|null|null|2026-03-10",
                                  "6|5.000|124|null|12|null|12|null|null|null|2026-03-10",
                                  "1|50.000|124|5|12|7|12|CORTE||30.000|2026-03-10",
                                  "1|10.000|124|6|12|7|12|ESCOVA||20.000|2026-03-10",
                              }));
    // ESTFIC keeps the unit price, not the line total, both in HISTORICO and in VALOR.
    EXPECT_EQ(Rows(kEstFic), RowList({
                                 "P1|2026-03-10|Cli: 7   Valor: 25|2.000|124|5|25.000|12|12|7|null",
                                 "P2|2026-03-10|Cli: 7   Valor: 10|1.000|124|5|10.000|12|12|7|null",
                             }));
    // P1 10 − 2 = 8, P2 5 − 1 = 4, and P3 is untouched.
    EXPECT_EQ(Rows(kStock), RowList({"P1|8.000", "P2|4.000", "P3|8.000"}));
    EXPECT_EQ(Rows("SELECT CODIGO, ULTFATURA FROM CLIENTES ORDER BY CODIGO"),
              RowList({"7|2026-03-11", "8|null"}));
    EXPECT_EQ(Rows("SELECT NUMERADOR FROM EMPRESA"), RowList({"124"}));
    // The amounts are kept in memory, never in the shared payment methods table.
    EXPECT_EQ(Rows("SELECT VALOR FROM FORMAPAGA"), RowList({"0.000", "0.000", "0.000"}));
    expectGone();
}

TEST_F(CloseTest, CardOverpaymentGivesChangeFromCashAndCardLedgerRows)
{
    AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 2, 25, 5}, {"P3", "TINTURA", 1, 40, 5}});
    // The card pays 100 against 50 + 40 = 90. The card title keeps the full 100, the 10 over is
    // returned as a negative cash title, and the line rows are type 9.
    const CloseResult r = CloseComanda(request({{{2, "100"}, {1, "0"}, {3, "0"}}}));

    ASSERT_EQ(r.status, CloseResult::Status::Closed);
    EXPECT_EQ(Rows(kRecArq), RowList({
                                 "01-000124|7|ANA SOUZA|2026-03-10|2026-03-10|2026-03-10|5|124|12|-10.000",
                                 "02-000124|7|ANA SOUZA|2026-03-10|2026-03-10|2026-03-10|5|124|12|100.000",
                             }));
    EXPECT_EQ(Rows(kFatura), RowList({"124|12|2026-03-10|ANA SOUZA|90.000|5|12"}));
    EXPECT_EQ(Rows("SELECT TIPO, VALOR FROM SERVICO ORDER BY ID"),
              RowList({"2|90.000", "9|50.000", "9|40.000"}));
}

TEST_F(CloseTest, OpenTitleHasNoSettlementAndPendingLedgerRows)
{
    AddComanda(12, 5, 7, 0, {{"P2", "ESCOVA", 1, 55, 5}});
    // With the whole amount on account (method 3), the title has no BAIXA date and the line row is
    // type 7.
    ASSERT_EQ(CloseComanda(request({{{3, "55"}, {1, "0"}, {2, "0"}}})).status, CloseResult::Status::Closed);
    EXPECT_EQ(Rows(kRecArq),
              RowList({"03-000124|7|ANA SOUZA|2026-03-10|2026-03-10|null|5|124|12|55.000"}));
    EXPECT_EQ(Rows("SELECT TIPO FROM SERVICO ORDER BY ID"), RowList({"2", "7"}));
}

TEST_F(CloseTest, FeeIsTakenOffTheLedgerOnly)
{
    AddComanda(12, 5, 7, 0, {{"P3", "TINTURA", 2, 40, 5}, {"P2", "ESCOVA", 1, 20, 5}});
    // Lines total 2 × 40 + 20 = 100. The fee of 10 is spread over the ledger rows pro rata, 80 ×
    // 0.9 = 72 and 20 × 0.9 = 18, with a total row of 90; FATURA, ESTFIC and RECARQ keep the full
    // amounts.
    ASSERT_EQ(CloseComanda(request({{{1, "100"}, {2, "0"}, {3, "0"}}}, "0", "10")).status,
              CloseResult::Status::Closed);
    EXPECT_EQ(Rows(kFatura), RowList({"124|12|2026-03-10|ANA SOUZA|100.000|5|12"}));
    EXPECT_EQ(Rows("SELECT TIPO, VALOR FROM SERVICO ORDER BY ID"),
              RowList({"2|90.000", "1|72.000", "1|18.000"}));
    EXPECT_EQ(Rows("SELECT CODIGO, VALOR FROM ESTFIC ORDER BY ID"), RowList({"P3|40.000", "P2|20.000"}));
    EXPECT_EQ(Rows("SELECT VALOR FROM RECARQ"), RowList({"100.000"}));
}

TEST_F(CloseTest, AmountPaidBeforeGetsItsOwnSettledTitle)
{
    AddComanda(12, 5, 7, 20, {{"P1", "CORTE", 1, 55, 5}});
    // 20 was paid before, so 55 − 20 = 35 in cash settles exactly. The earlier 20 gets its own
    // title, numbered without the dash.
    const CloseResult r = CloseComanda(request({{{1, "35"}, {2, "0"}, {3, "0"}}}));
    ASSERT_EQ(r.status, CloseResult::Status::Closed);
    EXPECT_FALSE(r.rest.change);
    EXPECT_TRUE(r.rest.amount.isZero());
    EXPECT_EQ(Rows(kRecArq), RowList({
                                 "01000124|7|ANA SOUZA|2026-03-10|2026-03-10|2026-03-10|5|124|12|20.000",
                                 "01-000124|7|ANA SOUZA|2026-03-10|2026-03-10|2026-03-10|5|124|12|35.000",
                             }));
    EXPECT_EQ(Rows(kFatura), RowList({"124|12|2026-03-10|ANA SOUZA|55.000|5|12"}));
}

TEST_F(CloseTest, CompositionExpandsIntoItsItemsAndIsAlwaysReleased)
{
    AddKit("K1", 15, {{"P1", 2}, {"P2", 1}});
    AddComanda(12, 5, 7, 0, {{"*K1", "KIT ESCOVA", 3, 50, 6}});
    // Three kits of 2 × P1 and 1 × P2 move 6 and 3 units, so stock ends at 4 and 2. The item rows
    // carry no invoice number or value, the kit row carries CODKIT, and the ledger commission 15
    // is the kit's COMISSAO.
    ASSERT_EQ(CloseComanda(request({{{2, "150"}, {1, "0"}, {3, "0"}}})).status, CloseResult::Status::Closed);
    EXPECT_EQ(Rows(kEstFic), RowList({
                                 "P1|2026-03-10|Kit: K1   Valor: 50|6.000|null|5|null|12|12|7|null",
                                 "P2|2026-03-10|Kit: K1   Valor: 50|3.000|null|5|null|12|12|7|null",
                                 "null|2026-03-10|KIT ESCOVA|3.000|124|5|50.000|12|12|7|K1",
                             }));
    EXPECT_EQ(Rows(kServico), RowList({
                                  "2|150.000|124|0|12|7|null|null|null|null|2026-03-10",
                                  "1|150.000|124|6|12|7|12|KIT ESCOVA|null|15.000|2026-03-10",
                              }));
    EXPECT_EQ(Rows(kStock), RowList({"P1|4.000", "P2|2.000", "P3|8.000"}));
}

TEST_F(CloseTest, SplitCodesShareTheQuantity)
{
    AddKit("K2", 12, {{"P3", 1}});
    AddComanda(12, 5, 7, 0,
               {{"/P1/P2/", "MEIO A MEIO", 2, 30, 5}, {"/P1/P2/P3/", "TRIO", 3, 20, 5}, {"/P1/*K2/", "MISTO", 2, 10, 5}});
    // /P1/P2/ × 2 gives each code 1.000, while /P1/P2/P3/ × 3 gives each code 0.990 rather than 1,
    // so P1 ends at 10 − 1 − 0.99 − 1 = 7.01. The total is 2 × 30 + 3 × 20 + 2 × 10 = 140.
    ASSERT_EQ(CloseComanda(request({{{1, "140"}, {2, "0"}, {3, "0"}}})).status, CloseResult::Status::Closed);
    EXPECT_EQ(Rows("SELECT CODIGO, SAIDA, HISTORICO, VALOR, NFISCAL FROM ESTFIC ORDER BY ID"),
              RowList({
                  "P1|1.000|Cli: 7   Valor: 30|30.000|124",
                  "P2|1.000|Cli: 7   Valor: 30|30.000|124",
                  "P1|0.990|Cli: 7   Valor: 20|20.000|124",
                  "P2|0.990|Cli: 7   Valor: 20|20.000|124",
                  "P3|0.990|Cli: 7   Valor: 20|20.000|124",
                  "P1|1.000|Cli: 7   Valor: 10|10.000|124",
                  "K2|1.000|Cli: 7   Valor: 10|10.000|124",
              }));
    // A composition part moves no stock: K2's item P3 only lost the trio's share.
    EXPECT_EQ(Rows(kStock), RowList({"P1|7.010", "P2|3.010", "P3|7.010"}));
    EXPECT_EQ(Rows("SELECT TIPO, VALOR, CODIGO, SERVICONOME, SERVICO, COMISSAO FROM SERVICO WHERE TIPO <> 2 ORDER BY ID"),
              RowList({"1|60.000|5|MEIO A MEIO|null|30.000", "1|60.000|5|TRIO|null|30.000",
                           "1|20.000|5|MISTO|null|30.000"}));
}

TEST_F(CloseTest, MixedOpenTitleAndCardSale)
{
    AddKit("K1", 15, {{"P2", 1}});
    AddComanda(12, 5, 7, 0,
               {{"P1", "CORTE", 1, 25, 5}, {"/P1/P2/", "MEIO A MEIO", 1, 30, 5}, {"*K1", "KIT", 1, 50, 5}});
    // 25 + 30 + 50 = 105 is paid as 50 on account and 55 by card. The titles come out card first
    // even though the request lists method 3 first, and the kit line stays type 1 while the other
    // lines become type 9.
    ASSERT_EQ(CloseComanda(request({{{3, "50"}, {2, "55"}, {1, "0"}}})).status, CloseResult::Status::Closed);
    EXPECT_EQ(Rows("SELECT DUPLICATA, BAIXA, VALOR FROM RECARQ ORDER BY ID"),
              RowList({"02-000124|2026-03-10|55.000", "03-000124|null|50.000"}));
    EXPECT_EQ(Rows("SELECT TIPO, SERVICONOME FROM SERVICO ORDER BY ID"),
              RowList({"2|null", "9|CORTE", "9|MEIO A MEIO", "1|KIT"}));
}

TEST_F(CloseTest, PaymentsMustCoverTheTotal)
{
    struct Case {
        const char* name;
        std::array<PaymentRow, 3> payments;
        bool closes;
        RowList titles;
    };
    // Every case owes 55. "24,99" is read with a decimal comma and falls one cent short, and text
    // or a blank pays nothing. A repeated method merges into one title, a negative amount is
    // ignored so 60 leaves change, and method 9 matches no payment method.
    const std::vector<Case> cases = {
        {"two methods", {{{1, "30"}, {2, "25"}, {3, ""}}}, true, {"01-000124|30.000", "02-000124|25.000"}},
        {"one cent short", {{{1, "30"}, {2, "24,99"}, {3, "x"}}}, false, {}},
        {"same method twice adds up", {{{1, "30"}, {1, "25"}, {3, "0"}}}, true, {"01-000124|55.000"}},
        {"negative amounts do not pay", {{{1, "60"}, {2, "-5"}, {3, "0"}}}, true, {"01-000124|55.000"}},
        {"unknown method pays nothing", {{{1, "30"}, {9, "25"}, {3, "0"}}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, so each case rebuilds the salon; otherwise comanda 12 would
        // already be closed.
        ResetSalon();
        AddProduct("P1", 10, 30);
        AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 1, 55, 5}});
        const RowList before = Snapshot();
        const CloseResult r = CloseComanda(request(c.payments));
        EXPECT_EQ(r.status == CloseResult::Status::Closed, c.closes);
        if (c.closes) {
            EXPECT_EQ(Rows("SELECT DUPLICATA, VALOR FROM RECARQ ORDER BY ID"), c.titles);
        } else {
            EXPECT_EQ(r.message, "|       Valor informado inferior ao montante da conta      |");
            EXPECT_EQ(r.rest.caption(), "Falta");
            // A short payment must write nothing at all, not even the control number.
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

TEST_F(CloseTest, ContextFallbacks)
{
    // A client code on file books the sale to that client; the receipt keeps the comanda's.
    AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 1, 55, 5}});
    // The discount "abc" reads as zero, so no type 6 ledger row is written.
    CloseRequest req = request({{{1, "55"}, {2, "0"}, {3, "0"}}}, "abc");
    req.clientCodeText = "8";
    // An empty cash date falls back to today, 2026-03-11, and CAIXA 0 marks the register as
    // closed.
    req.openCashDate = "";
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    CloseResult r = CloseComanda(req);
    ASSERT_EQ(r.status, CloseResult::Status::Closed);
    EXPECT_EQ(r.comandaClientName, "ANA SOUZA");
    EXPECT_TRUE(r.discount.isZero());
    // Today's date where the cash date is not a date; cash register 0 while it is closed.
    EXPECT_EQ(Rows(kFatura), RowList({"124|0|2026-03-11|BRUNO D'ÁVILA|55.000|5|12"}));
    EXPECT_EQ(Rows("SELECT DUPLICATA, CODIGO, NOME, BAIXA, CAIXA FROM RECARQ"),
              RowList({"01-000124|8|BRUNO D'ÁVILA|2026-03-11|0"}));
    EXPECT_EQ(Rows("SELECT TIPO FROM SERVICO WHERE TIPO = 6"), RowList());
    EXPECT_EQ(Rows("SELECT CODIGO, ULTFATURA FROM CLIENTES ORDER BY CODIGO"),
              RowList({"7|null", "8|2026-03-11"}));

    // A code that names no client keeps the comanda's client.
    for (const QString& typed : {QString("99"), QString("x")}) {
        // The previous close removed comanda 12, so it is added again. RECARQ is cleared so that
        // only this close's title is compared.
        ExecSql("DELETE FROM RECARQ");
        AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 1, 55, 5}});
        req.clientCodeText = typed;
        r = CloseComanda(req);
        ASSERT_EQ(r.status, CloseResult::Status::Closed);
        EXPECT_EQ(r.clientCode, 7);
        EXPECT_EQ(Rows("SELECT CODIGO, NOME FROM RECARQ"), RowList({"7|ANA SOUZA"}));
    }
}

TEST_F(CloseTest, EmptyTotalLongCodesAndMissingComanda)
{
    // The code matches no product and the price is zero. With nothing due and every payment blank,
    // the close still succeeds, writes no title, and marks the ledger line with SERVICO "N" and
    // commission 0.
    AddComanda(12, 5, 7, 0, {{"ABCDEFGHIJKLMN", "BRINDE", 1, 0, 5}});
    ASSERT_EQ(CloseComanda(request({{{1, ""}, {2, ""}, {3, ""}}})).status, CloseResult::Status::Closed);
    EXPECT_TRUE(Rows("SELECT * FROM RECARQ").empty());
    EXPECT_EQ(Rows("SELECT VALOR FROM FATURA"), RowList({"0.000"}));
    EXPECT_EQ(Rows("SELECT TIPO, VALOR, SERVICO, COMISSAO FROM SERVICO ORDER BY ID"),
              RowList({"2|0.000|null|null", "1|0.000|N|0.000"}));
    expectGone();

    // Comanda 12 is gone now, so closing it again reports NotFound and writes nothing.
    const RowList before = Snapshot();
    const CloseResult r = CloseComanda(request({{{1, "10"}, {2, ""}, {3, ""}}}));
    EXPECT_EQ(r.status, CloseResult::Status::NotFound);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(Snapshot(), before);
}

// The close stores each product's stock to its three decimals, a composition's items too,
// and refuses a sale that would take a stock beyond the range, writing nothing.
TEST_F(CloseTest, StockIsStoredToItsDecimalsAndKeptWithinTheRange)
{
    AddProduct("P4", 0.3, 0);
    AddProduct("P5", 1000.1, 0);
    AddKit("K3", 0, {{"P4", 0.1}});
    // Ten lines of 0.1 take P5 from 1000.1 to 999.1, and three kits of 0.1 take P4 from 0.3 to 0;
    // both results are compared exactly.
    std::vector<Line> lines(10, Line{"P5", "ESMALTE", 0.1, 0, 5});
    lines.insert(lines.end(), 3, Line{"*K3", "KIT", 1, 0, 5});
    AddComanda(12, 5, 7, 0, lines);
    ASSERT_EQ(CloseComanda(request({{{1, ""}, {2, ""}, {3, ""}}})).status, CloseResult::Status::Closed);
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'P5'").toDouble(), 999.1);
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'P4'").toDouble(), 0.0);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE ESTGERAL < 0").toInt(), 0);

    // The refusal names the product whose stock would leave the range, and the line it is an
    // item of, so the cashier knows which line to change.
    ExecSql("UPDATE PRODUTOS SET ESTGERAL = -99999999999.99 WHERE CODIGO = 'P3'");
    AddKit("K4", 0, {{"P1", 1}, {"P3", 2}});
    const struct {
        std::vector<Line> lines;
        const char* message;
    } refused[] = {
        {{{"P1", "CORTE", 1, 0, 5}, {"P3", "ESCOVA", 1, 0, 5}},
         "O estoque do produto P3 - PRODUTO P3 ficaria fora do limite (máximo 99.999.999.999,99)."},
        {{{"P1", "CORTE", 1, 0, 5}, {"*K4", "KIT K4", 1, 0, 5}},
         "O estoque do produto P3 - PRODUTO P3 (item *K4 - KIT K4) ficaria fora do limite (máximo "
         "99.999.999.999,99)."},
    };
    for (const auto& c : refused) {
        // A refused close leaves the comanda in place, so its header and lines are cleared before
        // the next case builds comanda 12 again.
        ExecSql("DELETE FROM CABMESA");
        ExecSql("DELETE FROM MESA");
        AddComanda(12, 5, 7, 0, c.lines);
        const RowList before = Snapshot();
        const CloseResult r = CloseComanda(request({{{1, ""}, {2, ""}, {3, ""}}}));
        EXPECT_EQ(r.status, CloseResult::Status::Refused);
        EXPECT_EQ(r.message.toStdString(), c.message);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(CloseTest, AFaultAtAnyStepLeavesNothingAndTheRetryWritesOneSale)
{
    const std::vector<CloseStep> steps = {
        CloseStep::Claim,          CloseStep::ControlNumber, CloseStep::LastPurchase, CloseStep::PaidBeforeTitle,
        CloseStep::MethodTitles,   CloseStep::Invoice,       CloseStep::LedgerTotal,  CloseStep::LedgerDiscount,
        CloseStep::Lines,          CloseStep::DeleteLines,   CloseStep::Commit,
    };
    for (CloseStep failing : steps) {
        // Traces the step as a number so that a failing iteration can be identified.
        SCOPED_TRACE(static_cast<int>(failing));
        ResetSalon();
        AddProduct("P1", 10, 30);
        AddProduct("P2", 5, 20);
        AddKit("K1", 15, {{"P1", 2}, {"P2", 1}});
        // 25 + 50 + 2 × 15 = 105, less the discount of 5, is 100. It is covered by 10 paid before,
        // 50 in cash and 40 on account, hence three titles summing to 100.
        AddComanda(12, 5, 7, 10,
                   {{"P1", "CORTE", 1, 25, 5}, {"*K1", "KIT", 1, 50, 5}, {"/P1/P2/", "MEIO", 2, 15, 5}});
        const RowList before = Snapshot();
        const CloseRequest req = request({{{1, "50"}, {3, "40"}, {2, "0"}}}, "5");
        // The last line fails, so the earlier lines' rows were already written.
        int linesSeen = 0;
        auto fault = [&](CloseStep s) {
            // Lines is reported once per comanda line; the first two pass, so a fault at Lines
            // comes on the third.
            if (s == CloseStep::Lines && ++linesSeen < 3)
                return;
            if (s == failing)
                throw DatabaseError("falha simulada");
        };
        // AppDatabase is passed only to reach the fault parameter.
        EXPECT_THROW(CloseComanda(req, AppDatabase(), fault), DatabaseError);
        EXPECT_EQ(Snapshot(), before);

        const CloseResult r = CloseComanda(req);
        ASSERT_EQ(r.status, CloseResult::Status::Closed);
        // The retry still takes control number 124, so the failed attempt used up no number.
        EXPECT_EQ(r.control, 124);
        EXPECT_EQ(Rows("SELECT NOTA, VALOR FROM FATURA"), RowList({"124|100.000"}));
        EXPECT_EQ(Rows("SELECT COUNT(*), SUM(VALOR) FROM RECARQ"), RowList({"3|100.000"}));
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM SERVICO"), RowList({"5"}));
        // Six stock rows come from the P1 line, the kit's two items plus the kit row, and the two
        // split shares; the five ledger rows are the total, the discount and the three lines.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ESTFIC"), RowList({"6"}));
        // P1 10 − 1 − 2 − 1 = 6 and P2 5 − 1 − 1 = 3.
        EXPECT_EQ(Rows(kStock), RowList({"P1|6.000", "P2|3.000"}));
        expectGone();
    }
}
