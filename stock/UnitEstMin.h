#pragma once
#include "core/ui/SalonDialog.h"

class ProductGroupBox;
class QLineEdit;
class QPushButton;

// "Listagem de Estoque Minimo": the products at or below their minimum stock, of every
// group or of the chosen one, shown in the preview (layout TFormMinQui). The platform's
// plain look.
class TFormEstMin : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormEstMin(QWidget* parent = nullptr);
    void Button1Click(); // "&Imprimir"

private:
    ProductGroupBox* m_group = nullptr; // ComboBox1, "Centro de Custo"
    QLineEdit* m_date = nullptr;        // MaskEdit1, "Data"
    QPushButton* m_print = nullptr;
};
