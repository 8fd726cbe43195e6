#pragma once
#include "core/ui/ThemedForm.h"
#include "sales/Expenses.h"

class DatasetModel;
class QLineEdit;
class QTableView;
class TSpeedButtonColor1;

// Daily expenses of the open cash register (logic in sales/Expenses.h). The register
// number is read once when the window is created; the title band's close button removes
// the expenses left without an amount before closing.
class TFormDesp : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormDesp(QWidget* parent = nullptr);
    ~TFormDesp() override;

    void SpeedButtonColor11Click(); // "Novo"
    void SpeedButtonColor13Click(); // "Alterar"
    void SpeedButtonColor12Click(); // "Excluir"
    void SpeedButtonColor14Click(); // "Confirme "
    void SpeedButton2Click();       // title band's close button

    expenses::ExpenseBook& book() { return m_book; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setFieldsEnabled(bool enabled);
    void showCurrent();
    void syncGrid();

    expenses::ExpenseBook m_book;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_history = nullptr; // DBEdit1
    QLineEdit* m_amount = nullptr;  // DBEdit2
};

// Launcher of "Controle de Despesas": opens the window only while a cash register is open,
// otherwise says "Caixa Fechado, Abrir primeiro o caixa".
void OpenFormDesp(QWidget* parent);
