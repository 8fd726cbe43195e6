#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;

// "Ficha de Movimento": one product's stock card over a period with its running balance
// (layout TFormFicQui). The window stays open for another run.
class TFormFicMov2 : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormFicMov2(QWidget* parent = nullptr);
    void SpeedButtonColor14Click(); // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void codeLeft();
    QLineEdit* m_code = nullptr;  // Edit1
    QLineEdit* m_name = nullptr;  // Edit2
    QLineEdit* m_first = nullptr; // MaskEdit1
    QLineEdit* m_last = nullptr;  // MaskEdit2
};
