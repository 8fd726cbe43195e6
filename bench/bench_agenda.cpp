// Opening a day of the agenda: 30 professionals, 2,000 appointments that day among 500,000
// over 250 days. The load as the window runs it (professionals, the day's appointments
// placed in the grid) next to the bare statement of the day's appointments read as values,
// in the same run.
#include "BenchSupport.h"

#include "clients/Agenda.h"
#include "core/data/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProfessionals = 30;
constexpr int kDays = 250;
constexpr int kPerDay = 2000;
const QDate kFirstDay(2025, 1, 2);
const QDate kDay = kFirstDay.addDays(kDays / 2);

void seed()
{
    Transaction tx;
    for (int p = 1; p <= kProfessionals; ++p)
        ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)", {p, p, QString("PROFISSIONAL %1").arg(p)});
    QSqlQuery c(AppDatabase());
    c.prepare("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (?, ?, ?)");
    for (int i = 1; i <= 5000; ++i) {
        c.bindValue(0, i);
        c.bindValue(1, i);
        c.bindValue(2, QString("CLIENTE NUMERO %1 DA SILVA").arg(i));
        if (!c.exec())
            throw DatabaseError("seed: " + c.lastError().text());
    }
    QSqlQuery q(AppDatabase());
    q.prepare("INSERT INTO AGENDAMENTO (DATA, HORA_INICIO, HORA_FIM, FUNCIONARIO_ID, CLIENTE_ID, CLIENTE_NOME, "
              "SERVICO, VALOR, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)");
    for (int d = 0; d < kDays; ++d) {
        const QDate day = kFirstDay.addDays(d);
        for (int i = 0; i < kPerDay; ++i) {
            // Every half hour of the day for each professional, then quarter hours (not shown).
            const int professional = i % kProfessionals + 1;
            const int slot = (i / kProfessionals) % 48;
            const QTime start = QTime(0, 0).addSecs(slot * 1800 + (i >= kProfessionals * 48 ? 900 : 0));
            q.bindValue(0, day);
            q.bindValue(1, start);
            q.bindValue(2, start.addSecs(1800));
            q.bindValue(3, professional);
            q.bindValue(4, i % 3 == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(i % 5000 + 1));
            q.bindValue(5, i % 3 == 0 ? QVariant(QString("AVULSO %1").arg(i)) : QVariant(QMetaType::fromType<QString>()));
            q.bindValue(6, i % 2 ? "CORTE E ESCOVA" : "MANICURE E PEDICURE");
            q.bindValue(7, 35.5);
            if (!q.exec())
                throw DatabaseError("seed: " + q.lastError().text());
        }
    }
    tx.commit();
}

// The floor: the day's statement, bound and run bare, every value read.
int bareQuery()
{
    QSqlQuery q(AppDatabase());
    q.setForwardOnly(true);
    q.prepare("SELECT A.FUNCIONARIO_ID,A.SERVICO, A.ID AS IDAGENDA, A.HORA_INICIO, COALESCE(A.CLIENTE_NOME, C.NOME) "
              "AS CLIENTE FROM AGENDAMENTO A LEFT JOIN CLIENTES C ON C.ID = A.CLIENTE_ID WHERE A.DATA = ?");
    q.bindValue(0, kDay);
    q.exec();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 5; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

// Every iteration's two times; the figure and the floor are their medians, so a moment
// when another program held the machine does not decide the ratio.
std::vector<double> loadTimes, bareTimes;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both are timed in every iteration, taking turns at going first so neither profits from
// the other's warm cache. The benchmark's time is the load; "bare_ms" the floor.
void BM_LoadDay(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double load = 0, bare = 0;
    bool loadFirst = true;
    for (auto _ : state) {
        double l = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto t0 = Clock::now();
            if ((turn == 0) == loadFirst) {
                const agenda::DayGrid g = agenda::LoadDay(kDay, 0, 23);
                benchmark::DoNotOptimize(g.cells.data());
                l = std::chrono::duration<double>(Clock::now() - t0).count();
            } else {
                if (bareQuery() != kPerDay)
                    state.SkipWithError("the day has not its appointments");
                b = std::chrono::duration<double>(Clock::now() - t0).count();
            }
        }
        loadFirst = !loadFirst;
        state.SetIterationTime(l);
        load += l;
        bare += b;
        loadTimes.push_back(l);
        bareTimes.push_back(b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["load/bare"] = load / bare;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Environment env(argc, argv);
    if (!env.prepare(seed))
        return 3;
    benchmark::RegisterBenchmark("agenda/load_day", BM_LoadDay)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    const double load = median(loadTimes), bare = median(bareTimes);
    std::printf("median load %.2f ms, bare query %.2f ms\n", load * 1000, bare * 1000);
    return bench::PrintRatio(load, bare);
}
