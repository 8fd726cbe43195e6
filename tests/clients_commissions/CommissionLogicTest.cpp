// The employee account and the commissions, against the real database, from the ledger
// rows the checkout writes.
#include "CommissionsSeed.h"
#include "clients/Commissions.h"
#include "clients/EmployeeAccount.h"
#include "clients/UnitValeFicQui.h"
#include "core/report/ReportOutput.h"
#include "core/text/Money.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using checkout::ComandaLine;
using namespace commissions;

class EmployeeAccountTest : public ::testing::Test {
protected:
    void SetUp() override { comfx::ResetSalon(); }
};

TEST_F(EmployeeAccountTest, BalanceIsDebitsLessCreditsWithTwoDecimals)
{
    comfx::Vale(7, QDate(2026, 3, 1), "VALE", 100, 0);
    comfx::Vale(7, QDate(2026, 3, 2), "DEVOLUCAO", 0, 30);
    comfx::Vale(8, QDate(2026, 3, 2), "OUTRO", 55, 0);
    EXPECT_DOUBLE_EQ(vales::Balance(7), 70.0);
    EXPECT_EQ(vales::BalanceText(vales::Balance(7)), "       70,00");
    EXPECT_EQ(vales::BalanceText(vales::Balance(9)), "        0,00");
    EXPECT_EQ(vales::ProfessionalName(7).value_or("?"), "BIA");
    EXPECT_FALSE(vales::ProfessionalName(9).has_value());
}

TEST_F(EmployeeAccountTest, MovementLetterMapsToDebitOrCredit)
{
    const struct {
        const char* typed;
        const char* letter;
        const char* word;
    } cases[] = {{"C", "C", "Credito"}, {"c", "C", "Credito"}, {"D", "D", "Debito"},
                 {"d", "D", "Debito"},  {"X", "D", "Debito"},  {"", "D", "Debito"}};
    for (const auto& c : cases) {
        EXPECT_EQ(vales::NormalizeMovement(c.typed), c.letter) << c.typed;
        EXPECT_EQ(vales::MovementWord(c.typed), c.word) << c.typed;
    }
}

TEST_F(EmployeeAccountTest, RecordingPutsTheValueInTheColumnOfTheMovement)
{
    const struct {
        vales::EntryInput in;
        vales::RecordResult result;
        double debit, credit; // of the professional's rows afterwards
    } cases[] = {
        {{"7", "05/03/26", "ADIANTAMENTO", "100", "D"}, vales::RecordResult::Saved, 100, 0},
        {{"7", "06/03/26", "DESCONTO", "30,5", "c"}, vales::RecordResult::Saved, 100, 30.5},
        {{"7", "07/03/26", "SEM VALOR", "", "D"}, vales::RecordResult::Saved, 100, 30.5},
        // A typed amount that does not read is refused, not saved as 0.
        {{"7", "07/03/26", "VALOR RUIM", "abc", "D"}, vales::RecordResult::Refused, 100, 30.5},
        {{"7", "07/03/26", "MILHAR", "1,234,56", "D"}, vales::RecordResult::Refused, 100, 30.5},
        {{"7x", "07/03/26", "CODIGO RUIM", "10", "D"}, vales::RecordResult::NothingWritten, 100, 30.5},
        {{"", "07/03/26", "SEM CODIGO", "10", "D"}, vales::RecordResult::NothingWritten, 100, 30.5},
        {{"7", "  /  /  ", "SEM DATA", "10", "D"}, vales::RecordResult::Refused, 100, 30.5},
        {{"7", "31/02/26", "DATA RUIM", "10", "C"}, vales::RecordResult::Refused, 100, 30.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.history.toStdString());
        EXPECT_EQ(vales::RecordEntry(c.in).result, c.result);
        EXPECT_DOUBLE_EQ(ScalarSql("SELECT COALESCE(SUM(DEBITO), 0) FROM VALES WHERE CODIGO = 7").toDouble(), c.debit);
        EXPECT_DOUBLE_EQ(ScalarSql("SELECT COALESCE(SUM(CREDITO), 0) FROM VALES WHERE CODIGO = 7").toDouble(), c.credit);
    }
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM VALES").toInt(), 3);
    EXPECT_EQ(ScalarSql("SELECT DEBITO FROM VALES WHERE HISTORICO = 'SEM VALOR'").toDouble(), 0.0);
    EXPECT_TRUE(ScalarSql("SELECT CREDITO FROM VALES WHERE HISTORICO = 'ADIANTAMENTO'").isNull());
}

