#include "stock/UnitEtiqSimpQui.h"

#include "core/text/NumberFormat.h"
#include "stock/BarcodeElement.h"
#include "stock/ProductLabels.h"

using report::px;

TFormEtiqSimpQui::TFormEtiqSimpQui(std::shared_ptr<const report::RowSource> rows, report::PageSize paper,
                                   const report::LabelSheetGeometry& geometry)
    : report::LabelSheet(paper, {10, 12, 10, 10}, geometry, std::move(rows))
{
    setReportTitle("Etiquetas Simples");
    QFont font("Arial");
    font.setPointSizeF(7);
    setFont(font);
    eachColumn([&](report::Band& d, int c, double x) {
        const QString code = report::LabelField("COD", c), price = report::LabelField("CUS", c),
                      name = report::LabelField("NOM", c);
        d.field(x, px(10), 0, name).maxLength(15);
        d.value(x, px(21), 0, [price](const report::Row& r) {
             return "R$ " + FormatFloatPadded("#0.00", 12, ParseNumberOr(r.text(price), 0)).trimmed();
         }).size(8);
        labels::AddBarcode(d, x, px(33), px(134), labels::FontBarHeightMm(20), code, labels::BarcodeStyle::Code39Font,
                           [code](const report::Row& r) { return labels::SimpleBarcodePoints(r.text(code)); })
            .name(QString("Barcode%1").arg(c));
    });
}
