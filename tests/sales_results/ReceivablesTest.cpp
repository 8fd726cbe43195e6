// Receivable titles by payment method: the query for each option, and the listing with
// its day and grand totals.
#include "ResultsSeed.h"

#include "core/report/RowSource.h"
#include "sales/ReceivablesByMethod.h"
#include "sales/UnitRelPagQui.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace resultsfx;
using namespace receivables;

namespace {

class ReceivablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSalon();
        // 124 on 02/03 by professional 5: cash 30 and card 20, settled at once.
        CloseSale(12, QDate(2026, 3, 2), 5, 7, {{"P1", 2, 25}}, {{1, "30"}, {2, "20"}});
        // 125 on 03/03 by professional 6: 5,00 paid before the close ("01000125") and 7,00
        // left on account.
        CloseSale(12, QDate(2026, 3, 3), 6, 8, {{"P2", 1, 12}}, {{3, "7"}}, 5);
        // A cheque title of professional 5 issued 01/03 due 04/03, still open, with
        // interest; and a cash title without professional issued 25/02, settled 02/03.
        AddTitle("05-900001", 11, QDate(2026, 3, 1), 19.99, QDate(2026, 3, 4), {}, 5);
        ExecSql("UPDATE RECARQ SET JUROS = 0.5, TIPO = 2 WHERE DUPLICATA = '05-900001'");
        AddTitle("01-900002", 10, QDate(2026, 2, 25), 10, QDate(2026, 3, 2), QDate(2026, 3, 2));
    }

    static Request request(const char* first, const char* last, PeriodBy by = PeriodBy::Issue,
                           const char* method = "TT - Todos as formas", const char* professional = "0",
                           Settlement settlement = Settlement::All)
    {
        return Request{first, last, method, professional, by, settlement};
    }

    static QStringList titles(const Request& r)
    {
        const Query q = BuildQuery(r);
        EXPECT_TRUE(q.ok);
        QSqlQuery rows = ExecSql(q.sql, q.params);
        QStringList out;
        while (rows.next())
            out << rows.value("DUPLICATA").toString();
        return out;
    }
};

}

TEST_F(ReceivablesTest, MethodListStartsWithAllMethods)
{
    EXPECT_EQ(MethodItems(), QStringList({"TT - Todos as formas", "01-DINHEIRO", "02-CARTAO DE CREDITO",
                                          "03-A PRAZO", "05-CHEQUE"}));
}

