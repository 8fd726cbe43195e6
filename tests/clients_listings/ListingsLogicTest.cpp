// The listings' selections and orders, the expense and daily sales totals, the address
// labels and e-mail lists, and "EtiHist.INI", against the database.
#include "clients/DailySales.h"
#include "clients/GeneralListings.h"
#include "clients/MailingLists.h"
#include "clients/UnitDespQui.h"
#include "clients/UnitHisEtiQui2.h"
#include "clients/UnitVenDiaQui.h"
#include "core/data/Paths.h"
#include "core/report/ReportOutput.h"
#include "core/text/Money.h"
#include "tests/clients_listings/ListingsSeed.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Reads one field from every row, in row order, as text, so a whole column can be checked against
// an expected list at once.
QStringList Column(const report::RowSource& rows, const QString& field)
{
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.value(i, field).toString();
    return out;
}

// The text lines holding `label`, in print order.
QStringList LinesWith(const QString& text, const QString& label)
{
    QStringList out;
    // Each kept line is simplified, so the padding of the fixed-width layout shrinks to single
    // spaces and a line compares as "Total 45,00".
    for (const QString& line : text.split('\n'))
        if (line.contains(label))
            out << line.simplified();
    return out;
}

// Keeps each address's name in the order the mailing call returned them, so one check covers both
// which clients were selected and their order.
QStringList Names(const std::vector<mailing::Address>& addresses)
{
    QStringList out;
    for (const auto& a : addresses)
        out << a.name;
    return out;
}

// Every test starts from emptied tables, no EtiHist.INI file and the same three clients, inserted
// out of code order as codes 3, 1, 2.
class Listings : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearAll();
        // With the settings file gone, ReadBandHeight falls back to "100", which the band height
        // test relies on.
        QFile::remove(MorlestPath("c:\\Morlest\\Varar\\EtiHist.INI"));
        // The clients differ where the listings differ: BEATRIZ has no e-mail, ANA's e-mail has
        // spaces around it, CARLA and BEATRIZ are born in month 03 and ANA in 11.
        addClient({3, "CARLA", "RUA A, 1", "Salvador", "BA", "40000-000", "carla@x.com", "15", "03"});
        // BEATRIZ's address is stored in lower case so tests can tell upper-cased output (mail
        // merge) from output as stored (return labels).
        addClient({1, "BEATRIZ", "rua b, 2", "recife", "pe", "50000-000", "", "02", "03"});
        addClient({2, "ANA", "RUA C, 3", "NATAL", "RN", "59000-000", "  ana@x.com ", "09", "11"});
    }
};

}  // namespace

// Code order gives BEATRIZ, ANA, CARLA because their codes are 1, 2, 3; name order is
// alphabetical.
TEST_F(Listings, ClientsBySuppliersAndOrder)
{
    EXPECT_EQ(Column(*listings::ClientRows(listings::ClientOrder::Code), "NOME"),
              (QStringList{"BEATRIZ", "ANA", "CARLA"}));
    EXPECT_EQ(Column(*listings::ClientRows(listings::ClientOrder::Name), "NOME"),
              (QStringList{"ANA", "BEATRIZ", "CARLA"}));
    const auto rows = listings::ClientRows(listings::ClientOrder::Code);
    // addClient fills FAX with "FIXO-" and FONE with "ZAP-" plus the code, and the first row in
    // code order is client 1.
    EXPECT_EQ(rows->value(0, "FAX").toString(), "FIXO-1");
    EXPECT_EQ(rows->value(0, "FONE").toString(), "ZAP-1");

    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR FORNECEDOR, 9, 'ZETA')");
    ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (NEXT VALUE FOR FORNECEDOR, 4, 'ALFA')");
    // The expected ZETA before ALFA follows neither code (9 and 4) nor name, only the order the
    // rows were inserted.
    EXPECT_EQ(Column(*listings::SupplierRows(), "NOME"), (QStringList{"ZETA", "ALFA"}));
}

