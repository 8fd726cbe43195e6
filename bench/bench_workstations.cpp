// Several workstations closing comandas of 10 lines at the same moment through the server on
// the loopback address (scripts/local-server starts it): 1, 2, 4 and 8 processes, each with
// its own connection, close for a bounded time. Prints the closes per second of each level,
// the p95 latency of one close, how long each close held the sale control number row
// (EMPRESA.NUMERADOR, which every close updates) and how many closes met another one's
// update and were run again, and the parts of one close (claim and reads, writes, commit);
// last "ratio: X" = closes per second at 8 over those at 1.
// The database is created for the run in a temporary folder and dropped at the end.
#include "BenchSupport.h"
#include "TenLineComanda.h"

#include "core/data/BoundedWrite.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "sales/ComandaClose.h"
#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace testdb {
QString& rootRef();
}

namespace {

const char* kDbVar = "SALON_WS_BENCH_DB";
const char* kDirVar = "SALON_WS_BENCH_DIR";
const char* kIdVar = "SALON_WS_BENCH_ID";
const char* kFirstVar = "SALON_WS_BENCH_FIRST";
const char* kCountVar = "SALON_WS_BENCH_COUNT";
const char* kMsVar = "SALON_WS_BENCH_MS";
const char* kParentVar = "SALON_WS_BENCH_PARENT";
const char* kChildFlag = "--workstation";

// How long each level closes, and how long a workstation may take to start and to finish
// its last close before it is given up.
int LevelMs()
{
    const int ms = qEnvironmentVariableIntValue("SALON_WS_BENCH_SECONDS") * 1000;
    return ms > 0 ? ms : 12000;
}
constexpr int kStartMs = 60000;
constexpr int kFinishMarginMs = 90000;
constexpr int kClients = 200;

volatile std::sig_atomic_t g_interrupted = 0;

// ---------------------------------------------------------------- the workstation

// One close as the checkout runs it: the comanda's client, two methods, a discount, a fee.
checkout::CloseRequest Request(int comanda)
{
    checkout::CloseRequest req;
    req.comanda = comanda;
    req.clientCodeText = QString::number(comanda % kClients + 1);
    req.payments = {{{1, "160"}, {2, "100"}, {3, "0"}}};
    req.discountText = "5";
    req.feeText = "2";
    req.openCashDate = "10/03/26";
    return req;
}

// What one close took, seen through the close's steps: when it asked for the control number,
// when it had it (the next step), and how many times it ran.
struct CloseProbe {
    QElapsedTimer clock;
    int attempts = 0;
    qint64 askedNs = -1, takenNs = -1, waitedNs = 0;
    // The last run's claim, first write (the client's last purchase) and commit.
    qint64 claimNs = 0, firstWriteNs = 0, commitNs = 0;
    bool asking = false;

    void step(checkout::CloseStep s)
    {
        const qint64 now = clock.nsecsElapsed();
        if (asking) {
            waitedNs += now - askedNs;
            takenNs = now;
            asking = false;
        }
        if (s == checkout::CloseStep::Claim)
            claimNs = now;
        if (s == checkout::CloseStep::LastPurchase)
            firstWriteNs = now;
        if (s == checkout::CloseStep::Commit)
            commitNs = now;
        // Every run of the close reaches this step; a run that met another close's update
        // fails at the statement after it.
        if (s == checkout::CloseStep::ControlNumber) {
            ++attempts;
            askedNs = now;
            asking = true;
        }
    }

