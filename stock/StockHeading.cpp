#include "stock/StockHeading.h"

#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

report::Band& StockPageHeader(report::Layout& layout, const QString& title, const CompanyHeading& company,
                              double height)
{
    const double w = layout.bodyWidth();
    auto& ph = layout.pageHeader(height);
    ph.text(0, 0, w, title).bold().size(12).center().name("Title");
    ph.pageNumber(w - 20, 0, 20).right();
    PrintCompanyLines(ph, 8, 120, company);
    return ph;
}

QString StockFigure(const QString& mask, double value)
{
    return FormatFloatPadded(mask, 12, value).trimmed();
}

QString StockAmount(const QString& mask, double value)
{
    return StoredAmount(value) ? StockFigure(mask, value) : OutOfRangeMark();
}
