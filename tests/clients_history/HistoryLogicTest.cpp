// Client statement lookup, returns, clients who stopped coming and product movement by
// client, against the database.
#include "clients/ClientMovement.h"
#include "clients/ClientReturns.h"
#include "clients/ClientStatement.h"
#include "clients/StoppedClients.h"
#include "clients/UnitFicCliQui.h"
#include "core/report/ReportOutput.h"
#include "core/text/Money.h"
#include "support/RowStrings.h"
#include "tests/clients_history/HistorySeed.h"

#include <gtest/gtest.h>

using namespace histtest;

namespace {

class HistoryLogic : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
};

std::vector<std::string> names(const std::vector<stopped::Row>& rows)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back((r.client + "|" + r.service + "|" + r.date.toString("dd/MM")).toStdString());
    return out;
}

std::vector<std::string> render(const std::vector<movement::Line>& lines)
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(QString("%1|%2|%3|%4|%5")
                          .arg(l.key, l.name, l.cash)
                          .arg(l.quantity)
                          .arg(l.value)
                          .toStdString());
    return out;
}

}  // namespace

TEST_F(HistoryLogic, StatementNeedsAClientOnFile)
{
    addClient(7, "MARIA SOUZA");
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
            "VALUES (NEXT VALUE FOR RECARQ, '01-000001', 7, 'MARIA SOUZA', ?, ?, 40)",
            {d(1, 3), d(1, 4)});
    const statement::Result r = statement::Build(" 7 ");
    ASSERT_TRUE(r.found);
    EXPECT_EQ(statement::ClientCaption(r), "7 - MARIA SOUZA");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].balance, Money::fromCents(4000));
    EXPECT_FALSE(statement::Build("8").found);
    // Text that is no number reads as code 0, not on file.
    const statement::Result bad = statement::Build("abc");
    EXPECT_FALSE(bad.found);
    EXPECT_EQ(bad.code, 0);
}

TEST_F(HistoryLogic, ReturnIsWrittenOnlyWhenServiceDateAndClientConvert)
{
    returns::Request r{"10/03/26", "CORTE E ESCOVA PROGRESSIVA COM HIDRATACAO", "BIA", "5", "10/04/26", "TRAZER FOTO"};
    ASSERT_TRUE(returns::Schedule(r));
    r.returnDate = "  /  /  ";
    ASSERT_TRUE(returns::Schedule(r));
    returns::Request badDate = r, badClient = r, badReturn = r, partReturn = r;
    badDate.serviceDate = "32/13/26";
    badClient.clientCode = "CINCO";
    badReturn.returnDate = "31/02/25";  // typed wrong: refused, not kept as a return without a date
    partReturn.returnDate = "12/  /  ";
    for (const returns::Request& bad : {badDate, badClient, badReturn, partReturn})
        EXPECT_FALSE(returns::Schedule(bad)) << bad.serviceDate.toStdString() << " " << bad.returnDate.toStdString();
    EXPECT_EQ(returns::BadReturnDateMessage("31/02/25"), "Retornar em: '31/02/25' não é uma data válida");
    EXPECT_EQ(testdb::RowStrings("SELECT DATA, VALIDADE, SERVICO, FUNCIONARIO, OBS1, CLIENTE FROM HISTORICO ORDER BY ID"),
              (testdb::RowList{"2026-03-10|2026-04-10|CORTE E ESCOVA PROGRESSIVA COM|BIA|TRAZER FOTO|5",
                               "2026-03-10|null|CORTE E ESCOVA PROGRESSIVA COM|BIA|TRAZER FOTO|5"}));
}

