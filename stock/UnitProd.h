#pragma once
#include "core/ui/ThemedForm.h"
#include "stock/ProductCatalogue.h"

class DatasetModel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;

// Product and service catalogue window (logic in stock/ProductCatalogue.h): the card of
// the current product above the list of all products.
class TFormProd : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormProd(QWidget* parent = nullptr);
    ~TFormProd() override;

    void SpeedButtonColor11Click(); // "Novo"
    void SpeedButtonColor12Click(); // "Excluir"
    void SpeedButtonColor13Click(); // "Localizar"
    void SpeedButtonColor14Click(); // "Confirme Cadastro Alteração"

    catalogue::ProductCatalogue& catalogue() { return m_cat; }
    catalogue::ProductFields typedFields() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFields(const catalogue::ProductFields& f);
    void selectGridRow();
    void pickGridRow();
    // Saves what was typed before another product is shown; false when it was refused.
    bool savePending();
    bool reportSave(const std::function<QString()>& save);

    catalogue::ProductCatalogue m_cat;
    catalogue::ProductFields m_shown;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_code = nullptr;       // Edit1
    QComboBox* m_group = nullptr;      // ComboBox1
    QLineEdit* m_name = nullptr;       // Edit2
    QLineEdit* m_unit = nullptr;       // Edit3
    QLineEdit* m_cost = nullptr;       // Edit4
    QLineEdit* m_price = nullptr;      // Edit5
    QLineEdit* m_commission = nullptr; // Edit6
    QGroupBox* m_typeBox = nullptr;    // RadioGroup1
    QRadioButton* m_sale = nullptr;
    QRadioButton* m_internal = nullptr;
    QLabel* m_stock = nullptr;         // LabelEstoque
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormProd(QWidget* parent);
