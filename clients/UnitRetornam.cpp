#include "clients/UnitRetornam.h"

#include "clients/StoppedClients.h"
#include "clients/UnitImpRet.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/ui/ProgressBar.h"

TFormRetornam::TFormRetornam(QWidget* parent)
    : TClientPeriodForm({"FormRetornam", "Clientes há muito tempo sem retornar.", ":: Clientes ::", 640, 420,
                         "Informe o período de busca", "A criação desse relatório pode demorar uns minutos",
                         "Não foi possível ler os clientes."},
                        parent)
{
}

void TFormRetornam::run(const QDate& first, const QDate& last)
{
    const auto rows = stopped::Find(first, last, QDate::currentDate(), ProgressTo(ProgressBar1));
    TFormImpRet layout(rows, ReadCompanyHeading().name);
    report::Show(layout, report::OutputChoice::Preview, this);
}

void OpenFormRetornam(QWidget* parent)
{
    TFormRetornam f(parent);
    f.exec();
}
