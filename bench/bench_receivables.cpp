// The debit listing over 50,000 clients and 500,000 receivable titles: every client's
// balance recomputed into CLIENTES.LIMITE and the clients who owe read as the layout prints
// them, next to the bare summing query of the balances, in the same run. Before each
// listing the stored balances of 1% of the clients are made stale, as when 500 clients
// bought or paid since the last listing. Once at the end, a listing with every balance stale
// (the most it ever writes) is timed and printed beside the ratio.
#include "BenchSupport.h"

#include "clients/ReceivablesReports.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClients = 50000;
constexpr int kTitles = 500000;
const QDate kFirstDay(2025, 1, 2);

// The rows are made by the server in two loops (bound counts), so the seed takes seconds.
void seed()
{
    Transaction tx;
    ExecSql("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN "
            "WHILE (I <= N) DO BEGIN "
            "INSERT INTO CLIENTES (ID, CODIGO, NOME, FAX, LIMITE) VALUES (:I, :I, 'CLIENTE NUMERO ' || :I || "
            "' DA SILVA', '3333-' || LPAD(MOD(:I, 10000), 4, '0'), 0); I = I + 1; END END",
            {kClients});
    // Sale titles settled at the sale, open sale titles, typed debits and typed payments.
    ExecSql("EXECUTE BLOCK (N INTEGER = ?, CLIENTS INTEGER = ?, FIRST_DAY DATE = ?) AS "
            "DECLARE I INTEGER = 1; DECLARE C INTEGER; DECLARE K INTEGER; DECLARE D DATE; DECLARE V DOUBLE PRECISION; "
            "BEGIN WHILE (I <= N) DO BEGIN "
            "C = MOD(I * 7919, CLIENTS) + 1; K = MOD(I, 4); D = FIRST_DAY + MOD(I, 300); V = 10 + MOD(I, 97) * 1.25; "
            "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, VALOR1) VALUES (:I, "
            "IIF(:K < 2, LPAD(MOD(:I, 9) + 1, 2, '0') || '-' || LPAD(:I, 6, '0'), NULL), :C, "
            "IIF(:K < 2, 'CLIENTE NUMERO ' || :C || ' DA SILVA', ':LANCAMENTO'), :D, IIF(:K < 2, :D + 30, NULL), "
            "IIF(:K = 0 OR :K = 3, :D, NULL), :V, :V); I = I + 1; END END",
            {kTitles, kClients, kFirstDay});
    tx.commit();
    // The salon has run the listing before: the stored balances are the current ones.
    recreports::DebitListing();
}

// The floor: the balances summed by one query, every value read.
int sumQuery()
{
    QSqlQuery q(AppDatabase());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CODIGO, %1 FROM RECARQ GROUP BY CODIGO")
                  .arg(QString::fromLatin1(recreports::kBalanceExpression)));
    q.exec();
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        benchmark::DoNotOptimize(q.value(1));
        ++n;
    }
    return n;
}

// The listing as the window runs it: the balances stored and the debtors answered.
int listing()
{
    const std::vector<recreports::Debtor> debtors = recreports::DebitListing();
    benchmark::DoNotOptimize(debtors.data());
    return static_cast<int>(debtors.size());
}

void makeBalancesStale(bool all)
{
    Transaction tx;
    ExecSql(all ? "UPDATE CLIENTES SET LIMITE = -1" : "UPDATE CLIENTES SET LIMITE = -1 WHERE MOD(CODIGO, 100) = 0");
    tx.commit();
    // Let the old row versions go before anything is timed.
    ScalarSql("SELECT COUNT(*) FROM CLIENTES");
}

std::vector<double> listTimes, sumTimes;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The benchmark's time is the listing; "sum_ms" the floor. They take turns at going first.
void BM_DebitListing(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double list = 0, sum = 0;
    bool listFirst = true;
    for (auto _ : state) {
        double l = 0, s = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == listFirst) {
                state.PauseTiming();
                makeBalancesStale(false);
                state.ResumeTiming();
                const auto t0 = Clock::now();
                if (listing() == 0)
                    state.SkipWithError("nobody owes anything");
                l = std::chrono::duration<double>(Clock::now() - t0).count();
            } else {
                const auto t0 = Clock::now();
                if (sumQuery() == 0)
                    state.SkipWithError("no balances");
                s = std::chrono::duration<double>(Clock::now() - t0).count();
            }
        }
        listFirst = !listFirst;
        state.SetIterationTime(l);
        list += l;
        sum += s;
        listTimes.push_back(l);
        sumTimes.push_back(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sum_ms"] = sum / n * 1000;
    state.counters["list/sum"] = list / sum;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Environment env(argc, argv);
    if (!env.prepare(seed))
        return 3;
    benchmark::RegisterBenchmark("receivables/debit_listing", BM_DebitListing)
        ->UseManualTime()
        ->MinTime(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    const double list = median(listTimes), sum = median(sumTimes);
    std::printf("median listing %.2f ms, summing query %.2f ms\n", list * 1000, sum * 1000);
    makeBalancesStale(true);
    const auto t0 = std::chrono::steady_clock::now();
    listing();
    std::printf("listing with every balance stale: %.2f ms\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1000);
    return bench::PrintRatio(list, sum);
}
