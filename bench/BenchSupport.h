#pragma once
// What every benchmark program shares: a temporary root folder (MORLEST_ROOT) with a fresh
// database on the program's connection, as the tests have it, and the final line
// "ratio: X" of the figure over its floor.
#include "core/data/UnitLogon.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace report {
struct Document;
}

namespace bench {

struct Options {
    // A QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) instead of a
    // QCoreApplication, for benchmarks that draw.
    bool widgets = false;
    // Benchmark flags used unless the command line gives them again (it comes later and wins).
    std::vector<std::string> defaultFlags;
};

// The root folder, the application object and the benchmark library's flags; the
// database comes with prepare().
class Environment {
public:
    Environment(int& argc, char** argv, const Options& options = {});
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Creates the database, connects to it, upgrades the schema and runs `seed`. On failure
    // says why on stderr and returns false (the program then exits with 3).
    bool prepare(const std::function<void()>& seed);

    // The same on a database made the way older installations have it (primary keys only,
    // single-precision stock, none of the later columns): `seed` writes into it before the
    // upgrade, as the salon's years of rows are there before the first start of this
    // version; then it is upgraded as a start does. The program's connection moves to it.
    bool prepareOldWay(const std::function<void()>& seed);

    bool valid() const { return m_tmp.isValid(); }
    QString root() const { return m_tmp.path(); }

private:
    // Creates the database file in the varar folder, moves the program's connection to it
    // and fills it; says why on stderr when anything fails.
    bool open(const QString& fileName, const std::function<void(const QString&)>& create,
              const std::function<void()>& fill);

    QTemporaryDir m_tmp;
    std::unique_ptr<QCoreApplication> m_app;
    std::vector<std::string> m_flags;
    std::vector<char*> m_args;
    std::unique_ptr<TLOGON> m_logon;
};

// Keeps each benchmark's time by its name: the median of its repetitions where they are
// reported, otherwise the mean of its runs.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    double time(const std::string& name) const;

private:
    std::map<std::string, double> m_medians, m_sums;
    std::map<std::string, int> m_counts;
};

// Every value of every row of `q`, `columns` to a row: what a report floor reads before it
// draws. `rows` is only a hint for the reservation.
std::vector<QVariant> ReadAllValues(QSqlQuery& q, int columns, int rows);

// The floor of the report benchmarks: the strings a rendered report draws, where it draws
// them (taken from one run of its layout), drawn again straight onto a QPdfWriter.
class DrawnPages {
public:
    explicit DrawnPages(const report::Document& doc);
    DrawnPages() = default;
    // Writes the pages to a PDF file at `path` (600 dpi, Letter, no margins).
    void writePdf(const QString& path) const;

private:
    struct Drawn {
        QRectF rect;  // millimetres
        QFont font;
        int flags;
        QString text;
    };
    std::vector<std::vector<Drawn>> m_pages;
};

// Closes the program's connection and prints "ratio: X" (figure over floor, `decimals`
// places). Returns the program's exit code: 1 when there is no floor to compare with.
int PrintRatio(double figure, double floor, int decimals = 3);

// Runs the benchmarks and ends with the ratio of the one named `figure` over `floor`.
int RunAndPrintRatio(const std::string& figure, const std::string& floor, int decimals = 3);

// Runs the benchmarks on the database `env` prepared, then again on one made the old way,
// seeded with `seed` and upgraded (Environment::prepareOldWay); prints the ratio of the
// upgraded old database and ends with the usual ratio of the first.
int RunAndPrintRatioAlsoUpgraded(Environment& env, const std::function<void()>& seed, const std::string& figure,
                                 const std::string& floor, int decimals = 3);

// A figure measured next to its floor in rounds that take both in turns, for figures that
// the machine's and the disk's moods sway by tens of per cent from one second to the next:
// each round runs each side `perRound` times (figure, floor, floor, figure, ...; the next
// round starts with the floor) and gives one ratio of their summed times, so a mood falls
// on both sides of a ratio alike. Rounds go on until the median of the ratios is known to
// within `targetSpread`, or `maxSeconds` have passed.
struct Rounds {
    int perRound = 4;
    int minRounds = 20;
    int maxRounds = 2000;
    // Half the width of the median's 95 % interval, over the median.
    double targetSpread = 0.02;
    double maxSeconds = 300;
};

struct RatioInRounds {
    double median = 0; // median of the rounds' ratios
    double spread = 0; // half the width of its 95 % interval, over it (0,02: +-2 %)
    double low = 0, high = 0; // that interval
    int rounds = 0;
    double figureMs = 0, floorMs = 0; // median time of one run of each side
};

// The median of the ratios and its distribution-free 95 % interval (by the order of the
// ratios: no assumption on how the disk's delays fall).
RatioInRounds SummariseRatios(std::vector<double> ratios);

// Runs the rounds; `before` runs untimed before every run of either side (what each needs
// in place, a comanda to close). Throws what the sides throw.
RatioInRounds MeasureInRounds(const std::function<void()>& before, const std::function<void()>& figure,
                              const std::function<void()>& floor, const Rounds& rounds = {});

// Registers `name` as one benchmark that measures in rounds (its time: the rounds' wall
// time; its counters: the median ratio, its spread in per cent, the rounds and each side's
// median milliseconds) and keeps the last result in `*out`.
void RegisterRounds(const std::string& name, std::function<void()> before, std::function<void()> figure,
                    std::function<void()> floor, RatioInRounds* out, const Rounds& rounds = {});

// Prints "<label>median ratio X, spread +-Y % (95 % interval A to B, N rounds)".
void PrintRatioInRounds(const char* label, const RatioInRounds& r);

// Runs the benchmarks registered with RegisterRounds on the database `env` prepared, then
// again on one made the old way, seeded with `seed` and upgraded (Environment::prepareOldWay);
// prints the median ratio and its spread of each and ends with "ratio: X" of the first.
int RunRoundsAndPrintRatioAlsoUpgraded(Environment& env, const std::function<void()>& seed,
                                       const RatioInRounds& result);

}  // namespace bench
