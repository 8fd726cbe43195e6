/*
 * Exercises the comanda functions of the counter sale against the test database: register state
 * texts, number parsing, opening comandas with automatic or typed numbers, resolving typed codes,
 * validating and writing lines, totals and titles, deleting lines, removing zero-numbered rows and
 * listing recent services. The fixture's SetUp empties the counter tables and leaves the register
 * closed before each test. Each test then seeds rows with the CounterFixture helpers and checks
 * both the returned results and the rows left in the tables.
 */
#include "CounterFixture.h"

#include "core/data/UnitTabela.h"
#include "sales/Comanda.h"

using namespace counter_test;
using Outcome = comanda::AddLineResult::Outcome;

namespace {
class ComandaTest : public ::testing::Test {
protected:
    // Tabela's tables are closed before the rows are cleared. ResetCounterTables then leaves
    // CONTCAIXA with CAIXA and NUMEDADOR both 0, so every test starts with a closed register.
    void SetUp() override
    {
        Tabela->closeAll();
        ResetCounterTables();
    }

    // Fields go in the order number, professional, code, quantity, price, then the flag. With the
    // defaults the line is valid: quantity 1, price 10,00, professional 2. Each refused case
    // changes one field. When the flag is true it is stored as RETORNO "S", as the line test
    // shows.
    static comanda::LineEntry entry(const QString& number, const QString& code, const QString& quant = "1",
                                    const QString& price = "10,00", const QString& prof = "2")
    {
        return comanda::LineEntry{number, prof, code, quant, price, false};
    }
};
}

TEST_F(ComandaTest, CashStateTextsFollowTheControlRowAndItsDate)
{
    // With register 0 there is no CONTDATA row, so the line shows the number padded to seven
    // digits and no date.
    SetCash(0);
    auto s = comanda::ReadCashState();
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.stateText(), "-- >  Caixa Fechado  <--");
    EXPECT_EQ(s.line(), "Caixa N. 0000000  ");

    // Two registers are opened in turn. The state reads the current number, 12, and the date of
    // its CONTDATA row, shown as dd/MM/yy.
    SetCash(11, QDate(2026, 3, 4));
    SetCash(12, QDate(2026, 3, 5));
    s = comanda::ReadCashState();
    EXPECT_EQ(s.number, 12);
    EXPECT_EQ(s.stateText(), "-- >  Caixa Aberto  <--");
    EXPECT_EQ(s.line(), "Caixa N. 0000012  05/03/26");

    // Closed again: the date of the first register row is shown.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    EXPECT_EQ(comanda::ReadCashState().line(), "Caixa N. 0000000  04/03/26");
}

TEST_F(ComandaTest, NumberFieldParsing)
{
    // Only plain positive whole numbers that fit in an int parse, after trimming spaces. A sign, a
    // decimal comma, letters, empty text or a value above the int range all give 0.
    const std::vector<std::pair<QString, int>> cases = {
        {"7", 7}, {"007", 7}, {" 12 ", 12}, {"ABC", 0}, {"", 0}, {"0", 0}, {"-3", 0}, {"1,5", 0}, {"99999999999", 0}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(comanda::ParseComandaNumber(text), expected) << text.toStdString();
    // A single N in either case, after trimming, asks for automatic numbering. CodeOrOne turns
    // blank text into 1 but keeps an explicit 0.
    EXPECT_TRUE(comanda::IsAutoNumber(" n "));
    EXPECT_FALSE(comanda::IsAutoNumber("NN"));
    EXPECT_EQ(comanda::CodeOrOne(""), 1);
    EXPECT_EQ(comanda::CodeOrOne(" 5 "), 5);
    EXPECT_EQ(comanda::CodeOrOne("0"), 0);
}

TEST_F(ComandaTest, AutomaticNumberingTakesTheHighestOpenNumberPlusOne)
{
    SetCash(1);
    EXPECT_EQ(comanda::NextComandaNumber(), 1);
    auto r = comanda::OpenComanda(0, 5, 2);
    ASSERT_EQ(r.outcome, comanda::OpenResult::Outcome::Opened);
    EXPECT_EQ(r.comanda.number, 1);
    ExecSql("DELETE FROM CABMESA");

    // With 3 and 12 open, the next number is 12 + 1 = 13. The gaps below it are not reused.
    AddComanda(3);
    AddComanda(12);
    r = comanda::OpenComanda(0, 5, 2);
    ASSERT_EQ(r.outcome, comanda::OpenResult::Outcome::Opened);
    EXPECT_EQ(r.comanda.number, 13);
    const auto stored = comanda::FindComanda(13);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, r.comanda.id);
    EXPECT_EQ(stored->client, 5);
    EXPECT_EQ(stored->professional, 2);

    // Closed at the checkout (rows deleted): the numbers are handed out again.
    ExecSql("DELETE FROM CABMESA");
    EXPECT_EQ(comanda::OpenComanda(0, 1, 1).comanda.number, 1);
}

