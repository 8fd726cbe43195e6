// Four workstations selling the salon's day at once through the server on the loopback
// address, for a bounded time: each registers clients, opens comandas, adds products, a
// composition and a split code, closes them in cash, by card and on an open title, books
// stock entries and now and then closes the register and opens the next. Afterwards no sale
// control number, comanda, register number or client code was handed out twice, and every
// product's stock equals the sum of its movements.
#include "core/data/CodeRegistry.h"
#include "core/data/Dataset.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "core/text/Dates.h"
#include "sales/CashRegister.h"
#include "sales/Comanda.h"
#include "sales/ComandaClose.h"
#include "stock/StockMovement.h"
#include "support/RowStrings.h"
#include "support/TestDatabase.h"
#include "support/WorkstationRace.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// How long the workstations sell; the parent allows some more for the last sale to close.
constexpr int kSellingMs = 60000;
constexpr int kFinishMs = kSellingMs + 60000;

struct SoakLine {
    const char* code;
    double quantity;
    double price; // what the catalogue asks
};

// One sale of the day: what it sold and how it was paid (amounts against the methods 01
// cash, 02 card, 03 open title).
struct SoakSale {
    std::vector<SoakLine> lines;
    QStringList payments;
};

const std::vector<SoakSale>& Sales()
{
    static const std::vector<SoakSale> sales = {
        {{{"20", 2, 30}, {"*7", 1, 90}}, {"100", "50", ""}},
        {{{"30", 1, 50}, {"/20/31/", 1, 60}}, {"", "", "110"}},
        {{{"31", 1, 40}, {"21", 1, 25}}, {"70", "", ""}},
    };
    return sales;
}

// Waits until the step stops meeting a closed register (another workstation is between
// closing it and opening the next).
template <typename F>
auto RetryWhileCashClosed(F step, bool (*closed)(const decltype(step())&))
{
    for (int i = 0;; ++i) {
        auto r = step();
        if (!closed(r) || i == 500)
            return r;
        QThread::msleep(5);
    }
}

}

// One workstation's day. Each line of its output: "S control comanda register client lines
// total" for a sale, "R number" for a register it opened, "E what" for anything that went
// wrong.
TEST(DaySoakWorkstation, DISABLED_SellForAWhile)
{
    QSqlDatabase db = race::WorkstationConnection();
    Dataset clients("CLIENTES", "CLIENTES");
    clients.setDatabase(db);
    registry::CodeRegistry registry(clients);
    QStringList out;
    const auto fail = [&out](const QString& what) { out << "E " + what; };
    race::WaitForTheMoment();

    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < kSellingMs; ++n) {
        try {
            // A new client at the counter: "Novo", and the code field left as proposed (taken
            // meanwhile by another workstation, the client gets the next free code).
            registry.open();
            const QString proposed = registry::FormatCode(registry.proposeNew());
            const registry::LookupResult client =
                registry.leaveCode(proposed.toInt(), [] { return true; }, {{"NOME", "CLIENTE DO DIA"}},
                                   registry.takeProposal(proposed));
            registry.close();
            if (client.outcome != registry::Lookup::Created) {
                fail(QString("client %1 %2").arg(int(client.outcome)).arg(client.message));
                continue;
            }
            const int professional = n % 2 ? 2 : 5;
            const comanda::OpenResult opened = RetryWhileCashClosed(
                [&] { return comanda::OpenComanda(0, client.code, professional, db); },
                +[](const comanda::OpenResult& r) { return r.outcome == comanda::OpenResult::Outcome::CashClosed; });
            if (opened.outcome != comanda::OpenResult::Outcome::Opened) {
                fail("open " + QString::number(int(opened.outcome)));
                continue;
            }
            const SoakSale& sale = Sales()[n % Sales().size()];
            const QString number = QString::number(opened.comanda.number);
            double expected = 0;
            for (const SoakLine& l : sale.lines) {
                comanda::LineEntry e{number, QString::number(professional), l.code, QString::number(l.quantity),
                                     QString::number(l.price), false};
                const comanda::AddLineResult added = RetryWhileCashClosed(
                    [&] { return comanda::AddLine(e, db); },
                    +[](const comanda::AddLineResult& r) { return r.outcome == comanda::AddLineResult::Outcome::CashClosed; });
                if (!added.added())
                    fail("line " + number + " " + added.message);
                expected += l.quantity * l.price;
            }
            checkout::CloseRequest req;
            req.comanda = opened.comanda.number;
            req.clientCodeText = QString::number(client.code);
            for (int i = 0; i < 3; ++i)
                req.payments[i] = {i + 1, sale.payments.value(i)};
            req.openCashDate = FormatDate(QDate::currentDate());
            const checkout::CloseResult closed = checkout::CloseComanda(req, db);
            if (closed.status != checkout::CloseResult::Status::Closed) {
                fail("close " + number + " " + closed.message);
                continue;
            }
            // A comanda number handed to two workstations would close with the other's lines.
            if (closed.lines.size() != sale.lines.size() || std::abs(closed.accountTotal.toDouble() - expected) > 0.001)
                fail(QString("comanda %1 closed with %2 lines for %3").arg(number).arg(closed.lines.size())
                         .arg(closed.accountTotal.toDouble()));
            out << QString("S %1 %2 %3 %4").arg(closed.control).arg(closed.comanda).arg(closed.cashNumber).arg(client.code);

            // The afternoon's deliveries.
            if (n % 7 == 3)
                stockmove::BookManualMovement({"20", FormatDate(QDate::currentDate()), "compra", "1", "6", ""}, db);
            // Now and then the register is closed and the next one opened.
            if (n % 11 == 10) {
                cash::Close(db);
                const cash::Result r = cash::OpenNew(FormatDate(QDate::currentDate()), "50", QDate::currentDate(), db);
                if (r.outcome == cash::Outcome::Opened)
                    out << QString("R %1").arg(r.number);
            }
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()).simplified());
        }
    }
    race::WriteOut(out.join('\n'));
}

