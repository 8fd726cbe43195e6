#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class QProgressBar;
class QToolButton;
class TSpeedButtonColor1;

// "FATURAMENTO POR PERÍODO": the billing of a range of cash registers by payment method,
// previewed through TFormFecMesQui2 (logic in sales/CashResults.h).
class TFormFecMes : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormFecMes(QWidget* parent = nullptr);

    void SpeedButton1Click();        // picker for the first number
    void SpeedButton2Click();        // picker for the last number
    void SpeedButtonColor11Click();  // "Imprimir"

    QProgressBar* progressBar() const { return m_progress; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickInto(QLineEdit* edit);

    QLineEdit* m_first = nullptr;   // Edit1
    QLineEdit* m_last = nullptr;    // Edit2
    QProgressBar* m_progress = nullptr;
    TSpeedButtonColor1* m_print = nullptr;
};
