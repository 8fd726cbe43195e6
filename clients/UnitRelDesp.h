#pragma once
#include "clients/ListingWindowKit.h"
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;

// ".: Relatório de despesas :.": the expenses of a range of cash registers, grouped by cash
// register, previewed through TFormDespQui.
class TFormRelDesp : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormRelDesp(QWidget* parent = nullptr, listingkit::CashPicker picker = {});
    void SpeedButton1Click();        // picker of the first number
    void SpeedButton2Click();        // picker of the last number
    void SpeedButtonColor14Click();  // "Confirme "

private:
    listingkit::CashPicker m_picker;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormRelDesp(QWidget* parent);
