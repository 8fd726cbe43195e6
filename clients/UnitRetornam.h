#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class QProgressBar;
class TSpeedButtonColor1;

// ":: Clientes ::": the clients served in a period who have not come back since, previewed
// through TFormImpRet. Logic in clients/StoppedClients.h.
class TFormRetornam : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormRetornam(QWidget* parent = nullptr);

    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* MaskEdit2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormRetornam(QWidget* parent);
