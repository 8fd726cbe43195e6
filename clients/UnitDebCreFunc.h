#pragma once
#include "core/ui/ThemedForm.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;

// The professionals' debits and credits (employee account, logic in
// clients/EmployeeAccount.h): shows a professional's balance and records one entry at a
// time, optionally printing the receipt the professional signs (TFormImpRec).
class TFormDebCreFunc : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormDebCreFunc(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;     // "Codigo do Funcionario"
    QLineEdit* EditNome = nullptr;  // "Nome do Funcionario"
    QLineEdit* EditSaldo = nullptr; // "Saldo Devedor"
    QLineEdit* MaskEdit1 = nullptr; // "Data"
    QLineEdit* Edit2 = nullptr;     // "Histórico"
    QLineEdit* Edit3 = nullptr;     // "Valor"
    QLineEdit* Edit4 = nullptr;     // "Movimento (D/C)"
    QLabel* LabelMov = nullptr;     // "Debito" / "Credito"
    QToolButton* SpeedButton1 = nullptr;         // professional search
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr; // "Confirme "

    void Edit1Exit();
    void Edit4Exit();
    void SpeedButton1Click();
    void SpeedButtonColor14Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void clearProfessional();
    bool m_closed = false;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormDebCreFunc(QWidget* parent);