TEST_F(ComandaTest, OpeningATypedNumberAlreadyOpenFindsItAndAClosedRegisterWritesNothing)
{
    SetCash(1);
    const int id = AddComanda(7, 3, 4);
    // Typing an open number returns the existing header with its own client 3. The arguments 9, 9
    // are ignored and no second row is written.
    auto r = comanda::OpenComanda(7, 9, 9);
    EXPECT_EQ(r.outcome, comanda::OpenResult::Outcome::AlreadyOpen);
    EXPECT_EQ(r.comanda.id, id);
    EXPECT_EQ(r.comanda.client, 3);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM CABMESA WHERE MESA = 7"), 1);

    // With the register closed, both a typed and an automatic opening are refused, and the header
    // count stays at 1.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    r = comanda::OpenComanda(8, 1, 1);
    EXPECT_EQ(r.outcome, comanda::OpenResult::Outcome::CashClosed);
    EXPECT_EQ(comanda::OpenComanda(0, 1, 1).outcome, comanda::OpenResult::Outcome::CashClosed);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM CABMESA"), 1);
}

TEST_F(ComandaTest, TypedCodesResolveProductsByNumberAndCompositionsByAsterisk)
{
    AddProduct("10", "CORTE FEMININO COM ESCOVA E HIDRATACAO", 45.5);
    AddProduct("A1", "ESMALTE", 8);
    AddComposition("7", "PACOTE NOIVA", 250);

    using K = comanda::CodeKind;
    // Blank text is Empty and "0" is Search. A leading asterisk is Composition, trimmed digits are
    // Product, and anything else is NotNumeric.
    const std::vector<std::pair<QString, K>> kinds = {
        {"", K::Empty}, {"  ", K::Empty}, {"0", K::Search}, {"*7", K::Composition}, {"10", K::Product},
        {" 10 ", K::Product}, {"A1", K::NotNumeric}};
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(comanda::ClassifyCode(text), kind) << text.toStdString();

    // The stored code is trimmed. The price is shown with a decimal comma and two decimals, and
    // the shown name is cut to 30 characters.
    auto p = comanda::ResolveTypedCode(" 10 ");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->code, "10");
    EXPECT_EQ(p->priceText(), "45,50");
    EXPECT_EQ(p->shownName(), "CORTE FEMININO COM ESCOVA E HI");
    EXPECT_FALSE(p->composition);

    // A composition keeps its asterisk in the code.
    auto k = comanda::ResolveTypedCode("*7");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->code, "*7");
    EXPECT_EQ(k->priceText(), "250,00");
    EXPECT_EQ(k->shownName(), "PACOTE NOIVA");
    EXPECT_TRUE(k->composition);

    // A code with a letter is refused when typed, found when chosen in the search.
    EXPECT_FALSE(comanda::ResolveTypedCode("A1"));
    ASSERT_TRUE(comanda::ResolveChosenCode("A1"));
    EXPECT_EQ(comanda::ResolveChosenCode("*7")->name, "PACOTE NOIVA");

    // An unknown number, an unknown composition and a bare asterisk all resolve to nothing.
    EXPECT_FALSE(comanda::ResolveTypedCode("*99"));
    EXPECT_FALSE(comanda::ResolveTypedCode("11"));
    EXPECT_FALSE(comanda::ResolveTypedCode("*"));
    // Longer than any code column: simply not found.
    EXPECT_FALSE(comanda::ResolveTypedCode(QString(60, '1')));
    EXPECT_FALSE(comanda::ResolveTypedCode("*" + QString(30, '7')));
    // Typed quotes are values, never SQL.
    EXPECT_FALSE(comanda::ResolveChosenCode("1' OR '1'='1"));
}

