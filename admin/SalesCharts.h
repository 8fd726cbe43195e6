#pragma once
// The sales charts' data (TFormGraficos): one total per cash register number over a range
// of numbers, for the billed sales, the stock exits of one product, or the sales of one
// professional from the commission ledger. No widgets here.
#include "core/data/Sql.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace saleschart {

// The chart choices, in the list's order (the last one empty).
inline const QString kChoiceSales = QStringLiteral("Grafico Vendas");
inline const QString kChoiceProfessional = QStringLiteral("Gráfico por atendente");
inline const QString kChoiceProduct = QStringLiteral("Gráfico por produto");
QStringList ChoiceItems();

enum class ChartKind { None, Sales, Professional, Product };
// The chart a choice text names (compared whole); any other text names none.
ChartKind KindOfChoice(const QString& choice);

// The title over each chart ("" for none) and the code field's label ("" when the chart
// takes no code).
QString ChartTitle(ChartKind kind);
QString CodeLabel(ChartKind kind);

// Commission ledger (SERVICO.TIPO) codes of the rows a closed comanda writes per line:
// released, pending on the client's account, paid by card. The sale's total and discount
// rows have other codes and are not a professional's sales.
inline constexpr int kLedgerLineReleased = 1;
inline constexpr int kLedgerLinePending = 7;
inline constexpr int kLedgerLineCard = 9;

// One bar: a cash register number and its total. Rows stored beyond the amounts' range (an
// older database) are not added: leftOut counts them, so one such row cannot flatten every
// other bar or stop the chart.
struct CashTotal {
    int caixa = 0;
    double total = 0;
    int leftOut = 0;
    bool operator==(const CashTotal&) const = default;
};

// The range fields' texts.
struct Range {
    QString first;
    QString last;
};

// The highest cash register number that billed a sale, as text ("0" when none).
QString LastCashNumber(QSqlDatabase db = AppDatabase());
// The eleven numbers ending at last (from 0 when fewer): "25" gives 15 to 25, "7" 0 to 7.
Range RangeEndingAt(const QString& last);
// The range the window opens with.
Range DefaultRange(QSqlDatabase db = AppDatabase());

// What a cash register picker's result puts in a range field: its first five characters,
// "0" when they are not a number.
QString RangeFieldFromPicker(const QString& pickerLabel);

// A whole number typed in a field (blanks around it allowed).
bool ParseWholeNumber(const QString& text, int* number);

// A chart asked for, checked before any query runs.
struct ChartRequest {
    ChartKind kind = ChartKind::None;
    int first = 0;
    int last = 0;
    QString productCode;
    int professional = 0;
};
// Checks the range (and, for the professional chart, the code): returns the message that
// refuses them, or "" with *request filled.
QString CheckRequest(ChartKind kind, const QString& first, const QString& last, const QString& code,
                     ChartRequest* request);

// Billed totals (FATURA.VALOR) per cash register number in the range, ascending; numbers
// without rows get no entry.
std::vector<CashTotal> SalesByCash(int first, int last, QSqlDatabase db = AppDatabase());
// Summed stock exits (ESTFIC.SAIDA) of one product per cash register number.
std::vector<CashTotal> ProductExitsByCash(int first, int last, const QString& productCode,
                                          QSqlDatabase db = AppDatabase());
// Summed line values of one professional's commission ledger rows per cash register number.
std::vector<CashTotal> ProfessionalSalesByCash(int first, int last, int professional,
                                               QSqlDatabase db = AppDatabase());
// The totals of a checked request (none for ChartKind::None). Throws DatabaseError.
std::vector<CashTotal> RunChart(const ChartRequest& request, QSqlDatabase db = AppDatabase());
// What the window tells when some bars left rows out (empty when none did).
QString LeftOutNotice(const std::vector<CashTotal>& bars);

// The decimals a value axis's labels need so that each tick reads differently: those of its
// step (0 for whole steps; at most 4).
int TickDecimals(double min, double max, int tickCount);

// The value axis of a chart: it covers every value and 0 (so negative totals show below the
// zero line) in round steps (1, 2, 2,5 or 5 times a power of ten), at most eight of them.
// Values all 0 give 0 to 1.
struct ValueScale {
    double min = 0, max = 1, step = 0.25;
    int ticks = 5;      // tick lines, both ends included
    int decimals = 2;   // of the tick labels
};
ValueScale NiceScale(double lowest, double highest);

// Every how many bars a register number is written under the axis so that no more than
// maxLabels are written: 1, 2, 5, 10, 20, 50 ...
int CategoryLabelStep(int count, int maxLabels);

// Names shown under the code field ("" when none is on file); through the shared query
// "pesquisa". Throw DatabaseError.
QString ProductName(const QString& code);
QString ProfessionalName(const QString& code);

} // namespace saleschart
