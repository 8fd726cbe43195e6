#include "clients/AddressLabelSheet.h"

using report::px;

AddressLabelSheet::AddressLabelSheet(const std::vector<mailing::Address>& addresses, int bandHeightPx,
                                     const QString& title)
    : report::LabelSheet(report::PageSize::Letter, {10, 10, 10, 10}, mailing::LabelGeometry(bandHeightPx),
                         mailing::LabelRows(addresses))
{
    setReportTitle(title);
    setFont(QFont("Arial", 8));
    eachColumn([](report::Band& d, int c, double x) {
        const double w = px(236);
        d.field(x, px(8), w, report::LabelField("NOM", c));
        d.field(x, px(24), w, report::LabelField("END", c));
        d.field(x, px(40), w, report::LabelField("CID", c));
        d.field(x, px(56), w, report::LabelField("CEP", c));
    });
}
