#pragma once
#include "core/data/Sql.h"

#include <QString>

// The comanda to receive and the comanda deletion of the counter sale.
namespace checkout {

// The number field as it is left: a whole number is written with six digits ("000012"),
// any other text is only trimmed.
QString ComandaNumberText(const QString& typed);

// Deletes the comanda's lines and then its header row, all or nothing.
void DeleteComandaWithLines(int headerId, QSqlDatabase db = AppDatabase());

} // namespace checkout
