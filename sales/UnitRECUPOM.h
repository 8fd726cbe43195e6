#pragma once
#include "core/ui/LookupForm.h"
#include "sales/ReceiptReprint.h"

class TSpeedButtonColor1;

// Receipt reprint picker: the invoices, newest first and the cursor on the newest;
// "Imprimir" ("SpeedButtonColor14") or Enter in the list ("DBGrid1") previews the current
// sale through TFormReImpCupom. The window stays open until its close button.
class TFormReCupom : public TLookupForm {
    Q_OBJECT
public:
    explicit TFormReCupom(QWidget* parent = nullptr);
    ~TFormReCupom() override;

    void SpeedButtonColor14Click();  // "Imprimir"

    reprint::InvoiceLookup& lookup() { return m_lookup; }

protected:
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    reprint::InvoiceLookup m_lookup;
    TSpeedButtonColor1* m_print = nullptr;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormReCupom(QWidget* parent);
