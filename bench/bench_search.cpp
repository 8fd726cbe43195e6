// One keystroke in the client search on 100,000 clients: the search as the window runs it
// (query, first screen of rows read, grid model reset and the screen's cells formatted)
// next to the bare statement reading the same rows, in the same run.
#include "BenchSupport.h"

#include "core/data/LookupQueries.h"
#include "core/data/QueryRowsModel.h"
#include "core/data/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <map>
#include <utility>
#include <string>

namespace {
constexpr int kClients = 100000;

void seedClients()
{
    static const char* first[] = {"MARIA", "JOÃO", "ANA", "JOSÉ", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULO",
                                  "LUCAS", "JULIANA", "MÁRCIA", "PATRÍCIA", "FERNANDA", "RAFAEL", "BRUNO",
                                  "LETÍCIA", "CONCEIÇÃO", "RITA", "SEBASTIÃO", "BEATRIZ", "CAMILA", "DANIEL",
                                  "EDUARDO", "GABRIELA", "HELENA", "IGOR", "JÚLIA", "LÚCIA", "MATEUS", "NATÁLIA"};
    static const char* last[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                 "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                 "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                                 "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO",
                                 "MENDES", "FREITAS", "CARDOSO", "RAMOS", "GONÇALVES", "SANTANA", "TEIXEIRA",
                                 "ARAÚJO", "CAVALCANTI", "BATISTA", "CORREIA", "MONTEIRO"};
    constexpr int nf = sizeof first / sizeof *first, nl = sizeof last / sizeof *last;
    Transaction tx;
    QSqlQuery q(AppDatabase());
    q.prepare("INSERT INTO CLIENTES (ID, CODIGO, NOME, CNPJ, ENDERECO, CIDADE, FONE, REF) "
              "VALUES (GEN_ID(CLIENTES, 1), ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= kClients; ++i) {
        const QString name = QString::fromUtf8(first[i % nf]) + ' ' + QString::fromUtf8(last[(i / nf) % nl]) + ' ' +
                             QString::fromUtf8(last[(i * 7 + 3) % nl]);
        q.bindValue(0, i);
        q.bindValue(1, name.left(40));
        q.bindValue(2, QString("%1.%2.%3-00").arg(i % 1000, 3, 10, QChar('0')).arg(i % 997).arg(i % 991));
        q.bindValue(3, QString("RUA %1, %2").arg(QString::fromUtf8(last[i % nl])).arg(i % 2000));
        q.bindValue(4, "SALVADOR");
        q.bindValue(5, QString("(71) 9%1").arg(10000000 + i));
        q.bindValue(6, "");
        if (!q.exec())
            throw DatabaseError("seed: " + q.lastError().text());
    }
    tx.commit();
}

// The texts typed: many matches, a common surname, an accented name, no match at all
// (every name read).
const char* kTexts[] = {"MA", "SOUZA", "joão", "xyzw"};

// The search as the window runs it: query, first screen read, grid model reset and the
// screen's cells formatted.
void windowSearch(ClientLookup& lookup, QueryRowsModel& model, const QString& text)
{
    lookup.search(text);
    const int shown = std::min(model.rowCount(), LookupFirstScreenRows);
    for (int r = 0; r < shown; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c), Qt::DisplayRole));
}

// The floor: the same statement, bound and run bare, reading the same rows as text.
void bareQuery(const QString& sql, const QString& pattern)
{
    QSqlQuery q(AppDatabase());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(0, pattern);
    q.exec();
    for (int r = 0; r < LookupFirstScreenRows && q.next(); ++r)
        for (int c = 0; c < 7; ++c)
            benchmark::DoNotOptimize(q.value(c).toString());
}

// Seconds per keystroke of each text, from the benchmark's final run of it (the library
// also calls a benchmark for its trial runs).
std::map<QString, std::pair<double, double>> perText;

// Both are timed in every iteration, taking turns at going first so neither profits from
// the other's warm cache. The benchmark's time is the search; "bare_ms" the floor.
void BM_Keystroke(benchmark::State& state, QString text)
{
    ClientLookup lookup;
    QList<QueryRowsModel::Column> cols;
    for (const QString& c : ClientLookup::GridColumns())
        cols.append({c, c});
    QueryRowsModel model(lookup.rows(), cols);
    const QString sql = ClientLookup::SearchSql();
    const QString pattern = ContainsPattern(text);
    double search = 0, bare = 0;
    bool searchFirst = true;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        double s = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto t0 = Clock::now();
            if ((turn == 0) == searchFirst)
                windowSearch(lookup, model, text);
            else
                bareQuery(sql, pattern);
            const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
            ((turn == 0) == searchFirst ? s : b) = secs;
        }
        searchFirst = !searchFirst;
        state.SetIterationTime(s);
        search += s;
        bare += b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["search/bare"] = search / bare;
    perText[text] = {search / n, bare / n};
}
}

int main(int argc, char** argv)
{
    bench::Environment env(argc, argv);
    if (!env.prepare(seedClients))
        return 3;
    for (const char* t : kTexts)
        benchmark::RegisterBenchmark((std::string("keystroke/") + t).c_str(), BM_Keystroke, QString::fromUtf8(t))
            ->UseManualTime()
            ->MinTime(1.5)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    double totalSearch = 0, totalBare = 0;
    for (const auto& [text, times] : perText) {
        totalSearch += times.first;
        totalBare += times.second;
    }
    // One keystroke of each text, the window's search over the bare statement.
    return bench::PrintRatio(totalSearch, totalBare);
}
