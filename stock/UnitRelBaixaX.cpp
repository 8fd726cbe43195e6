#include "stock/UnitRelBaixaX.h"

#include "stock/UnitRelPBaiQui.h"

namespace {

TPayablesPeriodForm::Setup setup()
{
    TPayablesPeriodForm::Setup s;
    s.kind = payreports::Kind::Settled;
    s.objectName = "FormRelBaixaX";
    s.caption = "Titulos Baixados";
    s.heading = "Listagem Titulos Baixados";
    s.supplierUnformatted = false;
    s.statusChoice = false;
    s.staysOpen = true;
    s.makeLayout = [](std::shared_ptr<const report::RowSource> rows, const QString& period, const QString& company) {
        auto layout = std::make_unique<TFormRelPBaiQui>(std::move(rows));
        layout->periodLine->setText(period);
        layout->companyCaption->setText(company);
        return std::unique_ptr<report::Layout>(std::move(layout));
    };
    return s;
}

}  // namespace

TFormRelBaixaX::TFormRelBaixaX(QWidget* parent) : TPayablesPeriodForm(setup(), parent) {}
