#include "stock/UnitEntrada.h"

#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "stock/StockReports.h"
#include "stock/UnitEntQui.h"

#include <QLineEdit>

TFormEntrada::TFormEntrada(QWidget* parent)
    : TStockPeriodForm("FormEntrada", "Entrada no Estoque", "Movimento de entrada no estoque", false, parent)
{
}

bool TFormEntrada::run(const QDate& first, const QDate& last)
{
    stockreport::Period p{true, first, last, {}};
    TFormEntQui layout(stockreport::EntryRows(p), ReadCompanyHeading());
    layout.periodLine->setText("PERIODO DE " + m_first->text() + " a " + m_last->text());
    report::Preview(layout, this);
    return true;
}
