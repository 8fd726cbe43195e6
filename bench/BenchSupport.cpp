/*
 * Gives the benchmark programs their set-up and their measurements. Environment builds the
 * temporary root, the Qt application and the benchmark library's arguments; open then creates a
 * database file, connects the program's TLOGON to it and fills it. Times come either from the
 * library's own runs, collected by TimesReporter and turned into a final ratio by PrintRatio, or
 * from MeasureInRounds, which alternates figure and floor and summarises the per-round ratios with
 * SummariseRatios. The AlsoUpgraded runners repeat the registered benchmarks after prepareOldWay
 * has moved the connection to an upgraded old database.
 */
#include "BenchSupport.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "core/report/ReportDocument.h"
#include "support/OldDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace bench {

std::vector<QVariant> ReadAllValues(QSqlQuery& q, int columns, int rows)
{
    std::vector<QVariant> values;
    // The product is taken in size_t, not int; the loop reads every row whatever `rows` says.
    values.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    while (q.next())
        for (int c = 0; c < columns; ++c)
            values.push_back(q.value(c));
    return values;
}

DrawnPages::DrawnPages(const report::Document& doc)
{
    // There is one vector per document page, even for a page without text, so writePdf starts as
    // many pages as the document has.
    for (const auto& page : doc.pages) {
        m_pages.emplace_back();
        for (const auto& it : page.items)
            if (it.kind == report::PlacedItem::Kind::Text) {
                // Any alignment other than Right is drawn left-aligned, and TextDontClip lets text
                // run past its rectangle.
                const int align = it.align == report::Align::Right ? Qt::AlignRight : Qt::AlignLeft;
                m_pages.back().push_back({it.rect, it.font, align | Qt::AlignTop | Qt::TextDontClip, it.text});
            }
    }
}

void DrawnPages::writePdf(const QString& path) const
{
    QPdfWriter w(path);
    w.setResolution(600);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    // This converts millimetres to device dots: at 600 dpi, k = 600 / 25.4 ≈ 23.62, so a rectangle
    // 10 mm wide becomes about 236 dots.
    const double k = w.logicalDpiX() / 25.4;
    bool first = true;
    for (const auto& page : m_pages) {
        // The writer already holds the first page, so a new page is started only before the second
        // and later ones.
        if (!first)
            w.newPage();
        first = false;
        const QFont* current = nullptr;
        for (const Drawn& d : page) {
            // The font is set only when it differs from the previous item's; the pointer refers to
            // that item's font in the page vector, which is not changed while drawing.
            if (!current || !(*current == d.font)) {
                p.setFont(d.font);
                current = &d.font;
            }
            p.drawText(QRectF(d.rect.x() * k, d.rect.y() * k, d.rect.width() * k, d.rect.height() * k), d.flags,
                       d.text);
        }
    }
    p.end();
}

Environment::Environment(int& argc, char** argv, const Options& options)
    : m_tmp(QDir::tempPath() + "/salon-bench-XXXXXX"), m_flags(options.defaultFlags)
{
    // Without a temporary folder no application object is made and valid() stays false, so open
    // refuses every database.
    if (!m_tmp.isValid())
        return;
    // The machine's server is reached with its installation's password.
    testdb::TakeServerCredentials();
    qputenv("MORLEST_ROOT", m_tmp.path().toUtf8());
    if (options.widgets) {
        // The platform must be chosen before QApplication is constructed; a value the caller
        // already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(argc, argv);
    } else {
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The pointers into m_flags stay valid only while those strings are left unchanged;
    // benchmark::Initialize takes the library's flags out of this array and lowers count.
    m_args.push_back(argv[0]);
    for (std::string& flag : m_flags)
        m_args.push_back(flag.data());
    for (int i = 1; i < argc; ++i)
        m_args.push_back(argv[i]);
    int count = static_cast<int>(m_args.size());
    benchmark::Initialize(&count, m_args.data());
}

bool Environment::open(const QString& fileName, const std::function<void(const QString&)>& create,
                       const std::function<void()>& fill)
{
    if (!valid())
        return false;
    // This runs on every call; mkpath also succeeds when the folder already exists.
    QDir().mkpath(m_tmp.path() + "/varar");
    testdb::WriteServerCredentials();
    const QString db = m_tmp.path() + "/varar/" + fileName;
    try {
        create(db);
        // One TLOGON serves the whole program, so a later open (prepareOldWay after prepare)
        // reconnects it to the new file.
        if (!m_logon)
            m_logon = std::make_unique<TLOGON>();
        if (!m_logon->ConnectTo(db).connected)
            throw DatabaseError("cannot connect to " + db);
        fill();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "set-up of %s failed: %s\n", qPrintable(fileName), e.what());
        return false;
    }
    return true;
}

