#pragma once
#include "clients/ReceivablesPeriodForm.h"

// "Ficha de Movimento / Cliente": a client's current-account lines of a period with the balance owed after each.
class TFormFicMovRec : public TReceivablesPeriodForm {
    Q_OBJECT
public:
    explicit TFormFicMovRec(QWidget* parent = nullptr, ClientSearch search = {});

protected:
    bool print(const recreports::Request& r) override;
};

void OpenFormFicMovRec(QWidget* parent);
