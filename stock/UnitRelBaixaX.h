#pragma once
#include "stock/PayablesPeriodForm.h"

// "Titulos Baixados": the payable titles settled in a period, of every settlement type or one.
class TFormRelBaixaX : public TPayablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelBaixaX(QWidget* parent = nullptr);
};
