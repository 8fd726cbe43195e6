#include "stock/UnitRelSai.h"

#include "core/report/ReportOutput.h"
#include "stock/StockReports.h"
#include "stock/UnitSaiQui.h"

#include <QLineEdit>

TFormRelSai::TFormRelSai(QWidget* parent)
    : TStockPeriodForm("FormRelSai", "Relatório de saida no estoque", "Movimento de Saida", true, parent)
{
}

bool TFormRelSai::run(const QDate& first, const QDate& last)
{
    stockreport::Period p{true, first, last, {}};
    // The code as stored: a code of digits is not padded with zeros.
    TFormSaiQui layout(stockreport::ExitRows(p, m_product->text()), ReadCompanyHeading());
    layout.periodLine->setText("PERIODO DE " + m_first->text() + " a " + m_last->text());
    report::Preview(layout, this);
    return true;
}
