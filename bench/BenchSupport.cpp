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

#include <cstdio>

namespace bench {

std::vector<QVariant> ReadAllValues(QSqlQuery& q, int columns, int rows)
{
    std::vector<QVariant> values;
    values.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    while (q.next())
        for (int c = 0; c < columns; ++c)
            values.push_back(q.value(c));
    return values;
}

DrawnPages::DrawnPages(const report::Document& doc)
{
    for (const auto& page : doc.pages) {
        m_pages.emplace_back();
        for (const auto& it : page.items)
            if (it.kind == report::PlacedItem::Kind::Text) {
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
    const double k = w.logicalDpiX() / 25.4;
    bool first = true;
    for (const auto& page : m_pages) {
        if (!first)
            w.newPage();
        first = false;
        const QFont* current = nullptr;
        for (const Drawn& d : page) {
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
    if (!m_tmp.isValid())
        return;
    // The machine's server is reached with its installation's password.
    testdb::TakeServerCredentials();
    qputenv("MORLEST_ROOT", m_tmp.path().toUtf8());
    if (options.widgets) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(argc, argv);
    } else {
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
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
    QDir().mkpath(m_tmp.path() + "/varar");
    testdb::WriteServerCredentials();
    const QString db = m_tmp.path() + "/varar/" + fileName;
    try {
        create(db);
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
    return open("MORLESTSALAOF26.FDB", create, [&] {
        UpgradeSchema();
        seed();
    });
}

bool Environment::prepareOldWay(const std::function<void()>& seed)
{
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
    return m_counts.count(name) ? m_sums.at(name) / m_counts.at(name) : 0;
}

int PrintRatio(double figure, double floor, int decimals)
{
    QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    if (floor <= 0)
        return 1;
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
    if (upgraded.time(floor) <= 0)
        return 1;
    std::printf("ratio on the upgraded old database: %.*f\n", decimals, upgraded.time(figure) / upgraded.time(floor));
    return PrintRatio(usual.time(figure), usual.time(floor), decimals);
}

}  // namespace bench
