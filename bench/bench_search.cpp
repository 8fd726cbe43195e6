// One keystroke in the client search on 100,000 and then on 1,000,000 clients: the search
// as the window runs it (query, first screen of rows read, grid model reset and the
// screen's cells formatted) next to the bare statement reading the same rows, in the same
// run.
#include "BenchSupport.h"

#include "core/data/LookupQueries.h"
#include "core/data/QueryRowsModel.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>
#include <string>

namespace {
constexpr int kSizes[] = {100000, 1000000};

const char* const kFirst[] = {"MARIA", "JOÃO", "ANA", "JOSÉ", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULO",
                              "LUCAS", "JULIANA", "MÁRCIA", "PATRÍCIA", "FERNANDA", "RAFAEL", "BRUNO",
                              "LETÍCIA", "CONCEIÇÃO", "RITA", "SEBASTIÃO", "BEATRIZ", "CAMILA", "DANIEL",
                              "EDUARDO", "GABRIELA", "HELENA", "IGOR", "JÚLIA", "LÚCIA", "MATEUS", "NATÁLIA"};
const char* const kLast[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                             "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                             "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                             "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO",
                             "MENDES", "FREITAS", "CARDOSO", "RAMOS", "GONÇALVES", "SANTANA", "TEIXEIRA",
                             "ARAÚJO", "CAVALCANTI", "BATISTA", "CORREIA", "MONTEIRO"};

// A list of names as one text of fixed-width slots, for the server to cut name n from.
constexpr int kSlot = 12;
template <size_t N>
QString nameSlots(const char* const (&names)[N])
{
    QString s;
    for (const char* n : names)
        s += QString::fromUtf8(n).leftJustified(kSlot);
    return s;
}

// Clients with codes first..last, made by the server in one loop so that a million take
// seconds: client i is named from the lists by i, as a salon's names repeat.
void addClients(int first, int last)
{
    constexpr int nf = sizeof kFirst / sizeof *kFirst, nl = sizeof kLast / sizeof *kLast;
    Transaction tx;
    ExecSql("EXECUTE BLOCK (FIRST_CODE INTEGER = ?, LAST_CODE INTEGER = ?, "
            "FIRSTS VARCHAR(2000) CHARACTER SET UTF8 = ?, LASTS VARCHAR(2000) CHARACTER SET UTF8 = ?, "
            "NF INTEGER = ?, NL INTEGER = ?, W INTEGER = ?) AS DECLARE I INTEGER; BEGIN "
            "I = FIRST_CODE; WHILE (I <= LAST_CODE) DO BEGIN "
            "INSERT INTO CLIENTES (ID, CODIGO, NOME, CNPJ, ENDERECO, CIDADE, FONE, REF) "
            "VALUES (GEN_ID(CLIENTES, 1), :I, LEFT("
            "TRIM(SUBSTRING(:FIRSTS FROM MOD(:I, :NF) * :W + 1 FOR :W)) || ' ' || "
            "TRIM(SUBSTRING(:LASTS FROM MOD(:I / :NF, :NL) * :W + 1 FOR :W)) || ' ' || "
            "TRIM(SUBSTRING(:LASTS FROM MOD(:I * 7 + 3, :NL) * :W + 1 FOR :W)), 40), "
            "LPAD(MOD(:I, 1000), 3, '0') || '.' || MOD(:I, 997) || '.' || MOD(:I, 991) || '-00', "
            "'RUA ' || TRIM(SUBSTRING(:LASTS FROM MOD(:I, :NL) * :W + 1 FOR :W)) || ', ' || MOD(:I, 2000), "
            "'SALVADOR', '(71) 9' || (10000000 + :I), ''); "
            "I = I + 1; END END",
            {first, last, nameSlots(kFirst), nameSlots(kLast), nf, nl, kSlot});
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

// Seconds per keystroke of each size and text, from the benchmark's final run of it (the
// library also calls a benchmark for its trial runs).
std::map<int, std::map<QString, std::pair<double, double>>> perText;

// Clients in the database: the larger size's are added when its first keystroke comes.
int g_clients = 0;

void ensureClients(int size)
{
    if (g_clients >= size)
        return;
    const auto t0 = std::chrono::steady_clock::now();
    addClients(g_clients + 1, size);
    std::printf("(%d clients added in %.1f s)\n", size - g_clients,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    std::fflush(stdout);
    g_clients = size;
}

// Both are timed in every iteration, taking turns at going first so neither profits from
// the other's warm cache. The benchmark's time is the search; "bare_ms" the floor.
void BM_Keystroke(benchmark::State& state, int size, QString text)
{
    ensureClients(size);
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
    perText[size][text] = {search / n, bare / n};
}
}

int main(int argc, char** argv)
{
    bench::Environment env(argc, argv);
    if (!env.prepare([] { ensureClients(kSizes[0]); }))
        return 3;
    for (const int size : kSizes)
        for (const char* t : kTexts)
            benchmark::RegisterBenchmark((std::to_string(size) + " clients/keystroke/" + t).c_str(), BM_Keystroke,
                                         size, QString::fromUtf8(t))
                ->UseManualTime()
                ->MinTime(size > kSizes[0] ? 3.0 : 1.5)  // a few full reads of the larger table
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    // One keystroke of each text, the window's search over the bare statement; the worse
    // size gives the ratio.
    double worstSearch = 0, worstBare = 0;
    for (const auto& [size, texts] : perText) {
        double search = 0, bare = 0;
        for (const auto& [text, times] : texts) {
            search += times.first;
            bare += times.second;
        }
        std::printf("%d clients: search %.2f ms, bare %.2f ms (one keystroke of each text), ratio %.3f\n", size,
                    search * 1000, bare * 1000, bare > 0 ? search / bare : 0.0);
        if (bare > 0 && (worstBare == 0 || search / bare > worstSearch / worstBare))
            worstSearch = search, worstBare = bare;
    }
    return bench::PrintRatio(worstSearch, worstBare);
}
