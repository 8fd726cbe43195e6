#pragma once
#include "stock/StockPeriodForm.h"

// "Entrada no Estoque": the stock entries of a period (layout TFormEntQui).
class TFormEntrada : public TStockPeriodForm {
    Q_OBJECT
public:
    explicit TFormEntrada(QWidget* parent = nullptr);

protected:
    bool run(const QDate& first, const QDate& last) override;
};
