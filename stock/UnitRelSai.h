#pragma once
#include "stock/StockPeriodForm.h"

// "Relatório de saida no estoque": the stock exits of a period, of every product or of the
// typed one (layout TFormSaiQui).
class TFormRelSai : public TStockPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelSai(QWidget* parent = nullptr);

protected:
    bool run(const QDate& first, const QDate& last) override;
};
