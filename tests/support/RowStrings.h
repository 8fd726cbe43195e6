#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QVariantList>
#include <string>
#include <vector>

// Query rows as plain strings, so that a failing comparison prints them readably.
namespace testdb {

using RowList = std::vector<std::string>;

// Every row of a query, its columns joined by "|": numbers with three decimals and a point
// (as the sale rows were always written), dates as yyyy-mm-dd, NULL as "null".
RowList RowStrings(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = AppDatabase());

}  // namespace testdb