TEST(DaySoak, FourWorkstationsSellAtOnceAndNothingRepeats)
{
    const QString path = testdb::CreateExtraDatabase("day-soak.fdb");
    const QString dbName = "127.0.0.1:" + path;
    testdb::OpenNamedConnection("day-soak", dbName);
    {
        QSqlDatabase db = QSqlDatabase::database("day-soak");
        // The program works on the upgraded schema.
        for (const SchemaColumn& c : UpgradeColumns())
            ExecSql("ALTER TABLE " + c.table + " ADD " + c.column + " " + c.type, {}, db);
        RunInTransaction(
            [&] {
                const QString method = "INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)";
                ExecSql(method, {"CARTAO", "C", 2}, db);
                ExecSql(method, {"A PRAZO", "N", 3}, db);
                for (const auto& [code, name] : {std::pair{2, "BIA"}, std::pair{5, "CARLA"}})
                    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR,1), ?, ?)", {code, name}, db);
                const QString product = "INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, PESO, ESTGERAL, TIPOPROD) "
                                        "VALUES (GEN_ID(PRODUTOS,1), ?, ?, ?, ?, 0, 'Vendas')";
                ExecSql(product, {"20", "SHAMPOO", 30, 10}, db);
                ExecSql(product, {"21", "MASCARA CAPILAR", 25, 8}, db);
                ExecSql(product, {"30", "CORTE FEMININO", 50, 40}, db);
                ExecSql(product, {"31", "ESCOVA", 40, 30}, db);
                ExecSql(product, {"/20/31/", "ESCOVA COM SHAMPOO", 60, 20}, db);
                ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT, COMISSAO) "
                        "VALUES (GEN_ID(KITMASTER,1), '7', 'HIDRATACAO', 90, 35)", {}, db);
                ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), '7', '21', 1)", {}, db);
            },
            db);
        ASSERT_EQ(cash::OpenNew(FormatDate(QDate::currentDate()), "100", QDate::currentDate(), db).outcome,
                  cash::Outcome::Opened);

        const QStringList outputs =
            race::RunWorkstations("DaySoakWorkstation.DISABLED_SellForAWhile", dbName, "1", 4, kFinishMs);

        QSet<int> controls, clientCodes, registers = {1};
        int sales = 0;
        for (const QString& output : outputs) {
            int mine = 0;
            for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
                const QStringList f = line.split(' ');
                if (f[0] == "S") {
                    ++sales;
                    ++mine;
                    EXPECT_FALSE(controls.contains(f[1].toInt())) << line.toStdString();
                    controls << f[1].toInt();
                    EXPECT_FALSE(clientCodes.contains(f[4].toInt())) << line.toStdString();
                    clientCodes << f[4].toInt();
                } else if (f[0] == "R") {
                    EXPECT_FALSE(registers.contains(f[1].toInt())) << line.toStdString();
                    registers << f[1].toInt();
                } else {
                    ADD_FAILURE() << line.toStdString();
                }
            }
            EXPECT_GT(mine, 10) << "a workstation hardly sold";
        }

        std::printf("%d sales on %d registers by 4 workstations\n", sales, int(registers.size()));
        // The database agrees: every number once, each counter at its last number.
        using testdb::RowList;
        const auto rows = [&](const QString& sql) { return testdb::RowStrings(sql, {}, db); };
        EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT NOTA), MAX(NOTA) FROM FATURA"),
                  RowList({QString("%1|%1|%1").arg(sales).toStdString()}));
        EXPECT_EQ(rows("SELECT NUMERADOR FROM EMPRESA"), RowList({std::to_string(sales)}));
        EXPECT_EQ(rows("SELECT COUNT(*) - COUNT(DISTINCT CAIXA) FROM CONTDATA"), RowList({"0"}));
        EXPECT_EQ(rows("SELECT COUNT(*) FROM CONTDATA"), RowList({std::to_string(registers.size())}));
        EXPECT_EQ(rows("SELECT COUNT(*) - COUNT(DISTINCT CODIGO) FROM CLIENTES"), RowList({"0"}));
        EXPECT_EQ(rows("SELECT COUNT(*) FROM CABMESA"), RowList({"0"}));
        EXPECT_EQ(rows("SELECT COUNT(*) FROM MESA"), RowList({"0"}));
        // Every stock total is the sum of its movements.
        EXPECT_EQ(rows("SELECT P.CODIGO FROM PRODUTOS P WHERE ABS(COALESCE(P.ESTGERAL, 0) - "
                       "(SELECT COALESCE(SUM(COALESCE(E.ENTRADA, 0) - COALESCE(E.SAIDA, 0)), 0) FROM ESTFIC E "
                       "WHERE E.CODIGO = P.CODIGO)) > 0.001"),
                  RowList());
        EXPECT_LT(std::stod(rows("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '21'")[0]), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase("day-soak");
}
