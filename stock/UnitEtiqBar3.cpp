#include "stock/UnitEtiqBar3.h"

#include "core/text/NumberFormat.h"
#include "stock/BarcodeElement.h"

using report::px;

TFormEtiqBar3::TFormEtiqBar3(std::shared_ptr<const report::RowSource> rows, const QString& companyName,
                             const report::LabelSheetGeometry& geometry)
    : report::LabelSheet(report::PageSize::A4, {10, 7, 10, 7}, geometry, std::move(rows))
{
    setReportTitle("Etiquetas Codigo de Barra");
    QFont font("Arial");
    font.setPointSizeF(7);
    setFont(font);
    const QString company = companyName.left(25);
    // An empty row (a line without a product) prints none of its texts.
    const auto filled = [](const report::Row& r) { return !r.text("COD1").trimmed().isEmpty(); };
    eachColumn([&](report::Band& d, int c, double x) {
        const QString code = report::LabelField("COD", c), price = report::LabelField("CUS", c),
                      name = report::LabelField("NOM", c);
        d.text(x, px(6), company).visibleWhen(filled);
        d.value(x, px(18), 0, [code](const report::Row& r) { return "Cod:" + r.text(code); }).visibleWhen(filled);
        d.value(x, px(29), 0, [price](const report::Row& r) {
             return "R$:" + FormatFloatPadded("0.00", 12, ParseNumberOr(r.text(price), 0));
         }).visibleWhen(filled);
        d.field(x, px(41), 0, name).visibleWhen(filled);
        labels::AddBarcode(d, x, px(51), px(160), labels::FontBarHeightMm(20), code, labels::BarcodeStyle::Code39Font)
            .visibleWhen(filled)
            .name(QString("Barcode%1").arg(c));
    });
}
