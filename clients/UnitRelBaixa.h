#pragma once
#include "core/ui/ThemedForm.h"

class QProgressBar;
class TSpeedButtonColor1;
namespace report {
class OutputChoiceGroup;
}

// "Listagem de Debito": recomputes every client's open balance (CLIENTES.LIMITE) from the
// receivable titles and prints the clients who owe, or are owed, something.
class TFormRelBaixa : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormRelBaixa(QWidget* parent = nullptr);

    void SpeedButtonColor14Click();  // "Confirme "

private:
    report::OutputChoiceGroup* RadioGroup1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormRelBaixa(QWidget* parent);
