#include "clients/UnitVisHisto.h"

#include "clients/ClientReturns.h"
#include "clients/UnitVisHistQui.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"

TFormVisHisto::TFormVisHisto(QWidget* parent)
    : TClientPeriodForm({"FormVisHisto", "Relatório Retorno Cliente", ".: Visualiza Retorno Cliente :.", 560, 360,
                         "Informe o período de retorno", "", "Não foi possível ler os retornos."},
                        parent)
{
}

void TFormVisHisto::run(const QDate& first, const QDate& last)
{
    TFormVisHistQui layout(returns::List(first, last), ReadCompanyHeading().name);
    report::Show(layout, report::OutputChoice::Preview, this);
}

void OpenFormVisHisto(QWidget* parent)
{
    TFormVisHisto f(parent);
    f.exec();
}
