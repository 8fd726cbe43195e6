#pragma once
#include "clients/Commissions.h"
#include "core/ui/ThemedForm.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;

// The commission report's dialog (logic in clients/Commissions.h): a range of cash
// registers, a professional, how the percentage is chosen, which payments, and the card
// fee; it previews TFormcomissaoQui and opens the ledger editor TFormAltCom.
class TFormComissao : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormComissao(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // first cash register
    QLineEdit* Edit2 = nullptr; // last cash register
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Atendente"
    QComboBox* ComboBox2 = nullptr; // "Tipo de Comissão"
    QLineEdit* Edit3 = nullptr;     // percentage typed
    QComboBox* ComboBox3 = nullptr; // "Tipos de Pagamentos"
    QLineEdit* Edit4 = nullptr;     // card fee
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr; // "Imprimir"
    TSpeedButtonColor1* SpeedButtonColor11 = nullptr; // "Editar arquivo"

    void SpeedButton1Click();
    void SpeedButton2Click();
    void ComboBox2Exit();
    void SpeedButtonColor14Click();
    void SpeedButtonColor11Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool m_closed = false;
};

void OpenFormComissao(QWidget* parent);
