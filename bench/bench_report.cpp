// A 10,000-row report grouped by cash register (group headers, footers with totals, page
// headers and footers, a summary) rendered to a PDF file by the band layer, next to the
// floor: the bare query and the same strings drawn at the same positions straight onto a
// QPdfWriter.
#include "BenchSupport.h"

#include "core/data/Sql.h"
#include "core/report/Report.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

constexpr int kRows = 10000;
constexpr int kCaixas = 100;
const char* kSql = "SELECT NOTA, DATA, CLIENTE, VALOR, CAIXA FROM FATURA ORDER BY CAIXA, NOTA";

QString g_dir;

void seed()
{
    RunInTransaction([] {
        QSqlQuery q(AppDatabase());
        q.prepare("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CAIXA) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 1; i <= kRows; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, i);
            q.bindValue(2, QDate(2026, 1, 1).addDays(i / 100));
            q.bindValue(3, QString("CLIENTE NUMERO %1").arg(i));
            q.bindValue(4, i * 1.37);
            q.bindValue(5, (i - 1) / (kRows / kCaixas) + 1);
            if (!q.exec())
                throw DatabaseError("seed failed");
        }
    });
}

class SalesLayout : public report::Layout {
public:
    SalesLayout()
    {
        setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
        setReportTitle("Vendas por caixa");
        setRows(std::make_shared<report::QueryRows>(kSql));
        auto& ph = pageHeader(20);
        ph.text(0, 0, "RELATÓRIO DE VENDAS - POR CAIXA").bold().size(11);
        ph.text(150, 0, "Página");
        ph.pageNumber(170, 0, 26).right();
        ph.text(0, 8, "EMPRESA");
        ph.text(25, 8, "SALAO DE BELEZA");
        ph.text(0, 14, "NOTA").bold();
        ph.text(25, 14, "CLIENTE").bold();
        ph.text(100, 14, "DATA").bold();
        ph.text(150, 14, 40, "VALOR").bold().right();
        ph.hline(0, 19, 196);
        auto& g = group("CAIXA");
        g.header(6).text(0, 0, "CAIXA : ").bold();
        g.header(6).field(20, 0, 20, "CAIXA").bold();
        auto& gt = sum([](const report::Row& r) { return r.num("VALOR"); }, g);
        g.footer(7).text(100, 1, "TOTAL DO CAIXA");
        g.footer(7).total(150, 1, 40, gt).mask("#,##0.00").right();
        auto& d = detail(4.5);
        d.field(0, 0, 20, "NOTA").mask("000000");
        d.field(25, 0, 70, "CLIENTE");
        d.field(100, 0, 20, "DATA");
        d.field(150, 0, 40, "VALOR").mask("#,##0.00").right();
        auto& grand = sum([](const report::Row& r) { return r.num("VALOR"); });
        summary(8).text(100, 1, "TOTAL GERAL").bold();
        summary(8).total(150, 1, 40, grand).mask("#,##0.00").right().bold();
        pageFooter(6).dateTime(150, 1, 46).right();
    }
};

void BM_Report(benchmark::State& state)
{
    const QString path = g_dir + "/report.pdf";
    for (auto _ : state) {
        SalesLayout layout;
        report::ExportPdf(layout, path);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

bench::DrawnPages g_pages;

void prepareFloor()
{
    SalesLayout layout;
    const report::Document doc = report::Render(layout);
    g_pages = bench::DrawnPages(doc);
}

void BM_Floor(benchmark::State& state)
{
    const QString path = g_dir + "/floor.pdf";
    for (auto _ : state) {
        QSqlQuery q = ExecSql(kSql);
        q.setForwardOnly(true);
        const std::vector<QVariant> values = bench::ReadAllValues(q, 5, kRows);
        benchmark::DoNotOptimize(values.data());
        g_pages.writePdf(path);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

}  // namespace

int main(int argc, char** argv)
{
    // Both figures are taken in turns, one export at a time, many times over: taken one
    // after the other on a busy machine, each got whatever load its second came with and
    // the ratio swung between 0.7 and 3 with the same code.
    bench::Options options;
    options.widgets = true;
    options.defaultFlags = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=10",
                            "--benchmark_report_aggregates_only=true"};
    bench::Environment env(argc, argv, options);
    g_dir = env.root();
    if (!env.prepare([] {
            seed();
            prepareFloor();
        }))
        return 3;
    benchmark::RegisterBenchmark("BM_Report", BM_Report)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(1);
    return bench::RunAndPrintRatio("BM_Report", "BM_Floor", 2);
}
