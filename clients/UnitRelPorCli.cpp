#include "clients/UnitRelPorCli.h"

#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/report/UnitRelRPCliQui.h"
#include "core/ui/uMensagem.h"

#include <QProgressBar>

TFormRelPorCli::TFormRelPorCli(QWidget* parent, ClientSearch search)
    : TReceivablesPeriodForm({"FormRelPorCli", "Listagem por Cliente", "Codigo Cliente ( 0 = Todos)", true, false, true},
                             std::move(search), parent)
{
}

bool TFormRelPorCli::print(const recreports::Request& r)
{
    try {
        recreports::StageTitles(r, Tabela->TabBalancete);
        progress()->setValue(100);
        TFormRelRPCli layout(std::make_shared<report::BalanceteRows>(Tabela->TabBalancete));
        layout.QRLabel53->setText(recreports::PeriodText(r));
        layout.QRLabel52->setText(Session().CompanyName);
        report::Show(layout, outputChoice()->choice(), this);
    } catch (const std::exception& e) {
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível emitir o relatório.", FailureReason(e), e), "1", "", this);
        return false;
    }
    return true;
}

void OpenFormRelPorCli(QWidget* parent)
{
    TFormRelPorCli f(parent);
    f.exec();
}
