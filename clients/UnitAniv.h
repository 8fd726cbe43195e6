#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;

// ".: Listagem dos Aniversariantes :.": the clients born in a month, by day of birth,
// previewed through TFormAnivQui. The window stays open for another month.
class TFormAniv : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormAniv(QWidget* parent = nullptr);
    void SpeedButtonColor14Click();  // "Imprimir"

private:
    QLineEdit* Edit1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormAniv(QWidget* parent);
