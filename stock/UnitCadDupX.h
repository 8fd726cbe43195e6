#pragma once
#include "core/data/Sql.h"
#include "core/ui/ThemedForm.h"
#include "stock/PayableTitles.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;

// "Contas a Pagar": the payable titles, one at a time, named by their title text (logic
// in stock/PayableTitles.h). Leaving the title field shows that title or offers to create
// it; "Alterar" saves the next confirmation as a change with a movement row.
class TFormCadDupX : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormCadDupX(QWidget* parent = nullptr);
    ~TFormCadDupX() override;

    void SpeedButtonColor11Click();  // "Novo"
    void SpeedButtonColor12Click();  // "Excluir"
    void SpeedButtonColor13Click();  // "Alterar"
    void SpeedButtonColor14Click();  // "Confirme "
    void SpeedButtonColor15Click();  // "Localizar"
    void SpeedButton2Click();        // supplier search
    void SpeedButton5Click();        // " Limpa baixa"
    void Edit1Exit();
    void Edit2Exit();
    void ComboBox1Exit();

    payables::TitleEditor& editor() { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    payables::Fields fields() const;
    void showFields(const payables::Fields& f);
    void clearFields();
    QWidget* widgetOf(payables::Field f) const;
    void showError(const QString& what, const DatabaseError& e);

    payables::TitleEditor m_editor;
    bool m_clearPaid = false;   // " Limpa baixa" pressed for the title shown
    QObject* m_entered = nullptr;  // the field that last received the focus
    bool m_nameFromFile = false;   // the supplier's name was just read from its file
    void showFileName(const QString& name);
    QLineEdit* Edit1 = nullptr;     // title
    QLineEdit* Edit2 = nullptr;     // supplier code
    QLineEdit* Edit3 = nullptr;     // supplier name
    QLineEdit* MaskEdit1 = nullptr; // issue date
    QLineEdit* MaskEdit2 = nullptr; // due date
    QLineEdit* MaskEdit3 = nullptr; // payment date
    QComboBox* ComboBox1 = nullptr; // settlement types
    QLineEdit* Edit7 = nullptr;     // settlement type code
    QLineEdit* Edit8 = nullptr;     // bank
    QLineEdit* Edit4 = nullptr;     // value
    QLineEdit* Edit5 = nullptr;     // interest
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormCadDupX(QWidget* parent);