TEST_F(Listings, ExpensesGroupByCashRegisterWithTheirTotals)
{
    // Registers 4 and 8 lie outside the range 5 to 7 and must not show up in the rows or any
    // total.
    addExpense(4, "FORA ANTES", 99);
    addExpense(5, "LUZ", 10.5);
    addExpense(7, "AGUA", 20);
    addExpense(5, "CAFE", 4.5);
    addExpense(6, "PAO", 1.25);
    addExpense(8, "FORA DEPOIS", 99);
    const auto rows = listings::ExpenseRows(5, 7);
    // Registers come out ascending, and within register 5 rows keep insertion order, LUZ before
    // CAFE.
    EXPECT_EQ(Column(*rows, "CAIXA"), (QStringList{"5", "5", "6", "7"}));
    EXPECT_EQ(Column(*rows, "HISTORICO"), (QStringList{"LUZ", "CAFE", "PAO", "AGUA"}));
    EXPECT_EQ(listings::ExpensePeriodText("5", "7"), "Caixas de N. 5 a 7");

    TFormDespQui layout(rows, "SALAO BELA", listings::ExpensePeriodText("5", "7"));
    for (int pass = 0; pass < 2; ++pass) {  // a print from the preview counts from zero again
        const QString text = report::RenderText(layout);
        // addExpense uses the register number as the day, so three registers make three day
        // totals: 10,5 + 4,5 = 15,00, then 1,25, then 20,00, and the grand total 36,25.
        EXPECT_EQ(text.count("TOTAL DO DIA"), 3);
        EXPECT_EQ(text.count("TOTAL GERAL"), 1);
        for (const char* total : {"15,00", "1,25", "20,00", "36,25"})
            EXPECT_TRUE(text.contains(total)) << total;
        EXPECT_FALSE(text.contains("FORA"));
        EXPECT_TRUE(text.contains("Caixas de N. 5 a 7"));
    }
    // A range that holds no registers gives an empty row source.
    EXPECT_EQ(listings::ExpenseRows(9, 12)->rowCount(), 0);
}

TEST_F(Listings, ProductsOfOneGroupOrEveryGroupByGroupAndCode)
{
    addProduct("000002", "SHAMPOO", 3);
    addProduct("000009", "ESMALTE", 1);
    addProduct("000001", "CONDICIONADOR", 3);
    addProduct("000005", "ESCOVA", 30);
    // One group keeps only CLASSE 3 in code order; with no group the rows sort by group then code:
    // group 1, then 000001 and 000002 of group 3, then group 30.
    EXPECT_EQ(Column(*listings::ProductRows(3), "NOME"), (QStringList{"CONDICIONADOR", "SHAMPOO"}));
    EXPECT_EQ(Column(*listings::ProductRows(std::nullopt), "NOME"),
              (QStringList{"ESMALTE", "CONDICIONADOR", "SHAMPOO", "ESCOVA"}));
}

TEST_F(Listings, BirthdayMonthTypedAnyWayListsByDayOfBirth)
{
    const struct {
        const char* typed;
        const char* month;
    } cases[] = {{"3", "03"}, {"03", "03"}, {" 3 ", "03"}, {"11", "11"}, {"abc", "00"}, {"", "00"}};
    for (const auto& c : cases)
        EXPECT_EQ(listings::BirthdayMonth(c.typed), c.month) << c.typed;

    // March lists by day of birth, BEATRIZ (02) before CARLA (15), and the phone comes from the
    // FAX column.
    const auto march = listings::Birthdays(listings::BirthdayMonth("3"));
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0].name, "BEATRIZ");
    EXPECT_EQ(march[0].birthday, "Dia:02 Mes: 03");
    EXPECT_EQ(march[0].phone, "FIXO-1");
    EXPECT_EQ(march[1].name, "CARLA");
    EXPECT_TRUE(listings::Birthdays("00").empty());
}

TEST_F(Listings, MailMergeSelectsAllOneMonthOrOneClientUpperCased)
{
    // All clients come in insertion order (CARLA, BEATRIZ, ANA), not by code or name, and the
    // month filter keeps that order.
    EXPECT_EQ(Names(mailing::MergeAddresses(mailing::MergeFilter::All, 1)), (QStringList{"CARLA", "BEATRIZ", "ANA"}));
    const auto march = mailing::MergeAddresses(mailing::MergeFilter::BirthMonth, 3);
    EXPECT_EQ(Names(march), (QStringList{"CARLA", "BEATRIZ"}));
    // Mail merge upper-cases the fields, so the stored "rua b, 2" and "recife" come back as "RUA
    // B, 2" and "RECIFE".
    EXPECT_EQ(march[1].street, "RUA B, 2");
    EXPECT_EQ(march[1].city, "RECIFE");
    EXPECT_EQ(march[1].state, "PE");
    EXPECT_EQ(Names(mailing::MergeAddresses(mailing::MergeFilter::ClientCode, 2)), QStringList{"ANA"});

    const struct {
        const char* option;
        mailing::MergeFilter filter;
    } options[] = {{"00 - Todos os Clientes", mailing::MergeFilter::All},
                   {"01 - Filtrar por aniversario", mailing::MergeFilter::BirthMonth},
                   {"02 - Filtrar por cliente (Cod)", mailing::MergeFilter::ClientCode}};
    // Each option text of the mail merge combo maps to its filter.
    for (const auto& o : options)
        EXPECT_EQ(mailing::MergeFilterOf(o.option), o.filter) << o.option;
    // A numeric filter loses its leading zero, and text that is not a number becomes "1".
    EXPECT_EQ(mailing::FilterOr1("03"), "3");
    EXPECT_EQ(mailing::FilterOr1("x"), "1");
}

