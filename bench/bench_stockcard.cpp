// The stock card of one product with 200,000 movements among 2,000,000 rows of the stock
// table, rendered to a PDF file by the band layer, next to the floor: the bare queries of
// the card (opening balance and the period's rows) and the same strings drawn at the same
// positions straight onto a QPdfWriter.
#include "BenchSupport.h"

#include "core/data/Sql.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "stock/StockReports.h"
#include "stock/UnitFicQui.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

constexpr int kRows = 2000000;
constexpr int kProducts = 2000;
constexpr int kCardRows = 200000; // of product P0001: every tenth row
const QString kCode = "P0001";

QString g_dir;

void seed()
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (GEN_ID(PRODUTOS,1), ?, 'ESMALTE', 0)",
            {kCode});
    // Written by the server in one loop over the row counter I: every tenth row belongs to
    // the benchmark's product, the others to 1,999 more; dates spread over ten years. (A
    // recursive counter table cross-joined with itself was evaluated again for every outer
    // row: minutes of work ending in a lost connection.)
    RunInTransaction([] {
        ExecSql("EXECUTE BLOCK (N INTEGER = ?, OTHERS INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                "WHILE (I < N) DO BEGIN "
                "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL) "
                "VALUES (GEN_ID(ESTFIC, 1), "
                "'P' || LPAD(CASE WHEN MOD(:I, 10) = 0 THEN 1 ELSE MOD(:I, :OTHERS) + 2 END, 4, '0'), "
                "DATEADD(DAY, MOD(:I * 7, 3650), DATE '2016-01-01'), 'MOVIMENTO ' || :I, "
                "CASE WHEN MOD(:I, 3) = 0 THEN 5 END, CASE WHEN MOD(:I, 3) <> 0 THEN 2 END, "
                "CASE WHEN MOD(:I, 2) = 0 THEN :I END); "
                "I = I + 1; END END",
                {kRows, kProducts - 1});
    });
    const QVariant rows = ScalarSql("SELECT COUNT(*) FROM ESTFIC");
    if (rows.toInt() != kRows)
        throw DatabaseError("seeded " + rows.toString() + " rows");
}

stockreport::Period period()
{
    return stockreport::ReadPeriod("01/01/16", "31/12/25");
}

void BM_StockCard(benchmark::State& state)
{
    const QString path = g_dir + "/card.pdf";
    int rows = 0;
    for (auto _ : state) {
        const stockreport::StockCard card = stockreport::BuildStockCard(kCode, period());
        rows = card.rows->rowCount();
        TFormFicQui layout(card.rows, {});
        layout.openingBalance = layout.runningBalance = card.opening;
        layout.productLine->setText("PRODUTO  : ESMALTE");
        report::ExportPdf(layout, path);
    }
    state.counters["rows"] = rows;
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

bench::DrawnPages g_pages;

void prepareFloor()
{
    const stockreport::StockCard card = stockreport::BuildStockCard(kCode, period());
    if (card.rows->rowCount() != kCardRows)
        throw DatabaseError(QString("the card has %1 rows").arg(card.rows->rowCount()));
    TFormFicQui layout(card.rows, {});
    layout.openingBalance = layout.runningBalance = card.opening;
    const report::Document doc = report::Render(layout);
    g_pages = bench::DrawnPages(doc);
}

void BM_Floor(benchmark::State& state)
{
    const QString path = g_dir + "/floor.pdf";
    const stockreport::Period p = period();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScalarSql("SELECT SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM ESTFIC "
                                           "WHERE CODIGO = ? AND (DATA IS NULL OR DATA < ?)",
                                           {kCode, p.first}));
        QSqlQuery q = ExecSql("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL FROM ESTFIC "
                              "WHERE CODIGO = ? AND DATA >= ? AND DATA <= ? ORDER BY DATA, ID",
                              {kCode, p.first, p.last});
        const std::vector<QVariant> values = bench::ReadAllValues(q, 6, kCardRows);
        benchmark::DoNotOptimize(values.data());
        g_pages.writePdf(path);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

} // namespace

int main(int argc, char** argv)
{
    bench::Options options;
    options.widgets = true;
    options.defaultFlags = {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true"};
    bench::Environment env(argc, argv, options);
    g_dir = env.root();
    if (!env.prepare([] {
            seed();
            prepareFloor();
        }))
        return 3;
    benchmark::RegisterBenchmark("BM_StockCard", BM_StockCard)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("BM_Floor", BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(1);
    return bench::RunAndPrintRatio("BM_StockCard", "BM_Floor", 2);
}
