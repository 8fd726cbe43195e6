#pragma once
#include "stock/PayablesPeriodForm.h"

// "Titulos por Periodo": the payable titles due in a period: open, settled or all.
class TFormRelPeriodoX : public TPayablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelPeriodoX(QWidget* parent = nullptr);
};
