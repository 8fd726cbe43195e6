#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;
class BandHeightField;

// "::  Gera Etiquetas ::": address labels of the clients due to return in a period,
// previewed through TFormHisEtiQui.
class TFormHistEtiq : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormHistEtiq(QWidget* parent = nullptr);
    void SpeedButtonColor14Click();  // "Imprimir"

private:
    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* MaskEdit2 = nullptr;
    QLineEdit* Edit1 = nullptr;  // band height
    BandHeightField* m_height = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormHistEtiq(QWidget* parent);
