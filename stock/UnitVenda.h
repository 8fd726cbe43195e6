#pragma once
#include "core/ui/ThemedForm.h"

class ProductGroupBox;
class TSpeedButtonColor1;

// Sale price list: every group or one, shown in the preview (TFormVenQui); the window
// closes once the preview does.
class TFormVenda : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormVenda(QWidget* parent = nullptr);

    void SpeedButtonColor1Click(); // "Imprimir"

private:
    ProductGroupBox* m_group = nullptr; // ComboBox1
    TSpeedButtonColor1* m_print = nullptr;
};

void OpenFormVenda(QWidget* parent);
