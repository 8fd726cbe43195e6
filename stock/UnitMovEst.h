#pragma once
#include "core/ui/ThemedForm.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;

// "Movimenta Estoque": books one manual entry or exit of one product (logic in
// stock/StockMovement.h).
class TFormMovEst : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormMovEst(QWidget* parent = nullptr);

    void SpeedButtonColor14Click(); // "Confirme "

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void productEntered();
    void productLeft();
    void movementLeft();
    void supplierLeft();
    void showEntryFields(bool on);
    void searchProduct();
    void searchSupplier();

    QLineEdit* m_product = nullptr;   // Edit1
    QLabel* m_name = nullptr;         // LabelNome
    QLineEdit* m_date = nullptr;      // MaskEdit1
    QLineEdit* m_history = nullptr;   // Edit2
    QLineEdit* m_movement = nullptr;  // Edit3
    QLabel* m_movementLabel = nullptr;
    QLineEdit* m_quantity = nullptr;  // Edit4
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_price = nullptr;     // Edit5
    QLabel* m_supplierLabel = nullptr;
    QLineEdit* m_supplier = nullptr;  // Edit6
    QToolButton* m_supplierSearch = nullptr;
    QLabel* m_supplierName = nullptr;
    QLabel* m_stock = nullptr;        // LabelEstoque
    QLabel* m_booked = nullptr;       // LabelGravado: the last movement booked
    TSpeedButtonColor1* m_confirm = nullptr;
    bool m_inHandler = false;
};
