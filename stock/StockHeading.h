#pragma once
#include "core/report/CompanyHeading.h"
#include "core/report/Report.h"

// The page header every stock listing shares: its title centred, the page number, the
// company's lines and, from y 30, room for the layout's own lines. Returns the band.
report::Band& StockPageHeader(report::Layout& layout, const QString& title, const CompanyHeading& company,
                              double height);

// A stock figure as the listings print it: the mask, padded to 12 and trimmed.
QString StockFigure(const QString& mask, double value);

// An amount as the listings print it, or the out-of-range mark for one an older installation
// stored beyond the range, as every report marks it.
QString StockAmount(const QString& mask, double value);