TEST_F(ReceivablesTest, QueryForEachOption)
{
    const auto due = PeriodBy::Due;
    struct Case {
        Request request;
        QStringList titles;
    };
    const Case cases[] = {
        // By issue date, in issue-date order.
        {request("01/03/26", "03/03/26"), {"05-900001", "01-000124", "02-000124", "01000125", "03-000125"}},
        // By due date: the titles due in the period, still in issue-date order.
        {request("02/03/26", "04/03/26", due),
         {"01-900002", "05-900001", "01-000124", "02-000124", "01000125", "03-000125"}},
        {request("02/03/26", "02/03/26", due), {"01-900002", "01-000124", "02-000124"}},
        // Method 01 includes the amount paid before the close.
        {request("01/03/26", "03/03/26", PeriodBy::Issue, "01-DINHEIRO"), {"01-000124", "01000125"}},
        {request("01/03/26", "05/03/26", due, "01-DINHEIRO"), {"01-900002", "01-000124", "01000125"}},
        // One professional; titles without one appear only for every professional.
        {request("01/03/26", "03/03/26", PeriodBy::Issue, "TT - Todos as formas", "5"),
         {"05-900001", "01-000124", "02-000124"}},
        {request("02/03/26", "02/03/26", due, "TT - Todos as formas", "5"), {"01-000124", "02-000124"}},
        {request("02/03/26", "02/03/26", due, "TT - Todos as formas", "abc"), {"01-900002", "01-000124", "02-000124"}},
        // Settlement state.
        {request("01/03/26", "03/03/26", PeriodBy::Issue, "TT - Todos as formas", "0", Settlement::OpenOnly),
         {"05-900001", "03-000125"}},
        {request("01/03/26", "03/03/26", PeriodBy::Issue, "TT - Todos as formas", "0", Settlement::Settled),
         {"01-000124", "02-000124", "01000125"}},
        {request("01/03/26", "31/03/26", due, "03-A PRAZO", "6", Settlement::OpenOnly), {"03-000125"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(c.request), c.titles) << c.request.firstDate.toStdString() << " "
                                               << c.request.methodItem.toStdString() << " "
                                               << c.request.professional.toStdString();

    // A quote typed anywhere is only a value.
    EXPECT_TRUE(titles(request("01/03/26", "03/03/26", PeriodBy::Issue, "0'-X", "0")).isEmpty());

    for (const char* bad : {"", "  /  /  ", "32/01/26"}) {
        EXPECT_FALSE(BuildQuery(request(bad, "03/03/26")).ok) << bad;
        EXPECT_FALSE(BuildQuery(request("01/03/26", bad)).ok) << bad;
    }
    EXPECT_EQ(PeriodLine(request("01/03/26", "03/03/26")), "EMITIDA NO PERIODO DE 01/03/26 A 03/03/26");
    EXPECT_EQ(PeriodLine(request("01/03/26", "03/03/26", due)), "VENCIMENTO NO PERIODO DE 01/03/26 A 03/03/26");
}

TEST_F(ReceivablesTest, ListingGroupsByIssueDateWithDayAndGrandTotals)
{
    const Query q = BuildQuery(request("01/03/26", "03/03/26"));
    TFormRelPagQui layout(std::make_shared<report::QueryRows>(q.sql, q.params));
    layout.periodLine->setText(PeriodLine(request("01/03/26", "03/03/26")));
    layout.companyCaption->setText("SALAO BELA");
    const RowList expected = {
        "G: DATA DA EMISSÃO|01/03/26",
        "D: 05-900001|7|ANA SOUZA|01/03/26|04/03/26|/  /|19,99|0,50|2",
        "F: TOTAL DO DIA|19,99|0,50",
        "G: DATA DA EMISSÃO|02/03/26",
        "D: 01-000124|7|ANA SOUZA|02/03/26|02/03/26|02/03/26|30,00|0,00",
        "D: 02-000124|7|ANA SOUZA|02/03/26|02/03/26|02/03/26|20,00|0,00",
        "F: TOTAL DO DIA|50,00|0,00",
        "G: DATA DA EMISSÃO|03/03/26",
        "D: 01000125|8|BRUNO D'ÁVILA|03/03/26|03/03/26|03/03/26|5,00|0,00",
        "D: 03-000125|8|BRUNO D'ÁVILA|03/03/26|03/03/26|/  /|7,00|0,00",
        "F: TOTAL DO DIA|12,00|0,00",
        "S: TOTAL GERAL|81,99|0,50",
    };
    EXPECT_EQ(Bands(layout), expected);
    EXPECT_EQ(Bands(layout), expected);
    const std::string header = Bands(layout, true)[0];
    EXPECT_NE(header.find("Contas a Receber - Relatório de Titulos Emitidos"), std::string::npos);
    EXPECT_NE(header.find("EMITIDA NO PERIODO DE 01/03/26 A 03/03/26"), std::string::npos);
    EXPECT_NE(header.find("SALAO BELA"), std::string::npos);
}

// A title an older installation stored beyond the range is marked on its line and left out of
// the day and grand totals; every other line prints and adds up.
TEST_F(ReceivablesTest, ListingMarksATitleStoredBeyondTheRange)
{
    AddTitle("01-900009", 12, QDate(2026, 3, 1), 1e20);
    ExecSql("UPDATE RECARQ SET JUROS = 1e308 WHERE DUPLICATA = '05-900001'");
    const Query q = BuildQuery(request("01/03/26", "01/03/26"));
    TFormRelPagQui layout(std::make_shared<report::QueryRows>(q.sql, q.params));
    EXPECT_EQ(Bands(layout), (RowList{
                         "G: DATA DA EMISSÃO|01/03/26",
                         "D: 05-900001|7|ANA SOUZA|01/03/26|04/03/26|/  /|19,99|fora do limite|2",
                         "D: 01-900009|7|ANA SOUZA|01/03/26|01/03/26|/  /|fora do limite|0,00",
                         "F: TOTAL DO DIA|19,99|0,00",
                         "S: TOTAL GERAL|19,99|0,00",
                     }));
}