bool Environment::prepare(const std::function<void()>& seed)
{
    const auto create = [](const QString& db) {
        CreateSuppliedDatabase(db, ConnectionSettings::defaultUser(), ConnectionSettings::defaultPassword());
    };
    // Here the upgrade runs before seed, so the seed writes into the current schema.
    return open("MORLESTSALAOF26.FDB", create, [&] {
        UpgradeSchema();
        seed();
    });
}

bool Environment::prepareOldWay(const std::function<void()>& seed)
{
    // This is the reverse of prepare's order: the rows go in under the old schema and are then
    // carried through the upgrade.
    return open("OLD-WAY.FDB", testdb::CreateOldWayDatabase, [&] {
        seed();
        UpgradeSchema();
    });
}

void TimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        const std::string name = r.run_name.function_name;
        // A median aggregate, reported when there are repetitions, is kept apart from the
        // per-iteration sums, and time() prefers it.
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
            m_medians[name] = r.GetAdjustedRealTime();
        else if (r.run_type == Run::RT_Iteration)
            m_sums[name] += r.GetAdjustedRealTime(), ++m_counts[name];
    }
}

double TimesReporter::time(const std::string& name) const
{
    if (m_medians.count(name))
        return m_medians.at(name);
    // An unknown name gives 0, which PrintRatio takes as no floor and answers with exit code 1.
    return m_counts.count(name) ? m_sums.at(name) / m_counts.at(name) : 0;
}

int PrintRatio(double figure, double floor, int decimals)
{
    // The false argument fetches the default connection without opening it; closing it comes
    // before the floor test, so every return path closes it.
    QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    if (floor <= 0)
        return 1;
    // For example, figure 3.0 and floor 1.5 with 3 decimals print "ratio: 2.000" and the function
    // returns 0.
    std::printf("ratio: %.*f\n", decimals, figure / floor);
    return 0;
}

int RunAndPrintRatio(const std::string& figure, const std::string& floor, int decimals)
{
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return PrintRatio(reporter.time(figure), reporter.time(floor), decimals);
}

int RunAndPrintRatioAlsoUpgraded(Environment& env, const std::function<void()>& seed, const std::string& figure,
                                 const std::string& floor, int decimals)
{
    TimesReporter usual;
    benchmark::RunSpecifiedBenchmarks(&usual);
    std::printf("== the same on a database made the old way and upgraded at start-up\n");
    std::fflush(stdout);
    if (!env.prepareOldWay(seed))
        return 3;
    TimesReporter upgraded;
    benchmark::RunSpecifiedBenchmarks(&upgraded);
    // This checks only the upgraded run's floor; the first run's floor is checked by PrintRatio at
    // the end.
    if (upgraded.time(floor) <= 0)
        return 1;
    std::printf("ratio on the upgraded old database: %.*f\n", decimals, upgraded.time(figure) / upgraded.time(floor));
    return PrintRatio(usual.time(figure), usual.time(floor), decimals);
}

RatioInRounds SummariseRatios(std::vector<double> ratios)
{
    RatioInRounds r;
    r.rounds = int(ratios.size());
    if (ratios.empty())
        return r;
    std::sort(ratios.begin(), ratios.end());
    const int n = r.rounds;
    // For example, the sorted ratios {1.0, 1.1, 1.2, 1.4} give a median of (1.1 + 1.2) / 2 = 1.15.
    r.median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    // The ranks that bound the median with 95 % confidence whatever the distribution: the
    // number of ratios below the median is binomial (n, 1/2).
    const double half = 1.96 * std::sqrt(double(n)) / 2;
    // For n = 20, half = 1.96 × √20 / 2 ≈ 4.38, so lo = floor(5.62) = 5 and hi = ceil(14.38) = 15;
    // for a single ratio both indices clamp to 0, so low = high and spread is 0.
    const int lo = std::clamp(int(std::floor(n / 2.0 - half)), 0, n - 1);
    const int hi = std::clamp(int(std::ceil(n / 2.0 + half)), 0, n - 1);
    r.low = ratios[lo];
    r.high = ratios[hi];
    // A median of 0 gives spread 0 instead of a division by zero.
    r.spread = r.median > 0 ? (r.high - r.low) / 2 / r.median : 0;
    return r;
}

