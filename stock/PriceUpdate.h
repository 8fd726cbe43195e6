#pragma once
#include "core/text/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

// Raises or lowers the sale prices (VALOR) or the costs (CUSTO) of every product, or of
// one group's products, by a percentage, in one transaction.
namespace priceupdate {

enum class Column { Price, Cost };

inline const QString kMsgPricesDone = QStringLiteral("|      Preços de Vendas Atualizados         |");
inline const QString kMsgCostsDone = QStringLiteral("|      Preços de Custos Atualizados         |");

// The new value of one row: a sale price is first taken with two decimals (7,128 counts as
// 7,13), then raised; a cost is raised as stored; both end with two decimals. None when
// the value cannot be computed or is beyond the one range of amounts.
std::optional<double> NewValue(Column column, double stored, double percent);

struct Result {
    bool ran = false;       // false: the percentage was not a number, nothing done
    int updated = 0;        // rows written
    QStringList skipped;    // codes of the rows left unchanged
    QString message;        // to show ("" for none)
};

// Updates the column of the group's products (none: every product). The percentage is the
// field's text ("12,5"); one that is not a number does nothing. Rows whose value cannot be
// computed stay as they are and are named in the message; the success message only when
// every row was written. Throws DatabaseError (nothing changed then).
Result Apply(Column column, const QString& percentText, std::optional<int> group);

}
