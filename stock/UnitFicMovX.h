#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class QProgressBar;
class TSpeedButtonColor1;
namespace report {
class OutputChoiceGroup;
}

// "Ficha de Movimento": a supplier's movement rows of a period (new titles as debits,
// changes as credits), printed or previewed through TFormFicPQui.
class TFormFicMovX : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormFicMovX(QWidget* parent = nullptr);

    void SpeedButtonColor14Click();  // "Imprimir"
    void SpeedButton1Click();        // supplier search

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_supplier = nullptr;  // Edit1
    QLineEdit* m_first = nullptr;     // MaskEdit1
    QLineEdit* m_last = nullptr;      // MaskEdit2
    report::OutputChoiceGroup* m_output = nullptr;  // RadioGroup1
    QProgressBar* m_progress = nullptr;
    TSpeedButtonColor1* m_print = nullptr;
};
