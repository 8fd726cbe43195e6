#pragma once
#include "core/ui/ThemedForm.h"

class ProductGroupBox;
class TSpeedButtonColor1;

// "Listagem Geral dos Produtos": every product, or those of one group, previewed through
// TFormLGeral.
class TFormListGeral : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormListGeral(QWidget* parent = nullptr);
    void SpeedButtonColor14Click();  // "Confirme "

private:
    ProductGroupBox* ComboBox1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormListGeral(QWidget* parent);