TEST_F(HistoryLogic, ReturnsListedInAnInclusiveRangeWithBlanksForAMissingClient)
{
    addClient(5, "ANA PAULA", "9999-0000", "ana@x.com");
    for (const auto& [back, client] : std::vector<std::pair<QDate, QString>>{
             {d(1, 4), "5"}, {d(10, 4), "5"}, {d(11, 4), "5"}, {d(5, 4), "77"}, {{}, "5"}})
        ASSERT_TRUE(returns::Schedule({"10/03/26", "CORTE", "BIA", client, back.toString("dd/MM/yy"), ""}));

    const auto rows = returns::List(d(1, 4), d(10, 4));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].returnDate, d(1, 4));
    EXPECT_EQ(rows[0].clientName, "ANA PAULA");
    EXPECT_EQ(rows[0].email, "ana@x.com");
    EXPECT_EQ(rows[1].clientCode, 77);
    EXPECT_EQ(rows[1].clientName, "");
    EXPECT_EQ(rows[1].phone, "");
    EXPECT_EQ(rows[2].returnDate, d(10, 4));
    EXPECT_TRUE(returns::List(d(10, 4), d(1, 4)).empty());
}

TEST_F(HistoryLogic, StoppedComingMeansTheLastExitSinceTheFirstDayIsInsideThePeriod)
{
    addProduct("12", "ESCOVA MODELADORA");
    addClient(1, "ANA");      // last exit on the period's last day: listed
    addClient(2, "BEATRIZ");  // came back after the period: not listed
    addClient(3, "CARLA");    // nothing since the first day: not listed
    addClient(4, "DORA");     // a service typed without product: its history is the service
    addExit(1, "12", d(31, 3), 1, 50, 1);
    addExit(2, "12", d(10, 3), 1, 50, 1);
    addExit(2, "12", d(5, 4), 1, 50, 2);
    addExit(3, "12", d(20, 2), 1, 50, 1);
    addExit(4, "", d(15, 3), 1, 70, 1, 101, "HIDRATACAO");
    addExit(4, "12", d(16, 3), 0, 0, 1);  // no quantity out: not a visit

    const QDate today = d(10, 4);
    std::vector<int> progress;
    EXPECT_EQ(names(stopped::Find(d(1, 3), d(31, 3), today, [&](int p) { progress.push_back(p); })),
              (std::vector<std::string>{"ANA|ESCOVA MODELADORA|31/03", "DORA|HIDRATACAO|15/03"}));
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
    // A last day after today: everyone served since the first day.
    EXPECT_EQ(names(stopped::Find(d(1, 3), d(30, 4), today)).size(), 3u);
}

TEST_F(HistoryLogic, ReturnsAndStoppedClientsShowTheTelephoneTypedInTheClientFile)
{
    // The client file keeps the telephone in FAX; a client of an older file may have it in FONE.
    addClient(1, "ANA");
    addClient(2, "BEATRIZ", "3232-0002");
    ExecSql("UPDATE CLIENTES SET FAX = '3232-0001' WHERE CODIGO = 1");
    ExecSql("UPDATE CLIENTES SET FAX = '  ' WHERE CODIGO = 2");
    for (const QString client : {"1", "2"}) {
        ASSERT_TRUE(returns::Schedule({"10/03/26", "CORTE", "BIA", client, "01/04/26", ""}));
        addExit(client.toInt(), "", d(2, 3), 1, 10, 1, 100, "CORTE");
    }
    const auto back = returns::List(d(1, 4), d(1, 4));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].phone, "3232-0001");
    EXPECT_EQ(back[1].phone, "3232-0002");
    const auto gone = stopped::Find(d(1, 3), d(31, 3), d(10, 4));
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_EQ(gone[0].phone, "3232-0001");
    EXPECT_EQ(gone[1].phone, "3232-0002");
}