    // The claim and the reads of the last run, without the wait for the number when it came
    // between them.
    qint64 readsNs() const
    {
        const qint64 between = firstWriteNs - claimNs;
        return askedNs > claimNs ? between - (takenNs - askedNs) : between;
    }
};

// Closes its comandas, one after the other, until the time is up. Writes one line per close
// "C latency_us held_us waited_us attempts in_time reads_us writes_us commit_us" (the last
// three: the claim and the reads, the writes, the commit), "D" when it ran out of comandas, "R"
// for a close given up because the others kept a row it needed past the write's wait (this
// loop closes back to back, so a workstation that just committed may take the number row
// again before one that waited for it), and "E message" for a close that failed.
int RunWorkstation()
{
    // A workstation never outlives the benchmark.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (QString::number(::getppid()) != qEnvironmentVariable(kParentVar))
        return 2;
    const int ms = qEnvironmentVariableIntValue(kMsVar);
    ::alarm(static_cast<unsigned>((kStartMs + ms + kFinishMarginMs) / 1000));
    const QString dir = qEnvironmentVariable(kDirVar);
    const QString id = qEnvironmentVariable(kIdVar);
    const int first = qEnvironmentVariableIntValue(kFirstVar);
    const int count = qEnvironmentVariableIntValue(kCountVar);

    QFile report(dir + "/report-" + id);
    if (!report.open(QIODevice::WriteOnly))
        return 2;
    QTextStream out(&report);
    try {
        // The run's settings folder holds the server's user and password (see main).
        testdb::TakeServerCredentials();
        testdb::OpenNamedConnection(QLatin1String(QSqlDatabase::defaultConnection), qEnvironmentVariable(kDbVar));
    } catch (const std::exception& e) {
        out << "E " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
    childproc::TouchFile(dir + "/ready-" + id);
    if (!childproc::WaitForFile(dir + "/go", QDeadlineTimer(kStartMs), std::chrono::microseconds(200)))
        return 1;

    QElapsedTimer level;
    level.start();
    int next = first;
    while (level.elapsed() < ms) {
        if (next >= first + count) {
            out << "D\n";
            break;
        }
        CloseProbe probe;
        probe.clock.start();
        try {
            const checkout::CloseResult r =
                checkout::CloseComanda(Request(next), AppDatabase(), [&probe](checkout::CloseStep s) { probe.step(s); });
            const qint64 end = probe.clock.nsecsElapsed();
            if (r.status != checkout::CloseResult::Status::Closed) {
                out << "E comanda " << next << " not closed: " << r.message.simplified() << '\n';
            } else {
                out << "C " << end / 1000 << ' ' << (probe.takenNs < 0 ? 0 : (end - probe.takenNs) / 1000) << ' '
                    << probe.waitedNs / 1000 << ' ' << probe.attempts << ' ' << (level.elapsed() <= ms ? 1 : 0) << ' '
                    << probe.readsNs() / 1000 << ' ' << (probe.commitNs - probe.firstWriteNs) / 1000 << ' '
                    << (end - probe.commitNs) / 1000 << '\n';
            }
        } catch (const RowHeldError&) {
            out << "R\n";
        } catch (const std::exception& e) {
            out << "E comanda " << next << ": " << QString::fromUtf8(e.what()).simplified() << '\n';
        }
        ++next;
    }
    out.flush();
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
    return 0;
}

// ---------------------------------------------------------------- the benchmark

void SeedSalon()
{
    RunInTransaction([] {
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 12");
        ExecSql("INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), 'CARTAO', 0, 'C', 2)");
        ExecSql("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
                "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), :I, 'CLIENTE ' || :I); "
                "I = I + 1; END END",
                {kClients});
        bench::SeedTenLineCatalogue(1e9);
    });
}

// Comandas first .. first + count - 1, each with the 10 lines, written by the server itself.
void AddComandas(int first, int count)
{
    QString lines;
    for (const bench::ComandaLine& l : bench::kTenLines)
        lines += QString("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (GEN_ID(MESA,1), :I, "
                         "'%1', 'ITEM %1', %2, %3, 5); ")
                     .arg(l.code)
                     .arg(l.quant)
                     .arg(l.valor);
    RunInTransaction([&] {
        ExecSql("EXECUTE BLOCK (F INTEGER = ?, N INTEGER = ?, CLIENTS INTEGER = ?) AS DECLARE I INTEGER; BEGIN "
                "I = F; WHILE (I < F + N) DO BEGIN "
                "INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR) VALUES (GEN_ID(CABMESA,1), :I, 5, "
                "MOD(:I, :CLIENTS) + 1, 0); " +
                    lines + "I = I + 1; END END",
                {first, count, kClients});
    });
}

struct LevelResult {
    int workstations = 0;
    double seconds = 0;
    int inTime = 0;       // closes finished within the level's time
    double perSecond = 0; // inTime / seconds
    std::vector<double> latencyMs, heldMs, waitedMs;
    std::vector<double> readsMs, writesMs, commitMs; // the parts of one close
    std::vector<int> perStation; // closes finished in time by each workstation
    int retried = 0;      // closes that ran more than once
    int extraRuns = 0;    // runs beyond the first, over all closes
    int dry = 0;          // workstations that ran out of comandas
    int refused = 0;      // closes given up after the write's wait for a row the others kept
    QStringList errors;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

class Bench {
public:
    Bench(QString server, QString dir) : m_server(std::move(server)), m_dir(std::move(dir)) {}

    // Closes per second of one process, measured at the first level: what the others are
    // seeded from.
    LevelResult run(int workstations)
    {
        const int ms = LevelMs();
        // A workstation closes at most as fast as one alone (seeded with room to spare); the
        // first level has no such figure yet and gets plenty.
        const int perStation = m_single > 0 ? static_cast<int>(m_single * ms / 1000.0 * 1.5) + 200 : 4000;
        AddComandas(m_nextComanda, perStation * workstations);

        const QString levelDir = m_dir + QString("/level-%1").arg(workstations);
        QDir(levelDir).removeRecursively();
        QDir().mkpath(levelDir);
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < workstations; ++i) {
            QProcessEnvironment env = childproc::ChildEnvironment(
                {{kDbVar, m_server},
                 {kDirVar, levelDir},
                 {kIdVar, QString::number(i)},
                 {kFirstVar, QString::number(m_nextComanda + i * perStation)},
                 {kCountVar, QString::number(perStation)},
                 {kMsVar, QString::number(ms)},
                 {kParentVar, QString::number(QCoreApplication::applicationPid())}});
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(QCoreApplication::applicationFilePath(), {kChildFlag});
            children.push_back(std::move(p));
        }
        m_nextComanda += perStation * workstations;

        LevelResult r;
        r.workstations = workstations;
        const QDeadlineTimer startLimit(kStartMs);
        for (int i = 0; i < workstations; ++i)
            if (!childproc::WaitForFile(levelDir + QString("/ready-%1").arg(i), startLimit))
                r.errors << QString("workstation %1 did not start").arg(i);
        childproc::TouchFile(levelDir + "/go");
        const QDeadlineTimer finish(ms + kFinishMarginMs);
        for (int i = 0; i < workstations; ++i) {
            if (!childproc::FinishChild(*children[i], int(std::max<qint64>(finish.remainingTime(), 1))))
                r.errors << QString("workstation %1 did not finish in time").arg(i);
            else if (children[i]->exitCode() != 0)
                r.errors << QString("workstation %1 ended with %2").arg(i).arg(children[i]->exitCode());
            readReport(levelDir + QString("/report-%1").arg(i), r);
        }
        r.seconds = ms / 1000.0;
        r.perSecond = r.inTime / r.seconds;
        if (workstations == 1)
            m_single = r.perSecond;
        // The comandas left open are not carried into the next level.
        RunInTransaction([] {
            ExecSql("DELETE FROM MESA");
            ExecSql("DELETE FROM CABMESA");
        });
        QDir(levelDir).removeRecursively();
        return r;
    }

private:
    static void readReport(const QString& path, LevelResult& r)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            r.errors << "no report " + path;
            return;
        }
        const int before = r.inTime;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList v = line.split(' ');
            if (v[0] == "C" && v.size() >= 6) {
                r.latencyMs.push_back(v[1].toDouble() / 1000);
                r.heldMs.push_back(v[2].toDouble() / 1000);
                r.waitedMs.push_back(v[3].toDouble() / 1000);
                const int attempts = v[4].toInt();
                r.retried += attempts > 1;
                r.extraRuns += std::max(0, attempts - 1);
                r.inTime += v[5].toInt();
                if (v.size() >= 9) {
                    r.readsMs.push_back(v[6].toDouble() / 1000);
                    r.writesMs.push_back(v[7].toDouble() / 1000);
                    r.commitMs.push_back(v[8].toDouble() / 1000);
                }
            } else if (v[0] == "D") {
                ++r.dry;
            } else if (v[0] == "R") {
                ++r.refused;
            } else {
                r.errors << line;
            }
        }
        r.perStation.push_back(r.inTime - before);
    }

    QString m_server, m_dir;
    int m_nextComanda = 1;
    double m_single = 0;
};

