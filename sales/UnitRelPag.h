#pragma once
#include "core/ui/ThemedForm.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class TSpeedButtonColor1;
namespace report {
class OutputChoiceGroup;
}

// "Listagem por forma Pagamento": the receivable titles of a period by payment method,
// printed or previewed through TFormRelPagQui (logic in sales/ReceivablesByMethod.h).
class TFormRelPag : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormRelPag(QWidget* parent = nullptr);

    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_first = nullptr;         // MaskEdit1
    QLineEdit* m_last = nullptr;          // MaskEdit2
    QComboBox* m_method = nullptr;        // ComboBox1
    QLineEdit* m_professional = nullptr;  // Edit1
    report::OutputChoiceGroup* m_output = nullptr;  // RadioGroup1
    QButtonGroup* m_period = nullptr;     // RadioGroup2
    QButtonGroup* m_settlement = nullptr; // RadioGroup3
    TSpeedButtonColor1* m_print = nullptr;
};
