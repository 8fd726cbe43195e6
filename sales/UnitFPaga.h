#pragma once
#include "core/ui/ThemedForm.h"
#include "sales/PaymentMethods.h"

class DatasetModel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

// Payment methods window (logic in sales/PaymentMethods.h): code, name and settlement flag
// of each method, with the list of all methods.
class TFormFPaga : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormFPaga(QWidget* parent = nullptr);
    ~TFormFPaga() override;

    void SpeedButtonColor11Click(); // "Novo"
    void SpeedButtonColor12Click(); // "Excluir"
    void SpeedButtonColor14Click(); // "Confirme "
    void Edit1Exit();               // leaving the code field

    paymethods::MethodEditor& editor() { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFields(const paymethods::Fields& f);
    void pickGridRow();

    paymethods::MethodEditor m_editor;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_code = nullptr;  // Edit1
    QLineEdit* m_name = nullptr;  // Edit2
    QLineEdit* m_flag = nullptr;  // Edit3
    QPlainTextEdit* m_note = nullptr;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormFPaga(QWidget* parent);
