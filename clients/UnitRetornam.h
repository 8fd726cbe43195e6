#pragma once
#include "clients/ClientPeriodForm.h"

// ":: Clientes ::": the clients served in a period who have not come back since, previewed
// through TFormImpRet. Logic in clients/StoppedClients.h.
class TFormRetornam : public TClientPeriodForm {
    Q_OBJECT
public:
    explicit TFormRetornam(QWidget* parent = nullptr);

protected:
    void run(const QDate& first, const QDate& last) override;
};

void OpenFormRetornam(QWidget* parent);
