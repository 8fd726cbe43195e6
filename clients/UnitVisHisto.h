#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;

// ".: Visualiza Retorno Cliente :.": the client returns due in a period, previewed through
// TFormVisHistQui. Logic in clients/ClientReturns.h.
class TFormVisHisto : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormVisHisto(QWidget* parent = nullptr);

    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* MaskEdit2 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormVisHisto(QWidget* parent);
