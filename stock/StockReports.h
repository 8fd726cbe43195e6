#pragma once
#include "core/data/Sql.h"
#include "core/report/RowSource.h"
#include "core/text/Money.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

// The stock listings: minimum stock, entries and exits of a period, the stock card of one
// product and the stock value (no widgets; every value bound).
namespace stockreport {

// "Erro em uma das datas" and why, when a period's date is not a date.
inline const QString kDatesError = QStringLiteral("Erro em uma das datas");

struct Period {
    bool ok = false;
    QDate first, last;
    QString message; // when !ok: kDatesError and the text that is not a date
};
Period ReadPeriod(const QString& firstText, const QString& lastText);

// Products at or below their minimum (an empty minimum never), by group; optionally of one
// group only.
std::shared_ptr<report::QueryRows> MinimumStockRows(std::optional<int> group = std::nullopt,
                                                    QSqlDatabase db = AppDatabase());

// Entries of a period (rows with an entry other than 0), with the product's name.
std::shared_ptr<report::QueryRows> EntryRows(const Period& p, QSqlDatabase db = AppDatabase());
// Exits of a period, of one product when code is not empty (matched as stored).
std::shared_ptr<report::QueryRows> ExitRows(const Period& p, const QString& code, QSqlDatabase db = AppDatabase());

// The stock card of one product: the balance of every movement before the period (and of
// those without a date), and the period's movements in date order.
struct StockCard {
    double opening = 0;
    std::shared_ptr<report::TableRows> rows; // CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL
};
StockCard BuildStockCard(const QString& code, const Period& p, QSqlDatabase db = AppDatabase());

// The stock value: products whose stock is not 0, by group (all or one), with the group's
// name. useSalePrice: VALOR, else CUSTO.
std::shared_ptr<report::QueryRows> StockValueRows(std::optional<int> group, QSqlDatabase db = AppDatabase());
// A line's total: the stock times the unit value as printed (two decimals), rounded to the
// cent on the decimal product (4,5 x 2,15 = 9,68); none when a stored value puts it beyond
// the one range.
std::optional<Money> StockLineTotal(double stock, double unitValue);


} // namespace stockreport
