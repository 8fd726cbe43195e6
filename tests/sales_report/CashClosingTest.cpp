// The cash closing report's sums and its 40-column text, against the real database.
#include "ReportSeed.h"

#include "core/data/Sql.h"
#include "sales/CashClosingReport.h"
#include "sales/ComandaClose.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace cashreport;

namespace {

// A one-character control code handed to the heading; the expected text carries it only in front
// of the first line.
const QString kNormal = QString(QChar(18));

// Company fields of the printed heading. The expected lines show city and state joined on one line
// as "CAMPINAS Estado.:SP".
TextHeading Heading()
{
    TextHeading h;
    h.normalCode = kNormal;
    h.companyName = "SALAO BELA VISTA";
    h.companyAddress = "RUA DAS FLORES, 10";
    h.companyCity = "CAMPINAS";
    h.companyState = "SP";
    return h;
}

// The method lines of a 40-column report: between the heading's rule and the sum's rule.
QStringList MethodLines(const QStringList& text)
{
    // The first 32-dash rule is the one right after the "Cx.:" line, so +1 starts at the first
    // method line. When the sum's rule follows it directly, last - first is 0 and the list is
    // empty, which the empty-register test relies on.
    const int first = text.indexOf("--------------------------------") + 1;
    const int last = text.indexOf("                  ------------");
    return text.mid(first, last - first);
}

class CashClosingTest : public ::testing::Test {
protected:
    // Each test starts from emptied tables and the four seeded payment methods, so rows from an
    // earlier test never enter a sum.
    void SetUp() override { seed::ResetRegisterTables(); }
};

TEST_F(CashClosingTest, Register12PrintsEverySumOfTheRegister)
{
    seed::SeedRegister12();
    // A checkout on another workstation keeps its scratch amounts here; the report leaves
    // them alone.
    ExecSql("UPDATE FORMAPAGA SET VALOR = 7.5");

    const CashClosing c = ReadCashClosing(12);
    // Method lines come from register 12's titles by their prefix: 01 gives 50 + 2 of interest =
    // 52,00 and 03 gives 30,00, so the sale is 82,00, or 182,00 with the 100,00 opening. Expenses
    // are 12,50 + 30,00 = 42,50, with the second history cut to 18 characters. The settled
    // receivables 04-000090 and 04-000091 print 41,00 and 20,50, 61,50 in all. None of register
    // 13's rows appear.
    const QStringList expected = {
        kNormal + "MOVIMENTO DO CAIXA",
        "==============================",
        "SALAO BELA VISTA",
        "RUA DAS FLORES, 10",
        "CAMPINAS Estado.:SP",
        "Cx.:0000012 Data..:01/03/26",
        "--------------------------------",
        "DINHEIRO                52,00",
        "CARTAO                  30,00",
        "                  ------------",
        "Total da Venda          82,00",
        "",
        "Total Desconto           3,00",
        "",
        "Fundo de Caixa         100,00",
        "Total c/Reserva        182,00",
        "T Desconto (-)           3,00",
        "",
        "",
        "Desp Gerais       ",
        "--------------------------------",
        "Historico         Valor",
        "--------------------------------",
        "LANCHE                12,50",
        "MATERIAL DE LIMPEZ    30,00",
        "--------------------------------",
        "Ttl das Despesas      42,50",
        "",
        "Duplicata      Vencim       Valor",
        "================================",
        "04-000090 - 15/02/26      41,00",
        "04-000091 - 20/02/26      20,50",
        "================================",
        "                        61,50",
    };
    EXPECT_EQ(ClosingTextLines(c, Heading()), expected);
    EXPECT_EQ(c.grandTotal(), Money::fromCents(20100));  // 82 + 100 + 61,50 - 42,50
    // Every seeded title value is finite, so nothing is left out of the sums.
    EXPECT_TRUE(c.notAdded.isEmpty());

    // Four rows, one per method that ResetRegisterTables added: reading the closing must not write
    // its sums into FORMAPAGA.VALOR.
    QSqlQuery q = ExecSql("SELECT COUNT(*) FROM FORMAPAGA WHERE VALOR = 7.5");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
}

TEST_F(CashClosingTest, UnknownPrefixesStandAloneAndUnaddableTitlesAreNamed)
{
    seed::OpenedRegister(12, QDate(2026, 3, 1), 0);
    seed::AddTitle("01-000101", 12, 10);
    seed::AddTitle("07-000102", 12, 4);
    seed::AddTitle("07-000103", 12, 6, 1);
    seed::AddTitle("  XY-9", 12, 2);
    seed::AddTitle("01-000104", 12, 1e300);
    seed::AddTitle("01-000105", 12, -15);  // change given from cash in a sale paid by card

    // Prefix 01 gives 10 - 15 = -5,00, and the negative line is kept as is. Prefix 07 has no
    // method, so 4 + 6 + 1 of interest = 11,00 prints under its own label, as does the
    // leading-blank "XY" title. The 1e300 title is named instead of summed, so saleTotal is -5 +
    // 11 + 2 = 8,00.
    const CashClosing c = ReadCashClosing(12);
    EXPECT_EQ(MethodLines(ClosingTextLines(c, Heading())),
              QStringList({"DINHEIRO                -5,00",
                           "Forma nao cad. 07       11,00",
                           "Forma nao cad. XY        2,00",
                           "Nao somado: Título 01-000104: valor inválido"}));
    EXPECT_EQ(c.saleTotal, Money::fromCents(800));
    // A header line, then "\r\n", then one line per title that could not be summed.
    EXPECT_EQ(NotAddedMessage(c),
              "Valores que não puderam ser somados no caixa 12:\r\nTítulo 01-000104: valor inválido");
}

TEST_F(CashClosingTest, RegisterWithoutOpeningRowAndEmptyRegister)
{
    // Register 20 has no opening row, so its date comes from its stock exits (the 09/04 one, even
    // though it has no control number) and its opening float is zero.
    seed::AddExit(20, 0, "3", "P1", "Cli: 7", 5, 1, 10, QDate(2026, 4, 9));
    seed::AddExit(20, 101, "3", "P1", "Cli: 7", 5, 1, 10, QDate(2026, 4, 10));
    const CashClosing noOpening = ReadCashClosing(20);
    EXPECT_EQ(noOpening.dateText, "09/04/26");
    EXPECT_EQ(noOpening.openingFloat, Money());

    // "" reads as register 0, which has no rows. The number prints as seven zeros, the date is
    // blank, there are no method lines, and the last line, the receivables' sum, is 0,00.
    const QStringList empty = ClosingTextLines(ReadCashClosing(CashNumberFromText("")), Heading());
    EXPECT_EQ(empty[5], "Cx.:0000000 Data..:");
    EXPECT_EQ(MethodLines(empty), QStringList());
    EXPECT_EQ(empty.last(), "                         0,00");
}

TEST_F(CashClosingTest, SalesClosedAtTheCheckoutAreSummedByMethod)
{
    // The checkout closes comandas into the open register, here 12, which is the one read below.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 12");
    seed::OpenedRegister(12, QDate(2026, 3, 1), 0);
    seed::AddClient(7, "ANA SOUZA");
    seed::AddProduct("P1", "ESCOVA");
    seed::AddProduct("P2", "TINTURA");
    auto comanda = [](int mesa, const QString& code, double quant, double valor) {
        ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR) VALUES (GEN_ID(CABMESA,1), ?, 5, 7, 0)",
                {mesa});
        ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (GEN_ID(MESA,1), ?, ?, ?, ?, ?, 5)",
                {mesa, code, code, quant, valor});
    };
    auto close = [](int mesa, int method, const QString& amount, const QString& discount = "0") {
        checkout::CloseRequest r;
        r.comanda = mesa;
        r.clientCodeText = "7";
        // Only the first of three payment slots is used; -1 with an empty amount marks a slot as
        // unused.
        r.payments = {{{method, amount}, {-1, ""}, {-1, ""}}};
        r.discountText = discount;
        r.openCashDate = "01/03/26";
        ASSERT_EQ(checkout::CloseComanda(r).status, checkout::CloseResult::Status::Closed);
    };
    comanda(1, "P1", 2, 40);
    close(1, 1, "100");  // 80 in cash, 20 of change
    comanda(2, "P2", 1, 60);
    close(2, 3, "55", "5");  // card, after a discount of 5
    comanda(3, "P1", 1, 25);
    close(3, 4, "25");  // left on the client's account

    // Comanda 1 is 2 x 40 = 80 paid with 100, so cash counts 80, not the 100 tendered. Comanda 2
    // is 60 less 5 = 55 on card, and comanda 3 is 25 on account. 80 + 55 + 25 = 160,00, with 5,00
    // of discount.
    const CashClosing c = ReadCashClosing(12);
    EXPECT_EQ(MethodLines(ClosingTextLines(c, Heading())),
              QStringList({"DINHEIRO                80,00", "CARTAO                  55,00",
                           "A PRAZO                 25,00"}));
    EXPECT_EQ(c.saleTotal, Money::fromCents(16000));
    EXPECT_EQ(c.discount, Money::fromCents(500));

    const std::vector<SoldItem> items = ReadSoldItems(12);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "ESCOVA");
    // ESCOVA's line is 2 x 40 = 80,00.
    EXPECT_EQ(items[0].total, Money::fromCents(8000));
    EXPECT_EQ(items[1].name, "TINTURA");
}

TEST(CashNumberFromText, OnlyIntegersCount)
{
    // Text that is not a whole integer, the empty string and a number too large for an int all
    // give 0; leading zeros are accepted.
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"", 0}, {"1a", 0}, {"0000012", 12}, {"99999999999", 0}};
    for (const auto& [text, n] : cases)
        EXPECT_EQ(CashNumberFromText(text), n) << text;
}

}  // namespace