TEST_F(EmployeeAccountTest, CardOpensWithEarlierEntriesAndListsLaterOnesByDate)
{
    // Entered out of date order: the card still lists them by date.
    comfx::Vale(7, QDate(2026, 3, 20), "TERCEIRO", 0, 10.55);
    comfx::Vale(7, QDate(2026, 2, 1), "ANTIGO", 80, 0);
    comfx::Vale(7, QDate(2026, 3, 5), "PRIMEIRO VALE DO MES DE MARCO", 40, 0);
    comfx::Vale(7, QDate(2026, 2, 15), "ANTIGO CREDITO", 0, 20);
    comfx::Vale(7, QDate(2026, 3, 10), "SEGUNDO", 25, 0);
    comfx::Vale(8, QDate(2026, 3, 10), "DE OUTRO", 999, 0);

    const vales::Card card = vales::BuildCard(7, QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(card.opening, 60.0);
    ASSERT_EQ(card.rows.size(), 3u);
    EXPECT_EQ(card.rows[0].hist, "PRIMEIRO VALE DO MES");
    EXPECT_EQ(card.rows[1].date, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(card.rows[2].credit, 10.55);
    EXPECT_DOUBLE_EQ(card.closing(), 114.45);
    EXPECT_DOUBLE_EQ(card.closing(), vales::Balance(7));

    const vales::Card late = vales::BuildCard(7, QDate(2026, 12, 1));
    EXPECT_TRUE(late.rows.empty());
    EXPECT_DOUBLE_EQ(late.closing(), vales::Balance(7));
}

// Entries an older database stored beyond the range: left out of the opening balance, the
// balance and the closing, and marked on the printed card, whose other lines still add up.
TEST_F(EmployeeAccountTest, EntriesStoredBeyondTheRangeAreLeftOutAndMarked)
{
    comfx::Vale(7, QDate(2026, 2, 1), "ANTIGO", 80, 0);
    comfx::Vale(7, QDate(2026, 2, 2), "ESTRAGADO ANTES", 1e20, 0);
    comfx::Vale(7, QDate(2026, 3, 5), "VALE", 40, 0);
    comfx::Vale(7, QDate(2026, 3, 6), "ESTRAGADO", 0, 1e308);
    comfx::Vale(7, QDate(2026, 3, 7), "PAGO", 0, 10.55);

    const vales::Card card = vales::BuildCard(7, QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(card.opening, 80.0);
    ASSERT_EQ(card.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(card.closing(), 109.45);
    EXPECT_DOUBLE_EQ(vales::Balance(7), 109.45);

    TFormValeFicQui layout(card, "SALAO BELA");
    QString text;
    ASSERT_NO_THROW(text = report::RenderText(layout));
    EXPECT_EQ(text.count(OutOfRangeMark()), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("109,45")) << text.toStdString();
    EXPECT_TRUE(text.contains("120,00")) << text.toStdString(); // 80 + 40, the marked line adding nothing
}

class CommissionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        comfx::ResetSalon();
        // Cash register 12: a sale paid in cash (BIA's cut 100, CAIO's brushing 40), one by
        // card (BIA 200, with 10% fee taken off by the checkout: 180), one left on the
        // client's account (BIA 50). Cash register 13: BIA 30 in cash. The sale totals.
        comfx::Sale(124, 12, 5, Released, {{"P1", "CORTE", 1, 100, 7}, {"P2", "ESCOVA", 2, 20, 8}});
        comfx::Sale(125, 12, 6, Card, {{"P1", "CORTE", 2, 100, 7}}, 10, QDate(2026, 3, 9));
        comfx::Sale(126, 12, 5, Pending, {{"P2", "ESCOVA", 1, 50, 7}});
        comfx::Sale(127, 13, 6, Released, {{"P1", "CORTE", 1, 30, 7}}, 0, QDate(2026, 3, 11));
        ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, CODIGO, COMANDA, CLIENTE, CAIXA) "
                "VALUES (GEN_ID(SERVICO, 1), '2026-03-10', 2, 140, 124, 0, '224', 5, 12)");
        ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, COMANDA, CAIXA) "
                "VALUES (GEN_ID(SERVICO, 1), '2026-03-10', 6, 5, 124, '224', 12)");
        comfx::Vale(7, QDate(2026, 1, 5), "VALE", 100, 0);
        comfx::Vale(7, QDate(2026, 1, 6), "DEVOLVEU", 0, 30);
    }

    static ReportRequest request(PaymentFilter f, int first = 12, int last = 12)
    {
        ReportRequest r;
        r.firstCash = first;
        r.lastCash = last;
        r.professional = 7;
        r.payments = f;
        r.typedRate = 40;
        r.feeText = "3,5";
        return r;
    }
};