TEST_F(HistoryLogic, ProgressNeverDividesByZero)
{
    const struct {
        int done, count, percent;
    } cases[] = {{0, 0, 0}, {1, 1, 100}, {1, 3, 33}, {5, 3, 100}, {-1, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(stopped::ProgressPercent(c.done, c.count), c.percent) << c.done << "/" << c.count;

    addClient(1, "ANA");
    addExit(1, "", d(2, 3), 1, 10, 1, 100, "CORTE");
    std::vector<int> progress;
    EXPECT_EQ(stopped::Find(d(1, 3), d(31, 3), d(10, 4), [&](int p) { progress.push_back(p); }).size(), 1u);
    EXPECT_EQ(progress, std::vector<int>{100});
}

TEST_F(HistoryLogic, MovementByClientAnalyticAndSynthetic)
{
    addProduct("12", "SHAMPOO");
    addProduct("3", "CONDICIONADOR");
    addExit(9, "12", d(1, 3), 1, 20, 1);
    addExit(9, "3", d(2, 3), 2, 15, 1);
    addExit(9, "12", d(3, 3), 2, 22, 2);
    addExit(9, "12", d(4, 3), 1, 25, 2);
    addExit(9, "12", d(4, 3), 5, 25, 2, 0);  // manual exit: never listed
    addExit(9, "12", d(5, 3), 1, 25, 7);     // outside the cash range
    addExit(8, "12", d(4, 3), 1, 25, 2);     // another client

    movement::Request r;
    r.client = 9;
    EXPECT_TRUE(movement::Build(r).empty()) << "cash numbers 0 to 0 list no sale";

    r.firstCash = "1";
    r.lastCash = "2";
    const auto synthetic = movement::Build(r);
    // Movements are read in product-code order as text ("12" before "3").
    EXPECT_EQ(render(synthetic), (std::vector<std::string>{"12|SHAMPOO|2|4|25", "3|CONDICIONADOR|1|2|15"}));
    EXPECT_DOUBLE_EQ(movement::Total(synthetic), 2 * 15 + 4 * 25);

    r.analytic = true;
    EXPECT_EQ(render(movement::Build(r)),
              (std::vector<std::string>{"12|SHAMPOO|1|1|20", "12|SHAMPOO|2|2|22", "12|SHAMPOO|2|1|25",
                                        "3|CONDICIONADOR|1|2|15"}));
    r.product = " 3";
    EXPECT_EQ(render(movement::Build(r)), (std::vector<std::string>{"3|CONDICIONADOR|1|2|15"}));
    r.product = "0";
    r.lastCash = "dois";  // either not a whole number: both 0
    EXPECT_TRUE(movement::Build(r).empty());
}

// A sale exit an older installation stored beyond the range: its value and its balance print
// marked, and the total is the other lines' alone.
TEST_F(HistoryLogic, MovementStoredBeyondTheRangeIsMarkedAndLeftOutOfTheTotal)
{
    addProduct("12", "SHAMPOO");
    addProduct("3", "DANIFICADO");
    addExit(9, "12", d(1, 3), 2, 25, 1);
    addExit(9, "3", d(2, 3), 1, 1e12, 1);
    const auto lines = movement::Build({9, "1", "1", true, "0"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(movement::Total(lines), 50);

    TFormFicCliQui layout(lines, {"SALAO BELA", "RUA X", "SALVADOR", "BA", "00.000"});
    const QString text = report::RenderText(layout);
    QString damaged, total;
    for (const QString& line : text.split('\n')) {
        if (line.contains("DANIFICADO"))
            damaged = line;
        if (line.contains("Total"))
            total = line.simplified();
    }
    EXPECT_EQ(damaged.count(OutOfRangeMark()), 2) << text.toStdString();  // "Valor" and "Saldo"
    EXPECT_FALSE(text.contains("1.000.000.000.000")) << text.toStdString();
    EXPECT_EQ(total, "Total 50,00") << text.toStdString();
}

TEST_F(HistoryLogic, AnalyticKeepsTwelveMovementsInTheirOrder)
{
    for (int i = 1; i <= 12; ++i)
        addExit(9, "", d(i, 3), 1, i, 1, 100 + i, QString("SERVICO %1").arg(i, 2, 10, QChar('0')));
    movement::Request r{9, "1", "1", true, "0"};
    const auto lines = movement::Build(r);
    ASSERT_EQ(lines.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lines[i].index, i + 1);
        EXPECT_EQ(lines[i].date, d(i + 1, 3));
    }
}
