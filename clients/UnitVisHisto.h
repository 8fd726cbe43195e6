#pragma once
#include "clients/ClientPeriodForm.h"

// ".: Visualiza Retorno Cliente :.": the client returns due in a period, previewed through
// TFormVisHistQui. Logic in clients/ClientReturns.h.
class TFormVisHisto : public TClientPeriodForm {
    Q_OBJECT
public:
    explicit TFormVisHisto(QWidget* parent = nullptr);

protected:
    void run(const QDate& first, const QDate& last) override;
};

void OpenFormVisHisto(QWidget* parent);