TEST_F(CommissionsTest, ReportOfAProfessionalFromTheCheckoutsLedgerRows)
{
    const Report rep = BuildReport(request(PaymentFilter::All));
    ASSERT_EQ(rep.rows.size(), 3u);
    // By date: the card sale of the 9th first.
    const ReportRow& card = rep.rows[0];
    EXPECT_EQ(card.tipo, Card);
    EXPECT_DOUBLE_EQ(card.value, 180.0);
    EXPECT_DOUBLE_EQ(card.net, 173.70);       // 180 less 3,5%
    EXPECT_DOUBLE_EQ(card.commission, 69.48); // 40% of the net
    EXPECT_EQ(card.clientService, "JOANA/CORTE");
    EXPECT_EQ(PaymentText(card.tipo), "Cart Deb/Cre");

    const ReportRow& cash = rep.rows[1];
    EXPECT_EQ(cash.tipo, Released);
    EXPECT_DOUBLE_EQ(cash.net, 100.0); // cash keeps its whole value whatever the fee
    EXPECT_DOUBLE_EQ(cash.commission, 40.0);
    EXPECT_EQ(cash.clientService, "MARIA DAS GRAÇA/CORTE");
    EXPECT_EQ(cash.rateText, "40");

    const ReportRow& pending = rep.rows[2];
    EXPECT_EQ(PaymentText(pending.tipo), "Pend C/C");
    EXPECT_DOUBLE_EQ(pending.net, 48.25);
    EXPECT_DOUBLE_EQ(pending.commission, 0.0); // until it is released

    EXPECT_DOUBLE_EQ(rep.gross, 330.0);
    EXPECT_DOUBLE_EQ(rep.net, 321.95);
    EXPECT_DOUBLE_EQ(rep.commission, 109.48);
    // Rent and account balance are the professional's, whatever the range.
    EXPECT_DOUBLE_EQ(rep.rent, 150.0);
    EXPECT_DOUBLE_EQ(rep.balance, 70.0);
}

TEST_F(CommissionsTest, PaymentChoiceSelectsTheLedgerTypes)
{
    const struct {
        QString choice;
        int first, last;
        std::vector<int> types;
    } cases[] = {
        {kPaymentChoices[0], 12, 13, {Card, Released, Pending, Released}},
        {kPaymentChoices[1], 12, 13, {Card}},
        {kPaymentChoices[2], 12, 13, {Released, Pending, Released}},
        {kPaymentChoices[2], 13, 13, {Released}},
        {"TOTAIS", 12, 13, {SaleTotal}}, // any other text: the sale totals of the range
        {kPaymentChoices[0], 14, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.toStdString() + " " + std::to_string(c.first));
        const Report rep = BuildReport(request(PaymentFilterOf(c.choice), c.first, c.last));
        std::vector<int> types;
        for (const ReportRow& r : rep.rows)
            types.push_back(r.tipo);
        EXPECT_EQ(types, c.types);
    }
}

