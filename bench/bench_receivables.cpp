// The debit listing over 50,000 clients and 500,000 receivable titles: every client's
// balance recomputed into CLIENTES.LIMITE and the clients who owe read as the layout prints
// them, next to the bare summing query the listing runs, in the same run. Two listings are
// timed: the usual one, after 1% of the stored balances were made stale (500 clients bought
// or paid since the last listing, 500 writes), and the first one, with every balance stale
// (50,000 writes, as on a new database or after a mass change). The ratio is the usual
// listing's: the median over the rounds of its time over the summing query's in the same
// round; the first listing's is printed above it.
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

// The floor: the listing's summing query alone, every value read.
int sumQuery()
{
    QSqlQuery q(AppDatabase());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(recreports::kBalanceSums));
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

std::vector<double> fewTimes, allTimes, sumTimes, fewRatios, allRatios;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each round times the three in turn, each going first in its turn, so the other work on
// the machine falls on all of them alike. The benchmark's time is the usual listing.
void BM_DebitListing(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    int round = 0;
    for (auto _ : state) {
        double t[3] = {0, 0, 0};  // few stale, all stale, sum
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (turn + round) % 3;
            state.PauseTiming();
            if (which < 2)
                makeBalancesStale(which == 1);
            state.ResumeTiming();
            const auto t0 = Clock::now();
            if ((which < 2 ? listing() : sumQuery()) == 0)
                state.SkipWithError("no balances");
            t[which] = std::chrono::duration<double>(Clock::now() - t0).count();
        }
        ++round;
        state.SetIterationTime(t[0]);
        fewTimes.push_back(t[0]);
        allTimes.push_back(t[1]);
        sumTimes.push_back(t[2]);
        fewRatios.push_back(t[0] / t[2]);
        allRatios.push_back(t[1] / t[2]);
    }
    state.counters["all_ms"] = median(allTimes) * 1000;
    state.counters["sum_ms"] = median(sumTimes) * 1000;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Environment env(argc, argv);
    if (!env.prepare(seed))
        return 3;
    benchmark::RegisterBenchmark("receivables/debit_listing", BM_DebitListing)
        ->UseManualTime()
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    const double few = median(fewTimes), all = median(allTimes), sum = median(sumTimes);
    std::printf("median summing query: %.2f ms\n", sum * 1000);
    // A round's three times are taken close together, so the median of the rounds' ratios
    // is steadier than the ratio of the medians when the machine is busy.
    std::printf("first listing, every balance stale (%d writes): median %.2f ms, ratio %.3f\n", kClients,
                all * 1000, median(allRatios));
    std::printf("usual listing, 1%% of balances stale (%d writes): median %.2f ms, ratio %.3f\n", kClients / 100,
                few * 1000, median(fewRatios));
    return bench::PrintRatio(median(fewRatios), 1);
}
