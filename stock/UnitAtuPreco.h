#pragma once
#include "core/ui/SalonDialog.h"

class ProductGroupBox;
class QLineEdit;
class QPushButton;

// Price update by percentage (logic in stock/PriceUpdate.h): sale prices or costs of every
// product or of one group. A plain window, without the salon's colour scheme.
class TFormAtuPreco : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormAtuPreco(QWidget* parent = nullptr);

    void Button1Click(); // "Confirma" of the sale prices
    void Button2Click(); // "Confirma" of the costs

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pricePercent = nullptr; // Edit1
    QLineEdit* m_costPercent = nullptr;  // Edit2
    QPushButton* m_priceGo = nullptr;    // Button1
    QPushButton* m_costGo = nullptr;     // Button2
    ProductGroupBox* m_group = nullptr;  // ComboBox1
};

void OpenFormAtuPreco(QWidget* parent);
