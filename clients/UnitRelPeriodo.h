#pragma once
#include "clients/ReceivablesPeriodForm.h"

// "Listagem de Titulos por Periodo": the receivable titles due in a period, every client, by title type and status.
class TFormRelPeriodo : public TReceivablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelPeriodo(QWidget* parent = nullptr, ClientSearch search = {});

protected:
    bool print(const recreports::Request& r) override;
};

void OpenFormRelPeriodo(QWidget* parent);