TEST_F(CommissionsTest, ProductRateTakesTheLedgersPercentageAndAnEmptyOneEarnsNothing)
{
    ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, CODIGO, CLIENTE, CAIXA, COMISSAO) "
            "VALUES (GEN_ID(SERVICO, 1), '2026-03-12', 1, 10, 130, 7, 5, 13, NULL)");
    ReportRequest req = request(PaymentFilter::CashOther, 12, 13);
    req.productRate = true;
    const Report rep = BuildReport(req);
    ASSERT_EQ(rep.rows.size(), 4u);
    EXPECT_EQ(rep.rows[0].rateText, "10"); // P1's percentage, written by the checkout
    EXPECT_DOUBLE_EQ(rep.rows[0].commission, 10.0);
    EXPECT_DOUBLE_EQ(rep.rows[2].commission, 3.0);
    EXPECT_EQ(rep.rows[3].rateText, "");
    EXPECT_DOUBLE_EQ(rep.rows[3].commission, 0.0);
}

// Rows an older close wrote beyond the range (a commission of 1e20 stored, a value of 1e300):
// listed, marked, left out of the totals, and the rest of the report still adds up.
TEST_F(CommissionsTest, ARowBeyondTheRangeIsMarkedAndLeftOutOfTheTotals)
{
    ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, CODIGO, CLIENTE, CAIXA, COMISSAO) "
            "VALUES (GEN_ID(SERVICO, 1), '2026-03-12', 1, 10, 130, 7, 5, 13, 1e20)");
    ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, CODIGO, CLIENTE, CAIXA, COMISSAO) "
            "VALUES (GEN_ID(SERVICO, 1), '2026-03-12', 1, 1e300, 131, 7, 5, 13, 10)");
    ReportRequest req = request(PaymentFilter::CashOther, 12, 13);
    req.productRate = true;
    Report rep;
    ASSERT_NO_THROW(rep = BuildReport(req));
    ASSERT_EQ(rep.rows.size(), 5u);
    double gross = 0;
    int marked = 0;
    for (const ReportRow& r : rep.rows) {
        marked += r.outOfRange;
        if (!r.outOfRange)
            gross += r.value;
    }
    EXPECT_EQ(marked, 2);
    EXPECT_DOUBLE_EQ(rep.gross, gross);
    EXPECT_TRUE(InMoneyRange(rep.commission));
}

TEST_F(CommissionsTest, NetValueAndCommissionRules)
{
    const struct {
        int tipo;
        double value;
        const char* fee;
        double rate, net, commission;
    } cases[] = {
        {Released, 100, "3,5", 10, 100, 10},    {Card, 100, "3,5", 10, 96.5, 9.65},
        {Pending, 100, "3,5", 10, 96.5, 0},     {Card, 100, "x", 10, 100, 10},
        {Card, 10.55, "0", 33.333, 10.55, 3.52}, {Released, 0.285, "0", 100, 0.29, 0.29},
        // 2,15 less 55 % is 0,9675 (0,96749... in binary): the net rounds once on its decimal value
        {Card, 2.15, "55", 450, 0.97, 4.37},     {Card, 100, "3.5", 10, 96.5, 9.65},
    };
    for (const auto& c : cases) {
        const double net = NetValue(c.tipo, c.value, c.fee);
        EXPECT_DOUBLE_EQ(net, c.net) << c.tipo << " " << c.value;
        EXPECT_DOUBLE_EQ(CommissionOf(c.tipo, net, c.rate), c.commission) << c.tipo << " " << c.value;
    }
}

