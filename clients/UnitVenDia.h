#pragma once
#include "clients/ListingWindowKit.h"
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;

// "RELATÓRIO DE VENDAS": the sales closed in one cash register, previewed through
// TFormVenDiaQui. The window stays open for another number.
class TFormVenDia : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormVenDia(QWidget* parent = nullptr, listingkit::CashPicker picker = {});
    void SpeedButton1Click();        // cash register picker
    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    listingkit::CashPicker m_picker;
    QLineEdit* Edit1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormVenDia(QWidget* parent);
