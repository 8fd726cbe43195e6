#pragma once
#include "stock/PayablesPeriodForm.h"

// "Titulos Emitidos": the payable titles issued in a period, of every supplier or one.
class TFormRelEmiX : public TPayablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelEmiX(QWidget* parent = nullptr);
};
