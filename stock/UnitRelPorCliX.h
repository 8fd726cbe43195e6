#pragma once
#include "stock/PayablesPeriodForm.h"

// "Titulos por Fornecedor": the payable titles of a supplier due in a period, printed with the receivables layout by client.
class TFormRelPorCliX : public TPayablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelPorCliX(QWidget* parent = nullptr);
};