std::vector<LevelResult> g_results;

void BM_Workstations(benchmark::State& state, Bench* bench)
{
    for (auto _ : state) {
        if (g_interrupted) {
            state.SkipWithError("interrupted");
            break;
        }
        const LevelResult r = bench->run(static_cast<int>(state.range(0)));
        state.SetIterationTime(r.seconds);
        state.counters["closes/s"] = r.perSecond;
        state.counters["p95_ms"] = Percentile(r.latencyMs, 0.95);
        state.counters["held_ms"] = Percentile(r.heldMs, 0.5);
        state.counters["retried_pct"] = r.latencyMs.empty() ? 0 : 100.0 * r.retried / r.latencyMs.size();
        state.counters["refused"] = r.refused;
        if (!r.errors.isEmpty() || r.dry) {
            for (const QString& e : r.errors.mid(0, 5))
                std::fprintf(stderr, "%d workstations: %s\n", r.workstations, qPrintable(e));
            state.SkipWithError(r.dry ? "a workstation ran out of comandas" : "a close failed");
        }
        g_results.push_back(r);
    }
}

void PrintLevel(const LevelResult& r)
{
    const size_t n = r.latencyMs.size();
    std::printf("%d workstation%s: %.1f closes/s (%d closes in %.0f s); close p50 %.1f ms, p95 %.1f ms; number row "
                "held p50 %.1f ms, p95 %.1f ms; waiting for it p50 %.1f ms, p95 %.1f ms; %d closes (%.0f %%) ran again, "
                "%d runs beyond the first; parts of a close (p50): claim and reads %.1f ms, writes %.1f ms, commit "
                "%.1f ms; longest close %.0f ms; closes by one workstation: fewest %d, most %d; %d closes given up after "
                "waiting %d ms\n",
                r.workstations, r.workstations == 1 ? "" : "s", r.perSecond, r.inTime, r.seconds,
                Percentile(r.latencyMs, 0.5), Percentile(r.latencyMs, 0.95), Percentile(r.heldMs, 0.5),
                Percentile(r.heldMs, 0.95), Percentile(r.waitedMs, 0.5), Percentile(r.waitedMs, 0.95), r.retried,
                n ? 100.0 * r.retried / n : 0.0, r.extraRuns, Percentile(r.readsMs, 0.5), Percentile(r.writesMs, 0.5),
                Percentile(r.commitMs, 0.5), Percentile(r.latencyMs, 1.0),
                r.perStation.empty() ? 0 : *std::min_element(r.perStation.begin(), r.perStation.end()),
                r.perStation.empty() ? 0 : *std::max_element(r.perStation.begin(), r.perStation.end()), r.refused,
                kWriteWaitMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) {
        QCoreApplication app(argc, argv);
        return RunWorkstation();
    }
    bench::Environment env(argc, argv);
    if (!env.valid())
        return 3;
    // Interrupted, the run ends after the level under way and still drops its database.
    std::signal(SIGINT, [](int) { g_interrupted = 1; });
    std::signal(SIGTERM, [](int) { g_interrupted = 1; });

    testdb::rootRef() = env.root();
    // The workstations run in the run's own settings folder (MORLEST_ROOT), as the program
    // would: it gets the server's user and password there, readable by its owner only,
    // rather than on their command lines or in their environment.
    testdb::WriteServerCredentials();
    QString path;
    try {
        path = testdb::CreateExtraDatabase("workstations.fdb");
        testdb::OpenNamedConnection(QLatin1String(QSqlDatabase::defaultConnection), "127.0.0.1:" + path);
        // The program works on the upgraded schema (the stock exits' CODKIT among others).
        for (const SchemaColumn& c : UpgradeColumns())
            ExecSql("ALTER TABLE " + c.table + " ADD " + c.column + " " + c.type);
        SeedSalon();
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "set-up failed: %s\nThe benchmark needs the Firebird server on 127.0.0.1 "
                     "(scripts/local-server starts it).\n",
                     e.what());
        return 3;
    }

    Bench bench("127.0.0.1:" + path, env.root() + "/levels");
    for (int n : {1, 2, 4, 8})
        benchmark::RegisterBenchmark("workstations", BM_Workstations, &bench)
            ->Arg(n)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();

    // The database goes with the run.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    QFile::remove(path);

    double at1 = 0, at8 = 0;
    for (const LevelResult& r : g_results) {
        PrintLevel(r);
        if (r.workstations == 1)
            at1 = r.perSecond;
        if (r.workstations == 8)
            at8 = r.perSecond;
    }
    for (const LevelResult& r : g_results)
        if (r.workstations == 1 || r.workstations == 8)
            std::printf("p95 of one close at %d: %.1f ms\n", r.workstations, Percentile(r.latencyMs, 0.95));
    if (at1 <= 0 || at8 <= 0)
        return 1;
    return bench::PrintRatio(at8, at1, 2);
}
