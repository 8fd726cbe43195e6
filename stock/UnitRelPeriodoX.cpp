#include "stock/UnitRelPeriodoX.h"

#include "stock/UnitRelPPerQui.h"

namespace {

TPayablesPeriodForm::Setup setup()
{
    TPayablesPeriodForm::Setup s;
    s.kind = payreports::Kind::Due;
    s.objectName = "FormRelPeriodoX";
    s.caption = "Titulos por Periodo";
    s.heading = "Listagem Titulos por Periodo";
    s.supplierLabel = "Codigo Fornecedor (0 = Todos)";
    s.supplierUnformatted = false;
    s.statusChoice = true;
    s.staysOpen = false;
    s.makeLayout = [](std::shared_ptr<const report::RowSource> rows, const QString& period, const QString& company) {
        auto layout = std::make_unique<TFormRelPPerQui>(std::move(rows));
        layout->periodLine->setText(period);
        layout->companyCaption->setText(company);
        return std::unique_ptr<report::Layout>(std::move(layout));
    };
    return s;
}

}  // namespace

TFormRelPeriodoX::TFormRelPeriodoX(QWidget* parent) : TPayablesPeriodForm(setup(), parent) {}
