#pragma once
#include "core/data/Sql.h"
#include "support/RowStrings.h"

#include <QString>
#include <QStringList>
#include <vector>

// A small salon for the hostile-input tests: payment methods 01 cash, 02 card, 03 on account,
// the control number at 123, cash register 12 open on 10/03/26, client 7, professional 5,
// products P1 (service) and 10 (stock 5).
namespace hostile {

using testdb::RowList;

void ResetSalon();
void AddComanda(int mesa, const std::vector<std::pair<double, double>>& quantPrice);

// Every row of every table a sale, a cash opening or a stock movement may touch.
RowList Snapshot();

// Texts no amount, quantity or percentage field may take as a number, and the ones beyond
// the one range.
QStringList NotNumbers();
QStringList BeyondRange();

// True when a message shown to a user carries SQL or the driver's English words.
bool LooksRaw(const QString& message);

} // namespace hostile
