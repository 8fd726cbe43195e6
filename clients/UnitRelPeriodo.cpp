#include "clients/UnitRelPeriodo.h"

#include "clients/UnitRelRPerQui.h"
#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/ui/uMensagem.h"

#include <QProgressBar>

TFormRelPeriodo::TFormRelPeriodo(QWidget* parent, ClientSearch search)
    : TReceivablesPeriodForm({"FormRelPeriodo", "Listagem de Titulos por Periodo", {}, false, true, true},
                             std::move(search), parent)
{
}

bool TFormRelPeriodo::print(const recreports::Request& r)
{
    try {
        recreports::StageTitles(r, Tabela->TabBalancete);
        progress()->setValue(100);
        TFormRelRPerQui layout(std::make_shared<report::BalanceteRows>(Tabela->TabBalancete));
        layout.periodLine->setText(recreports::PeriodText(r));
        layout.companyCaption->setText(Session().CompanyName);
        report::Show(layout, outputChoice()->choice(), this);
    } catch (const std::exception& e) {
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível emitir o relatório.", FailureReason(e), e), "1", "", this);
        return false;
    }
    return true;
}

void OpenFormRelPeriodo(QWidget* parent)
{
    TFormRelPeriodo f(parent);
    f.exec();
}
