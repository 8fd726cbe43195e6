#include "stock/UnitEtiqBar.h"

#include "stock/BarcodeElement.h"

using report::px;

TFormEtiqBar::TFormEtiqBar(std::shared_ptr<const report::RowSource> rows, report::PageSize paper, int perRow,
                           const QString& companyLine, const labels::BarcodeSheetLayout& layout)
    : report::LabelSheet(paper, {10, 7, 10, 7}, layout.geometry, std::move(rows))
{
    setReportTitle("Etiquetas Codigo de Barra");
    QFont font("Arial");
    font.setPointSizeF(layout.fontSize > 0 ? layout.fontSize : 7);
    setFont(font);
    const QString company = companyLine.left(20);
    eachColumn([&](report::Band& d, int c, double x) {
        // A column past the labels per row prints nothing, its company line included.
        if (c > perRow)
            return;
        d.text(x, px(7), company).name(QString("Empresa%1").arg(c));
        d.field(x, px(20), 0, report::LabelField("NOM", c)).maxLength(25);
        const QString code = report::LabelField("COD", c), price = report::LabelField("CUS", c);
        d.value(x, px(33), 0, [code, price](const report::Row& r) {
            return r.text(code) + " " + r.text(price);
        });
        labels::AddBarcode(d, x, px(48), px(161), px(17), code, labels::BarcodeStyle::Chosen)
            .name(QString("Barcode%1").arg(c));
    });
}
