#pragma once
#include "core/ui/ThemedForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TSpeedButtonColor1;

// Cash register window: opens a new register with its date and float, closes the open one
// and reopens an earlier one for late postings. The logic is in sales/CashRegister.h;
// every action reads the register's state from the database when it runs.
class TFormAbrFec : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormAbrFec(QWidget* parent = nullptr);

    void SpeedButtonColor11Click(); // "Abrir Novo Caixa"
    void SpeedButtonColor12Click(); // "Fechar  Caixa"
    void BitBtn5Click();            // "Reabrir &Caixa"
    void SpeedButtonColor13Click(); // "Confirme" under the reopen field
    void SpeedButtonColor14Click(); // "Confirme " of the opening

    // "Estado do Caixa" and "Movimento de Caixa N." as shown now.
    QString stateText() const;
    QString numberText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState(int openNumber);
    void reopen();
    void showMessage(const QString& text);

    QLabel* m_state = nullptr;
    QLabel* m_number = nullptr;
    TSpeedButtonColor1* m_openNew = nullptr;
    TSpeedButtonColor1* m_close = nullptr;
    QPushButton* m_reopenButton = nullptr;
    QLineEdit* m_reopenNumber = nullptr;   // Edit4
    TSpeedButtonColor1* m_reopenConfirm = nullptr;
    QLineEdit* m_date = nullptr;           // MaskEdit1
    QLineEdit* m_float = nullptr;          // Edit3
    TSpeedButtonColor1* m_openConfirm = nullptr;
    bool m_reopenArmed = false;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormAbrFec(QWidget* parent);
