#pragma once
#include "clients/ReceivablesPeriodForm.h"

// "Listagem por Cliente": the receivable titles of one client (or all) due in a period, by status.
class TFormRelPorCli : public TReceivablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormRelPorCli(QWidget* parent = nullptr, ClientSearch search = {});

protected:
    bool print(const recreports::Request& r) override;
};

void OpenFormRelPorCli(QWidget* parent);