TEST_F(Listings, LabelsFillThreeToARowTheLastRepeatingToTheEnd)
{
    std::vector<mailing::Address> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({i, QString("CLIENTE %1").arg(i), "RUA", "CIDADE", "UF", "00000-000"});
    // Addresses fill the NOM1 to NOM3 columns three to a row, so seven give (1,2,3), (4,5,6), then
    // 7 copied into every slot of the last row.
    const auto rows = mailing::LabelRows(seven);
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->value(0, "NOM3").toString(), "CLIENTE 3");
    EXPECT_EQ(rows->value(1, "NOM1").toString(), "CLIENTE 4");
    for (const char* col : {"NOM1", "NOM2", "NOM3"})
        EXPECT_EQ(rows->value(2, col).toString(), "CLIENTE 7") << col;
    // The city column joins city and state with two spaces between them.
    EXPECT_EQ(rows->value(2, "CID2").toString(), "CIDADE  UF");
    EXPECT_EQ(mailing::LabelRows({seven[0]})->rowCount(), 1);
    EXPECT_EQ(mailing::LabelRows({})->rowCount(), 0);

    // One client on the sheet: one band with that client three times.
    TFormHisEtiQui2 sheet(mailing::MergeAddresses(mailing::MergeFilter::ClientCode, 3), 140);
    EXPECT_EQ(sheet.rows()->rowCount(), 1);
    // The height passed to the sheet becomes its detail band height, converted through report::px.
    EXPECT_NEAR(sheet.detail().height(), report::px(140), 1e-9);
    EXPECT_EQ(report::RenderText(sheet).count("CARLA"), 3);
}

TEST_F(Listings, ReturnsGiveLabelsAndOneEmailLineLeavingOutClientsNoLongerOnFile)
{
    const QDate due(2026, 4, 10);
    addReturn(3, due);
    addReturn(1, due.addDays(1));        // no e-mail
    addReturn(99, due.addDays(1));       // client no longer on file
    addReturn(2, due.addDays(2));
    addReturn(3, due.addDays(2));        // due twice
    addReturn(2, due.addDays(30));       // outside the period
    const auto labels = mailing::ReturnAddresses(due, due.addDays(2));
    // Labels come from the returns due within the period, inclusive, in due order; client 99 has
    // no client row and is dropped, CARLA due twice appears twice, and the row 30 days out is
    // excluded.
    EXPECT_EQ(Names(labels), (QStringList{"CARLA", "BEATRIZ", "ANA", "CARLA"}));
    EXPECT_EQ(labels[1].street, "rua b, 2");  // as stored
    // The e-mail line copies each label's e-mail unchanged followed by ';', so BEATRIZ's empty
    // e-mail leaves ";;" and ANA's spaces stay.
    EXPECT_EQ(mailing::ReturnEmailLine(due, due.addDays(2)), "carla@x.com;;  ana@x.com ;carla@x.com;");
    EXPECT_EQ(mailing::ReturnEmailLine(due.addDays(3), due.addDays(4)), "");
}

TEST_F(Listings, EmailListSkipsClientsWithoutOne)
{
    // Clients without an e-mail are skipped, and each remaining address is trimmed and followed by
    // a comma.
    EXPECT_EQ(mailing::ClientEmailLines(), (QStringList{"carla@x.com,", "ana@x.com,"}));
}

