#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;

// The employee account card (logic in clients/EmployeeAccount.h): a professional's entries
// from a date on with the running balance, previewed through TFormValeFicQui.
class TFormValeFic : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormValeFic(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;     // "Codigo do Funcionario"
    QLineEdit* EditNome = nullptr;  // "Nome do Funcionario"
    QLineEdit* EditSaldo = nullptr; // "Saldo Devedor"
    QLineEdit* MaskEdit1 = nullptr; // first date of the period
    QLineEdit* MaskEdit2 = nullptr; // last date of the period
    QToolButton* SpeedButton1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr; // "Imprimir"

    void Edit1Exit();
    void SpeedButton1Click();
    void SpeedButtonColor14Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool m_closed = false;
};

void OpenFormValeFic(QWidget* parent);
