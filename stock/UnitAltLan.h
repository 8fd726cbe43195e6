#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;

// "ALTERA LANÇAMENTO": asks for the product whose stock movements are to be corrected and
// opens the editor TFormAltLan2 on them.
class TFormAltLan : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormAltLan(QWidget* parent = nullptr);

    void SpeedButtonColor14Click(); // "Confirme "

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void codeLeft();
    QLineEdit* m_code = nullptr; // Edit1
    QLineEdit* m_name = nullptr; // Edit2
};
