#pragma once
#include "core/ui/ThemedForm.h"
#include "stock/Compositions.h"

class QLineEdit;

// Creates a composition, or alters its name, price and commission. The caller chooses the
// mode through the title: plain it creates; AlterTitle(code) alters that composition.
class TFormCompCadastra : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormCompCadastra(QWidget* parent = nullptr);

    void SpeedButtonColor14Click(); // "Confirme "
    // Whether the last "Confirme " wrote the composition.
    bool saved() const { return m_saved; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void focusRefused(compositions::Field field);

    QLineEdit* m_code = nullptr;       // Edit1
    QLineEdit* m_name = nullptr;       // Edit2
    QLineEdit* m_price = nullptr;      // Edit3
    QLineEdit* m_commission = nullptr; // Edit4
    bool m_loaded = false;
    bool m_saved = false;
};
