#pragma once
#include "core/report/RowSource.h"

#include <QString>
#include <memory>

// The sales closed in one cash register period, one line per closed comanda.
namespace dailysales {

// NOTA, DATA, CLIENTE and VALOR of the sales of cash register `cash` (the field's digits),
// by sale control number. A number too large for a cash register has no sales.
// Throws DatabaseError.
std::shared_ptr<report::TableRows> SalesRows(const QString& cash);

// The report's cash register line: "Caixa de Numero.:" and the field.
QString CashLine(const QString& cash);

}  // namespace dailysales
