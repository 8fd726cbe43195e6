#include "stock/UnitRelPorCliX.h"

#include "core/report/UnitRelRPCliQui.h"

namespace {

TPayablesPeriodForm::Setup setup()
{
    TPayablesPeriodForm::Setup s;
    s.kind = payreports::Kind::BySupplier;
    s.objectName = "FormRelPorCliX";
    s.caption = "Titulos por Fornecedor";
    s.heading = "Listagem Titulos por Fornecedor";
    s.supplierLabel = "Codigo Fornecedo ( 0 =Todos)";
    s.supplierUnformatted = true;
    s.statusChoice = true;
    s.staysOpen = false;
    s.makeLayout = [](std::shared_ptr<const report::RowSource> rows, const QString& period, const QString& company) {
        auto layout = std::make_unique<TFormRelRPCli>(std::move(rows));
        layout->QRLabel53->setText(period);
        layout->QRLabel52->setText(company);
        return std::unique_ptr<report::Layout>(std::move(layout));
    };
    return s;
}

}  // namespace

TFormRelPorCliX::TFormRelPorCliX(QWidget* parent) : TPayablesPeriodForm(setup(), parent) {}
