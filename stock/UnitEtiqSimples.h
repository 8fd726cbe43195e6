#pragma once
#include "core/ui/SalonDialog.h"


class QLineEdit;
class QPushButton;
class QRadioButton;

// ".: Etiquetas Simples": small labels, five to a row, for every product whose code lies in
// a range, previewed on TFormEtiqSimpQui.
class TFormEtiqsimples : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormEtiqsimples(QWidget* parent = nullptr);

    bool a4Paper() const;
    void Edit1Exit();
    void Edit2Exit();
    void BitBtn2Click();  // "Confirmar"
    void BitBtn1Click();  // "Retornar"
    void BitBtn3Click();  // "Ajustar Etiqueta na folha"

private:
    QLineEdit* m_first = nullptr;      // Edit1
    QLineEdit* m_last = nullptr;       // Edit2
    QRadioButton* m_letter = nullptr;  // RadioGroup2
    QRadioButton* m_a4 = nullptr;
};
