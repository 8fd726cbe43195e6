#pragma once
#include "core/ui/ThemedForm.h"

class ProductGroupBox;
class QButtonGroup;
class TSpeedButtonColor1;
namespace report {
class OutputChoiceGroup;
}

// "Relatório do Estoque": the stock value of every product whose stock is not zero, at cost
// or at sale price, with group totals and a grand total (layout TFormRapQui).
class TFormImpRap : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormImpRap(QWidget* parent = nullptr);
    void SpeedButtonColor14Click(); // "Confirme "

private:
    ProductGroupBox* m_group = nullptr;            // ComboBox1
    report::OutputChoiceGroup* m_output = nullptr; // RadioGroup1
    QButtonGroup* m_values = nullptr;              // RadioGroup2
    TSpeedButtonColor1* m_confirm = nullptr;
};
