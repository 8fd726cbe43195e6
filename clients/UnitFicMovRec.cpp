#include "clients/UnitFicMovRec.h"

#include "clients/ClientStatement.h"
#include "clients/UnitRelREmiQui.h"
#include "core/data/Session.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/ui/uMensagem.h"

#include <QLineEdit>
#include <QProgressBar>

TFormFicMovRec::TFormFicMovRec(QWidget* parent, ClientSearch search)
    : TReceivablesPeriodForm({"FormFicMovRec", "Ficha de Movimento / Cliente", "Codigo do  Cliente", false, false, false},
                             std::move(search), parent)
{
}

bool TFormFicMovRec::print(const recreports::Request& r)
{
    const int code = recreports::ClientOf(r.client);
    try {
        // A code of no client prints its titles under an empty name.
        statement::Result client;
        client.code = code;
        statement::FindClient(code, &client.name);
        const auto lines = recreports::ClientCard(code, client.name, ParseDate(r.firstDate), ParseDate(r.lastDate));
        progress()->setValue(100);
        TFormRelREmiQui layout(StatementRows(lines));
        layout.clientCaption->setText(statement::ClientCaption(client) + "   PERIODO " + recreports::PeriodText(r));
        layout.companyCaption->setText(Session().CompanyName);
        report::Show(layout, outputChoice()->choice(), this);
    } catch (const std::exception& e) {
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível emitir a ficha do cliente.", FailureReason(e), e), "1", "", this);
        return false;
    }
    return true;
}

void OpenFormFicMovRec(QWidget* parent)
{
    TFormFicMovRec f(parent);
    f.exec();
}
