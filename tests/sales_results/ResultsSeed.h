#pragma once
#include "core/data/Sql.h"
#include "core/report/Report.h"
#include "support/RowStrings.h"

#include <QDate>
#include <QString>
#include <string>
#include <vector>

// A salon whose sales are closed by the checkout itself, so the cash results, the
// cancellation and the receivables listing read the rows a real sale writes.
// Payment methods 01 DINHEIRO (settled), 02 CARTAO DE CREDITO (card), 03 A PRAZO (open),
// 05 CHEQUE; clients 7 and 8; professionals 5 and 6; products P1 (group 1, cost 10,00),
// P2 (group 2, cost 4,50) and P3 (group 1, cost 0,30), each with 100 in stock.
namespace resultsfx {

using testdb::RowList;

void ResetSalon();

struct SaleLine {
    QString code;
    double quantity;
    double unitValue;
};
struct Payment {
    int method;  // FORMAPAGA.CD
    QString amount;
};

// Opens cash register `cash` (CONTCAIXA.CAIXA) and closes a comanda of that professional
// and client with those lines and payments on `date`. Returns the sale's control number.
int CloseSale(int cash, QDate date, int professional, int client, const std::vector<SaleLine>& lines,
              const std::vector<Payment>& payments, double paidBefore = 0);

// A receivable title written directly (titles no checkout writes: other methods, odd
// prefixes, corrections).
void AddTitle(const QString& duplicata, int cash, QDate issued, double value, QDate due = {}, QDate settled = {},
              int professional = 0);

// testdb::RowStrings of a query on the program's connection.
RowList Rows(const QString& sql, const QVariantList& params = {});

// What a layout prints, one entry per printed band: a letter for its kind (T title,
// H page header, C column header, G group header, D detail, F group footer, S summary,
// P page footer), ": " and its texts in drawing order joined by "|" (empty texts left out).
// Page headers and column headers are left out unless asked for.
RowList Bands(report::Layout& layout, bool withHeaders = false);

}