// "PRODUTO" is the cost of the product each ledger row sold, as the checkout wrote the sale:
// a product line, a product whose code is 14 characters long (its ledger row keeps only the
// code's 14th character, which names another product), and a composition, which has no
// product of its own.
TEST_F(CommissionsTest, ProductCostIsThatOfTheProductTheRowSold)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, PESO, ESTGERAL) "
            "VALUES (GEN_ID(PRODUTOS, 1), 'COLORACAO-0001', 'COLORACAO LOIRO CLARO ESPECIAL', 20, 10, 0)");
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, PESO, ESTGERAL) "
            "VALUES (GEN_ID(PRODUTOS, 1), '1', 'AVULSO', 99, 10, 0)");
    ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, COMISSAO) VALUES (GEN_ID(KITMASTER, 1), 'K1', 'HIDRATACAO', 20)");
    comfx::Sale(130, 14, 5, Released,
                {{"P2", "ESCOVA", 1, 20, 7},
                 {"COLORACAO-0001", QString("COLORACAO LOIRO CLARO ESPECIAL").left(24), 1, 80, 7},
                 {"P1", "CORTE", 1, 50, 7},
                 {"*K1", "HIDRATACAO", 1, 60, 7}});
    const Report rep = BuildReport(request(PaymentFilter::All, 14, 14));
    ASSERT_EQ(rep.rows.size(), 4u);
    std::map<QString, double> costs;
    for (const ReportRow& r : rep.rows)
        costs[r.clientService.section('/', 1)] = r.productCost;
    EXPECT_DOUBLE_EQ(costs["ESCOVA"], 5);
    EXPECT_DOUBLE_EQ(costs["COLORACAO LOIRO"], 20);
    EXPECT_DOUBLE_EQ(costs["CORTE"], 12.3);
    EXPECT_DOUBLE_EQ(costs["HIDRATACAO"], 0);

    // A row whose stock exits are gone prints what it can: no cost.
    ExecSql("DELETE FROM ESTFIC WHERE NFISCAL = 130 AND CODIGO = 'P1'");
    for (const ReportRow& r : BuildReport(request(PaymentFilter::All, 14, 14)).rows) {
        if (r.clientService.endsWith("/CORTE")) {
            EXPECT_DOUBLE_EQ(r.productCost, 0);
        }
    }
}

TEST_F(CommissionsTest, SwitchingARowTwiceReturnsItAndOtherTypesStay)
{
    const int pending = ScalarSql("SELECT ID FROM SERVICO WHERE TIPO = 7").toInt();
    const int total = ScalarSql("SELECT ID FROM SERVICO WHERE TIPO = 2").toInt();
    EXPECT_EQ(SwitchRow(pending), Released);
    EXPECT_EQ(SwitchRow(pending), Pending);
    EXPECT_EQ(SwitchRow(total), SaleTotal);
    EXPECT_EQ(ScalarSql("SELECT TIPO FROM SERVICO WHERE ID = ?", {total}).toInt(), SaleTotal);
}

TEST_F(CommissionsTest, ReleasingASaleTurnsAllItsPendingRowsInOneGo)
{
    comfx::Sale(128, 12, 5, Pending, {{"P1", "CORTE", 1, 10, 7}, {"P2", "ESCOVA", 1, 5, 8}});
    EXPECT_EQ(ReleasePendingOfSale(128, 12), 2);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM SERVICO WHERE CONTROLE = 128 AND TIPO = 1 AND CAIXA = 12").toInt(), 2);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM SERVICO WHERE TIPO = 7").toInt(), 1); // sale 126 untouched
    EXPECT_EQ(ReleasePendingOfSale(128, 12), 0);
    // Its commission now counts.
    const Report rep = BuildReport(request(PaymentFilter::CashOther));
    EXPECT_DOUBLE_EQ(rep.rows.back().commission, 4.0);
}

TEST_F(CommissionsTest, ProfessionalListItems)
{
    EXPECT_EQ(ProfessionalItems(), (QStringList{"00007 BIA", "00008 CAIO"}));
    EXPECT_EQ(ProfessionalOfItem("00007 BIA"), 7);
    EXPECT_EQ(ProfessionalOfItem(""), 0);
}

}
