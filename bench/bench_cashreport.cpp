// The cash closing report of a register with 5,000 titles (four payment methods, 200
// receivables settled there, 50 expenses, discounts) and 18 items sold, among the titles of
// 20 other registers and 100,000 stock exits of earlier registers: the 40-column report and
// the 80-column one (whose detail lists the register's stock exits) as the window builds
// them, next to the floor of the grouped query of the titles alone; then the same on a
// database made the old way (years of titles and exits already in it) and upgraded at
// start-up.
#include "BenchSupport.h"

#include "core/data/Sql.h"
#include "core/report/RichCupom.h"
#include "sales/CashClosingReport.h"

#include <QDate>
#include <QSqlQuery>

namespace {

constexpr int kRegister = 12;
constexpr int kTitles = 5000;
constexpr int kItemsSold = 18;
constexpr int kEarlierExits = 100000;

void seed()
{
    RunInTransaction([] {
        const QString method =
            "INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)";
        ExecSql(method, {"CHEQUE", "S", 2});
        ExecSql(method, {"CARTAO", "C", 3});
        ExecSql(method, {"A PRAZO", "N", 4});
        ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (GEN_ID(CONTDATA,1), ?, ?, 150)",
                {kRegister, QDate(2026, 3, 1)});
        QSqlQuery title(AppDatabase());
        title.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, CAIXA, CAIXABAIXA, "
                      "VALOR, VALOR3, JUROS) VALUES (GEN_ID(RECARQ,1), ?, 7, 'ANA SOUZA', '2026-03-01', ?, "
                      "'2026-03-01', ?, ?, ?, ?, ?)");
        auto add = [&](const QString& dup, int caixa, const QVariant& caixaBaixa, double valor, double valor3,
                       double juros) {
            const QVariantList v{dup, QDate(2026, 3, 1), caixa, caixaBaixa, valor, valor3, juros};
            for (int i = 0; i < v.size(); ++i)
                title.bindValue(i, v[i]);
            if (!title.exec())
                throw DatabaseError("cannot seed RECARQ");
        };
        for (int i = 0; i < kTitles; ++i)
            add(QString("%1-%2").arg(1 + i % 4, 2, 10, QChar('0')).arg(i, 6, 10, QChar('0')), kRegister, QVariant(),
                10 + i % 90, 0, i % 7 == 0 ? 1.5 : 0);
        for (int r = 1; r <= 20; ++r)
            for (int i = 0; i < kTitles; ++i)
                add(QString("01-%1").arg(r * kTitles + i, 6, 10, QChar('0')), r + kRegister, QVariant(), 25, 0, 0);
        for (int i = 0; i < 200; ++i)
            add(QString("04-%1").arg(900000 + i), 3, kRegister, 40, i % 2 ? 38 : 0, 1);
        for (int i = 0; i < 50; ++i)
            ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (GEN_ID(DESPLOJA,1), "
                    "'2026-03-01', ?, 12.5, ?)",
                    {QString("DESPESA %1").arg(i), kRegister});
        // Stock exits of closed sales: the register's own and those of the registers before it.
        QSqlQuery exit(AppDatabase());
        exit.prepare("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VENDEDOR, VALOR, COMANDA, CAIXA, "
                     "CLIENTE) VALUES (GEN_ID(ESTFIC,1), ?, '2026-03-01', 'Cli: 7   Valor: 25', ?, ?, 5, 25, '12', ?, 7)");
        auto addExit = [&](int i, int caixa) {
            const QVariantList v{QString::number(10 + i % 40), 1 + i % 3, 1 + i / 3, caixa};
            for (int p = 0; p < v.size(); ++p)
                exit.bindValue(p, v[p]);
            if (!exit.exec())
                throw DatabaseError("cannot seed ESTFIC");
        };
        for (int i = 0; i < kEarlierExits; ++i)
            addExit(i, 1 + i % (kRegister - 1));
        for (int i = 0; i < kItemsSold; ++i)
            addExit(kEarlierExits + i, kRegister);
        for (int i = 0; i < kTitles / 4; ++i)
            ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, CAIXA) VALUES (GEN_ID(SERVICO,1), "
                    "'2026-03-01', 6, 2, ?, ?)",
                    {i, kRegister});
    });
}

void BM_Report(benchmark::State& state)
{
    cashreport::TextHeading heading;
    heading.normalCode = QString(QChar(18));
    heading.companyName = "SALAO BELA VISTA";
    RichCupom buffer;
    for (auto _ : state) {
        const cashreport::CashClosing c = cashreport::ReadCashClosing(kRegister);
        buffer.clear();
        for (const QString& line : cashreport::ClosingTextLines(c, heading))
            buffer.add(line);
        benchmark::DoNotOptimize(buffer.lines().size());
    }
}

// The 80-column report: the totals and the register's sold items.
void BM_Report80(benchmark::State& state)
{
    for (auto _ : state) {
        const cashreport::CashClosing c = cashreport::ReadCashClosing(kRegister);
        const std::vector<cashreport::SoldItem> items = cashreport::ReadSoldItems(kRegister);
        if (items.size() != size_t(kItemsSold))
            state.SkipWithError("the register's items were not all read");
        benchmark::DoNotOptimize(c.saleTotal.cents());
    }
}

// The floor: the titles of the register summed per method prefix, and nothing else.
void BM_Floor(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q = ExecSql("SELECT P, BAD, SUM(IIF(BAD = 0, A, 0)), COUNT(*) FROM ("
                              " SELECT SUBSTRING(TRIM(COALESCE(DUPLICATA, '')) FROM 1 FOR 2) AS P,"
                              "  COALESCE(VALOR, 0) + COALESCE(JUROS, 0) AS A,"
                              "  IIF(ABS(COALESCE(VALOR, 0) + COALESCE(JUROS, 0)) < ?, 0, 1) AS BAD"
                              " FROM RECARQ WHERE CAIXA = ?) GROUP BY P, BAD",
                              {cashreport::kLargestAmount, kRegister});
        double sum = 0;
        while (q.next())
            sum += q.value(2).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Both figures are taken in turns, several times, so that a busy machine weighs on both
    // alike and the ratio holds under load.
    bench::Options options;
    options.defaultFlags = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=8",
                            "--benchmark_report_aggregates_only=true"};
    bench::Environment env(argc, argv, options);
    if (!env.prepare(seed))
        return 3;
    benchmark::RegisterBenchmark("report/5000 titles", BM_Report)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report80/5000 titles, 18 items", BM_Report80)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor/grouped query", BM_Floor)->Unit(benchmark::kMillisecond);
    // The 80-column report does all the 40-column one reads and the register's stock exits.
    return bench::RunAndPrintRatioAlsoUpgraded(env, seed, "report80/5000 titles, 18 items", "floor/grouped query");
}
