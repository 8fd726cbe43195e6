#pragma once
#include "core/ui/SalonDialog.h"

class QLineEdit;
class QPushButton;

// "Apura Resultado": the result of the stock exits of a range of cash registers by product
// group, previewed through TFormApuQui (logic in sales/CashResults.h). A plain window.
class TFormApura : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormApura(QWidget* parent = nullptr);

    void SpeedButton1Click();  // picker for the first number
    void SpeedButton2Click();  // picker for the last number
    void BitBtn1Click();       // "&Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickInto(QLineEdit* edit);

    QLineEdit* m_first = nullptr;  // Edit1
    QLineEdit* m_last = nullptr;   // Edit2
    QPushButton* m_print = nullptr;
};