namespace {
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}

RatioInRounds MeasureInRounds(const std::function<void()>& before, const std::function<void()>& figure,
                              const std::function<void()>& floor, const Rounds& rounds)
{
    using Clock = std::chrono::steady_clock;
    // before() runs outside the timed interval, so only the side itself is counted.
    const auto timed = [&](const std::function<void()>& side) {
        before();
        const Clock::time_point t0 = Clock::now();
        side();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    const Clock::time_point start = Clock::now();
    std::vector<double> ratios, figureMs, floorMs;
    RatioInRounds r;
    for (int round = 0; round < rounds.maxRounds; ++round) {
        double figureSum = 0, floorSum = 0;
        // ABBA within a round and the other way round in the next: a steady drift of the
        // machine weighs on both sides alike.
        for (int i = 0; i < rounds.perRound; ++i) {
            // With perRound 4, round 0 runs figure/floor, floor/figure, figure/floor,
            // floor/figure, and round 1 starts with the floor.
            const bool figureFirst = (i + round) % 2 == 0;
            for (int side = 0; side < 2; ++side) {
                const bool isFigure = (side == 0) == figureFirst;
                const double ms = timed(isFigure ? figure : floor);
                (isFigure ? figureSum : floorSum) += ms;
                (isFigure ? figureMs : floorMs).push_back(ms);
            }
        }
        // A round whose floor took no measurable time gives ratio 0.
        ratios.push_back(floorSum > 0 ? figureSum / floorSum : 0);
        // The summary is rebuilt from all the ratios so far after every round, so the stop test
        // always sees the current median and spread.
        r = SummariseRatios(ratios);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // At least minRounds are run; after that the loop stops once the spread target is met or
        // the time limit has passed, and maxRounds caps it in any case. r is then the last
        // summary.
        if (r.rounds >= rounds.minRounds && (r.spread <= rounds.targetSpread || seconds >= rounds.maxSeconds))
            break;
    }
    // These are medians over every single run of all rounds, not over the per-round sums.
    r.figureMs = medianOf(figureMs);
    r.floorMs = medianOf(floorMs);
    return r;
}

void RegisterRounds(const std::string& name, std::function<void()> before, std::function<void()> figure,
                    std::function<void()> floor, RatioInRounds* out, const Rounds& rounds)
{
    // Everything is captured by value, including the out pointer, because the lambda outlives this
    // call.
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            try {
                *out = MeasureInRounds(before, figure, floor, rounds);
            } catch (const std::exception& e) {
                // When a side throws, the benchmark is marked skipped, and the counters below show
                // whatever *out held before.
                state.SkipWithError(e.what());
                break;
            }
            // The reported time is the wall time of all rounds, hence UseManualTime; Iterations(1)
            // keeps the library from repeating the whole measurement.
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["ratio"] = out->median;
        state.counters["spread_%"] = out->spread * 100;
        state.counters["rounds"] = out->rounds;
        state.counters["figure_ms"] = out->figureMs;
        state.counters["floor_ms"] = out->floorMs;
    })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
}

void PrintRatioInRounds(const char* label, const RatioInRounds& r)
{
    std::printf("%smedian ratio %.3f, spread +-%.1f %% (95 %% interval %.3f to %.3f, %d rounds)\n", label, r.median,
                r.spread * 100, r.low, r.high, r.rounds);
    std::fflush(stdout);
}

int RunRoundsAndPrintRatioAlsoUpgraded(Environment& env, const std::function<void()>& seed,
                                       const RatioInRounds& result)
{
    // A reporter of its own for each run (the library's default one does not survive a
    // second run), without colours, so the lines printed after its table start clean.
    benchmark::ConsoleReporter first(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&first);
    // The copy keeps the first run's figures in case `result` is the object RegisterRounds writes
    // into, which the second run would overwrite.
    const RatioInRounds usual = result;
    PrintRatioInRounds("new database: ", usual);
    std::printf("== the same on a database made the old way and upgraded at start-up\n");
    std::fflush(stdout);
    if (!env.prepareOldWay(seed))
        return 3;
    benchmark::ConsoleReporter second(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&second);
    PrintRatioInRounds("upgraded old database: ", result);
    std::printf("ratio on the upgraded old database: %.3f\n", result.median);
    PrintRatioInRounds("new database: ", usual);
    // The function ends with the first run's median over 1.0, so the final "ratio:" line is the
    // new database's ratio and the exit code is 0.
    return PrintRatio(usual.median, 1.0);
}

}  // namespace bench