TEST_F(Listings, LabelBandHeightKeptInItsSettingsFile)
{
    EXPECT_EQ(mailing::ReadBandHeight(), "100");  // no file
    ASSERT_TRUE(mailing::WriteBandHeight("140"));
    EXPECT_EQ(mailing::ReadBandHeight(), "140");
    QFile f(MorlestPath("c:\\Morlest\\Varar\\EtiHist.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), "140");
    f.close();
    // Writing non-numeric text still succeeds, but reading it back gives "100", because only whole
    // numbers are accepted.
    ASSERT_TRUE(mailing::WriteBandHeight("grande"));
    EXPECT_EQ(mailing::ReadBandHeight(), "100");
    for (const char* text : {"abc", "12,5", ""})
        EXPECT_EQ(mailing::BandHeightOr100(text), "100") << text;
    EXPECT_EQ(mailing::BandHeightOr100("90"), "90");
}

TEST_F(Listings, DailySalesOfOneCashRegisterWithTheirTotal)
{
    addSale(12, 4, "ANA", 50);
    addSale(10, 4, "CARLA", 25.5);
    addSale(11, 5, "OUTRO CAIXA", 70);
    addSale(13, 0, "SEM CAIXA", 8);
    const auto rows = dailysales::SalesRows("4");
    // Only register 4's sales are kept, ordered by note number, 10 before 12.
    EXPECT_EQ(Column(*rows, "NOTA"), (QStringList{"10", "12"}));

    const struct {
        const char* cash;
        const char* total;
        int lines;
    } cases[] = {{"4", "     75,50", 2}, {"0", "      8,00", 1}, {"9", "      0,00", 0}, {"99999999999", "      0,00", 0}};
    for (const auto& c : cases) {
        TFormVenDiaQui layout(dailysales::SalesRows(c.cash), {"SALAO BELA", "RUA X", "SALVADOR", "BA", "00.000"});
        // The register line is set from the typed text before rendering, so the header shows
        // "Caixa de Numero.:" followed by exactly what was typed.
        layout.caixaLine->setText(dailysales::CashLine(c.cash));
        EXPECT_EQ(layout.rows()->rowCount(), c.lines) << c.cash;
        // Rendering twice checks that a second run, as when printing after a preview, repeats the
        // same totals.
        for (int pass = 0; pass < 2; ++pass) {
            const QString text = report::RenderText(layout);
            EXPECT_TRUE(text.contains("Caixa de Numero.:" + QString(c.cash))) << c.cash;
            EXPECT_TRUE(text.contains("NOTA")) << c.cash;
            EXPECT_TRUE(text.contains(QString("Total")));
            EXPECT_TRUE(text.contains(c.total)) << c.cash << "\n" << text.toStdString();
        }
    }
}

// A sale or an expense an older installation stored beyond the range prints marked on its
// line and is left out of every total; the rows beside it still print and add up.
TEST_F(Listings, AmountStoredBeyondTheRangeIsMarkedAndLeftOutOfTheTotals)
{
    // The sale of 1e12 on note 20 is printed with the mark and left out, so the total is only
    // CARLA's 45,00.
    addSale(20, 14, "ANA", 1e12);
    addSale(21, 14, "CARLA", 45);
    TFormVenDiaQui sales(dailysales::SalesRows("14"), {"SALAO BELA", "RUA X", "SALVADOR", "BA", "00.000"});
    addExpense(9, "LUZ", 20);
    // Register 10 holds the 1e12 row and 30, so its day total is 30,00, and the grand total is 20
    // + 30 = 50,00.
    addExpense(10, "DANIFICADA", 1e12);
    addExpense(10, "AGUA", 30);
    TFormDespQui expenses(listings::ExpenseRows(9, 10), "SALAO BELA", listings::ExpensePeriodText("9", "10"));

    const QString salesText = report::RenderText(sales);
    EXPECT_EQ(LinesWith(salesText, OutOfRangeMark()).size(), 1) << salesText.toStdString();
    EXPECT_TRUE(LinesWith(salesText, OutOfRangeMark()).value(0).startsWith("20 ")) << salesText.toStdString();
    EXPECT_EQ(LinesWith(salesText, "Total"), QStringList{"Total 45,00"}) << salesText.toStdString();

    const QString expenseText = report::RenderText(expenses);
    EXPECT_EQ(LinesWith(expenseText, OutOfRangeMark()).size(), 1) << expenseText.toStdString();
    EXPECT_TRUE(LinesWith(expenseText, OutOfRangeMark()).value(0).contains("DANIFICADA")) << expenseText.toStdString();
    EXPECT_EQ(LinesWith(expenseText, "TOTAL DO DIA"), (QStringList{"TOTAL DO DIA 20,00", "TOTAL DO DIA 30,00"}))
        << expenseText.toStdString();
    EXPECT_EQ(LinesWith(expenseText, "TOTAL GERAL"), QStringList{"TOTAL GERAL 50,00"}) << expenseText.toStdString();
}
