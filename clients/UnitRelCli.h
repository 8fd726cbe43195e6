#pragma once
#include "core/ui/ThemedForm.h"

class QRadioButton;
class TSpeedButtonColor1;

// "Relação de Clientes": every client by code or by name, previewed through TFormListCliQui.
class TFormRelCli : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormRelCli(QWidget* parent = nullptr);
    void SpeedButtonColor14Click();  // "Imprimir"

private:
    QRadioButton* m_byName = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormRelCli(QWidget* parent);