TEST_F(ComandaTest, ALineIsWrittenOnlyWhenEveryFieldIsValid)
{
    SetCash(3);
    AddProduct("10", "CORTE FEMININO COM ESCOVA E HIDRATACAO", 45.5);
    AddComposition("7", "PACOTE NOIVA", 250);
    AddComanda(4);
    // Status 1 marks this header as closed to new lines. Status 0 is the open default.
    AddComanda(5, 1, 1, 1); // closed to new lines

    struct Case {
        comanda::LineEntry e;
        Outcome outcome;
        QString message;
    };
    // Number 0, an absent comanda (99), the closed comanda 5 and a non-number are all Ignored with
    // an empty message. The other cases each break one field and get that field's message.
    const std::vector<Case> refused = {
        {entry("0", "10"), Outcome::Ignored, ""},
        {entry("99", "10"), Outcome::Ignored, ""},
        {entry("5", "10"), Outcome::Ignored, ""},
        {entry("X", "10"), Outcome::Ignored, ""},
        {entry("4", " "), Outcome::NoCode, comanda::kMsgNoService},
        {entry("4", "11"), Outcome::UnknownCode, comanda::kMsgProductNotFound},
        {entry("4", "*8"), Outcome::UnknownCode, comanda::kMsgProductNotFound},
        {entry("4", "10", "A"), Outcome::BadQuantity, comanda::kMsgBadQuantity},
        {entry("4", "10", "1", ""), Outcome::BadPrice, comanda::kMsgBadPrice},
        {entry("4", "10", "1", "12,50,1"), Outcome::BadPrice, comanda::kMsgBadPrice},
        {entry("4", "10", "1", "5", "JOAO"), Outcome::BadProfessional, comanda::kMsgBadProfessional},
        {entry("4", "10", "1", "5", "1,5"), Outcome::BadProfessional, comanda::kMsgBadProfessional},
    };
    for (const Case& c : refused) {
        const auto r = comanda::AddLine(c.e);
        EXPECT_EQ(r.outcome, c.outcome) << c.e.number.toStdString() << "/" << c.e.code.toStdString() << "/"
                                        << c.e.quantity.toStdString() << "/" << c.e.price.toStdString();
        EXPECT_EQ(r.message, c.message);
    }
    // None of the refused cases wrote a line row.
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 0);

    // "004" parses to comanda 4 and quantity 1,5 is stored as 1.5. Price 10,005 is rounded to
    // 10.01, and the true flag is stored as RETORNO "S".
    auto r = comanda::AddLine({"004", "2", "10", "1,5", "10,005", true});
    ASSERT_TRUE(r.added());
    EXPECT_EQ(r.comanda.number, 4);
    // A price with no decimal part ("250") is accepted for a composition line.
    r = comanda::AddLine({"4", "", "*7", "1", "250", false});
    ASSERT_TRUE(r.added());

    QSqlQuery q = ExecSql("SELECT MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC, RETORNO FROM MESA ORDER BY ID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toString(), "10");
    EXPECT_EQ(q.value(2).toString(), "CORTE FEMININO COM ESCOV"); // 24 characters kept
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 10.01);
    EXPECT_EQ(q.value(5).toInt(), 2);
    EXPECT_EQ(q.value(6).toString(), "S");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "*7");
    EXPECT_EQ(q.value(5).toInt(), 1); // blank professional is 1
    EXPECT_TRUE(q.value(6).isNull());

    // The register closed on another workstation: refused, whatever the window believed.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    r = comanda::AddLine(entry("4", "10"));
    EXPECT_EQ(r.outcome, Outcome::CashClosed);
    EXPECT_EQ(r.message, comanda::kMsgCashClosed);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 2);
}

TEST_F(ComandaTest, ReturnsAndCorrectionsStoreAnyNumberThatConverts)
{
    SetCash(3);
    AddProduct("10", "CORTE", 45.5);
    AddComanda(4);
    struct Case {
        QString quantity, price;
        double storedQuantity, storedPrice;
    };
    // Zero and negative quantities and prices are stored as they convert, not refused.
    const std::vector<Case> cases = {
        {"0", "45,50", 0, 45.5},
        {"-1", "45,50", -1, 45.5},
        {"1", "-5", 1, -5},
        {"-2", "0", -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity.toStdString() + " x " + c.price.toStdString());
        // The returned lineId is used to read back exactly the row just written.
        const auto r = comanda::AddLine({"4", "1", "10", c.quantity, c.price, false});
        ASSERT_TRUE(r.added()) << r.message.toStdString();
        QSqlQuery q = ExecSql("SELECT QUANT, VALOR FROM MESA WHERE ID = ?", {r.lineId});
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), c.storedQuantity);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.storedPrice);
    }
    // 45,50 x 0 - 45,50 + 1 x -5 + 0 = -50,50
    EXPECT_EQ(comanda::ComandaTotal(4).toDouble(), -50.5);
}

