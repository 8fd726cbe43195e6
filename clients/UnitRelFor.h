#pragma once
#include "core/ui/ThemedForm.h"

class TSpeedButtonColor1;

// "Relacao de Fornecedor": every supplier, previewed through TFormForQui. The window stays
// open afterwards with its button disabled.
class TFormRelFor : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormRelFor(QWidget* parent = nullptr);
    void SpeedButtonColor14Click();  // "Imprimir"

private:
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormRelFor(QWidget* parent);
