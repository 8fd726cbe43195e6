#include "stock/UnitRelEmiX.h"

#include "stock/UnitRelPEmiQui.h"

namespace {

TPayablesPeriodForm::Setup setup()
{
    TPayablesPeriodForm::Setup s;
    s.kind = payreports::Kind::Issued;
    s.objectName = "FormRelEmiX";
    s.caption = "Titulos Emitidos";
    s.heading = "Listagem Titulos Emitidos";
    s.supplierLabel = "Codigo Fornecedor ( 0 = Todos)";
    s.supplierUnformatted = false;
    s.statusChoice = false;
    s.staysOpen = false;
    s.makeLayout = [](std::shared_ptr<const report::RowSource> rows, const QString& period, const QString& company) {
        auto layout = std::make_unique<TFormRelPEmiQui>(std::move(rows));
        layout->periodLine->setText(period);
        layout->companyCaption->setText(company);
        return std::unique_ptr<report::Layout>(std::move(layout));
    };
    return s;
}

}  // namespace

TFormRelEmiX::TFormRelEmiX(QWidget* parent) : TPayablesPeriodForm(setup(), parent) {}