TEST_F(ComandaTest, TotalsAndTitles)
{
    // Comanda 4 totals 2 x 10,50 = 21,00, plus 1 x 35,00, plus 3 x 0,335 = 1,005 rounded to 1,01,
    // giving 57,01 or 5701 cents. The row of comanda 5 is not counted.
    AddLineRow(4, "10", 2, 10.5);
    AddLineRow(4, "*7", 1, 35);
    AddLineRow(4, "11", 3, 0.335); // 1,005 rounds to 1,01
    AddLineRow(5, "10", 1, 99);
    EXPECT_EQ(comanda::ComandaTotal(4).cents(), 5701);
    // TotalText right-aligns the amount in 12 characters, using a decimal comma. A comanda with no
    // lines gives 0,00.
    EXPECT_EQ(comanda::TotalText(comanda::ComandaTotal(4)), "       57,01");
    EXPECT_EQ(comanda::TotalText(comanda::ComandaTotal(6)), "        0,00");
    EXPECT_EQ(comanda::TotalText(Money::fromCents(123456789)), "  1234567,89");

    // Each title pads the number to four digits. TitleB wraps TitleA's text in bars. TitleC has
    // its own spelling and no space after "Atendente", as the expected text shows.
    EXPECT_EQ(comanda::TitleA(7, "ANA"), "Serviço..:0007   Atendente: ANA");
    EXPECT_EQ(comanda::TitleB(7, "ANA"), "| Serviço..:0007   Atendente: ANA |");
    EXPECT_EQ(comanda::TitleC(7, "ANA", "MARIA"), "Servico..:0007 / AtendenteANA / Cliente:MARIA");
}

TEST_F(ComandaTest, DeletingALineAndChangingTheClientTouchOneRow)
{
    AddComanda(4);
    const int header5 = AddComanda(5);
    const int line = AddLineRow(4, "10", 1, 10);
    const int noCode = AddLineRow(4, "", 1, 10);
    AddLineRow(4, "11", 1, 10);

    // A row with an empty code is not deleted. A row with a code is deleted once, and a second
    // attempt returns false.
    EXPECT_FALSE(comanda::DeleteLine(noCode));
    EXPECT_TRUE(comanda::DeleteLine(line));
    EXPECT_FALSE(comanda::DeleteLine(line));
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE MESA = 4"), 2);

    // Only comanda 5's header changes client. Comanda 4 keeps the default client 1.
    comanda::ChangeClient(header5, 5, 8);
    EXPECT_EQ(comanda::FindComanda(5)->client, 8);
    EXPECT_EQ(comanda::FindComanda(4)->client, 1);
}

TEST_F(ComandaTest, LeftoverRowsWithoutNumberAreRemoved)
{
    AddComanda(0);
    ExecSql("INSERT INTO CABMESA (ID, MESA) VALUES (NEXT VALUE FOR CABMESA, NULL)");
    AddLineRow(0, "10", 1, 1);
    ExecSql("INSERT INTO MESA (ID, CODIGO) VALUES (NEXT VALUE FOR MESA, '10')");
    AddComanda(3);
    AddLineRow(3, "10", 1, 1);
    // Headers and lines numbered 0 or NULL are removed. Comanda 3 and its line remain.
    comanda::DeleteZeroComandas();
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM CABMESA"), 1);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA"), 1);
}

TEST_F(ComandaTest, LastServicesListsTheFourLatestLedgerRowsNewestFirst)
{
    AddProfessional(1, "ANA");
    AddProfessional(2, "BIA");
    // Each ledger row gives a client, a register number, a professional code and a date.
    auto ledger = [](int client, int caixa, int prof, const QDate& d) {
        ExecSql("INSERT INTO SERVICO (ID, CLIENTE, CAIXA, CODIGO, DATA, TIPO) VALUES (NEXT VALUE FOR SERVICO, ?, ?, ?, ?, 0)",
                {client, caixa, prof, d});
    };
    ledger(5, 1, 1, QDate(2026, 1, 1));
    ledger(5, 2, 2, QDate(2026, 1, 2));
    ledger(5, 4, 1, QDate(2026, 1, 4));
    ledger(5, 3, 9, QDate(2026, 1, 3)); // no such professional
    ledger(5, 5, 2, QDate(2026, 1, 5));
    ledger(6, 9, 1, QDate(2026, 1, 9));
    ledger(7, 1, 1, QDate(2026, 2, 1));
    ledger(7, 2, 2, QDate(2026, 2, 2));

    // The list holds at most four rows, newest first, each as "dd/MM/yy name". An unknown
    // professional leaves the name empty after the space. Other clients' rows are excluded, so
    // client 7 gets two entries and an unknown or null client gets none.
    EXPECT_EQ(comanda::LastServices(5), (QStringList{"05/01/26 BIA", "04/01/26 ANA", "03/01/26 ", "02/01/26 BIA"}));
    EXPECT_EQ(comanda::LastServices(7), (QStringList{"02/02/26 BIA", "01/02/26 ANA"}));
    EXPECT_TRUE(comanda::LastServices(8).isEmpty());
    EXPECT_TRUE(comanda::LastServices(QVariant()).isEmpty());
}
