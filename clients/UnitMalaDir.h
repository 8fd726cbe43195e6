#pragma once
#include "core/ui/SalonDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class BandHeightField;

// ".: Mala Direta - Etiquetas Endereços :.": address labels, three to a row, for every
// client, the clients born in a month or one client, previewed through TFormHisEtiQui2.
// The filter field shows itself as soon as the chosen option needs it.
class TFormMalaDir : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormMalaDir(QWidget* parent = nullptr);
    void BitBtn1Click();  // "Restaurar Padrão"
    void BitBtn3Click();  // "Confirmar"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optionChanged();

    QLineEdit* Edit1 = nullptr;      // band height
    BandHeightField* m_height = nullptr;
    QComboBox* ComboBox1 = nullptr;  // filter option
    QLabel* Label5 = nullptr;        // the filter field's caption
    QLineEdit* Edit2 = nullptr;      // filter value
    QPushButton* BitBtn3 = nullptr;  // "Confirmar"
};

void OpenFormMalaDir(QWidget* parent);
