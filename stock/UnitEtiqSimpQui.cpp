#include "stock/UnitEtiqSimpQui.h"

#include "core/text/NumberFormat.h"
#include "stock/BarcodeElement.h"
#include "stock/ProductLabels.h"
#include "stock/Barcode.h"

#include <QPainter>

using report::px;

TFormEtiqSimpQui::TFormEtiqSimpQui(std::shared_ptr<const report::RowSource> rows, report::PageSize paper,
                                   const report::LabelSheetGeometry& geometry)
    : report::LabelSheet(paper, {10, 12, 10, 10}, geometry, std::move(rows))
{
    setReportTitle("Etiquetas Simples");
    QFont font("Arial");
    font.setPointSizeF(7);
    setFont(font);
    const double barsWidth = labels::SimpleBarcodeWidthMm(geometry);
    eachColumn([&](report::Band& d, int c, double x) {
        const QString code = report::LabelField("COD", c), price = report::LabelField("CUS", c),
                      name = report::LabelField("NOM", c);
        d.field(x, px(10), 0, name).maxLength(15);
        d.value(x, px(21), 0, [price](const report::Row& r) {
             return "R$ " + FormatFloatPadded("#0.00", 12, ParseNumberOr(r.text(price), 0)).trimmed();
         }).size(8);
        // The bars stand where the barcode font's bars stood (below the top of its text).
        d.custom(x, px(33) + labels::FontBarTopMm(20), barsWidth, labels::FontBarHeightMm(20),
                 [code, barsWidth](QPainter& p, const QRectF& rect, double k, const report::Row& r) {
                     const QString text = r.text(code).trimmed();
                     if (text.isEmpty())
                         return;
                     const labels::SimpleBarcode b = labels::SimpleLabelBarcode(text, barsWidth);
                     if (!b.fits) {
                         // No bars a reader would not take: the code to be typed instead.
                         QFont f("Arial");
                         f.setPointSizeF(8);
                         p.setFont(f);
                         p.setPen(Qt::black);
                         p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
                         return;
                     }
                     const double height = labels::FontBarHeightMm(labels::SimpleBarcodePoints(text)) * k;
                     DrawBarcode(p, QRectF(rect.left(), rect.top(), b.units * b.unitMm * k, std::min(rect.height(), height)),
                                 b.symbol, b.unitMm * k);
                 })
            .name(QString("Barcode%1").arg(c));
    });
}
