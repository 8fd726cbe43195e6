#pragma once
#include "core/ui/ThemedForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSpeedButtonColor1;

// "Imprimir Codigo de Barra": barcode labels for every product whose code lies in a range,
// previewed on TFormEtiqBar (logic in stock/ProductLabels.h).
class TFormEtiqueta : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormEtiqueta(QWidget* parent = nullptr);

    // Labels per row (1 to 4) and the paper chosen.
    int labelsPerRow() const;
    bool a4Paper() const;

    void Edit1Exit();
    void Edit2Exit();
    void BitBtn6Click();               // "Formatar Pagina"
    void BitBtn3Click();               // "Ajustar Etiqueta na folha"
    void SpeedButtonColor14Click();    // "Confirme "

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_first = nullptr;      // Edit1
    QLineEdit* m_last = nullptr;       // Edit2
    QLineEdit* m_company = nullptr;    // Edit3
    QCheckBox* m_noPrice = nullptr;    // CheckBox1
    QComboBox* m_option = nullptr;     // ComboBox1
    QRadioButton* m_perRow[4] = {};    // RadioGroup1
    QRadioButton* m_letter = nullptr;  // RadioGroup2
    QRadioButton* m_a4 = nullptr;
    TSpeedButtonColor1* m_confirm = nullptr;
};
