#pragma once
#include "core/ui/SalonDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TSpeedButtonColor1;

// "Recebimentos": confirms which comanda the checkout is to receive. It moves the shared
// comandas dataset (Tabela->TabCabMesa) to the comanda typed and, on "Confirme ",
// restricts the shared lines dataset (Tabela->TabMesa) to it. It cannot be cancelled: the
// counter sale goes on with the comanda on which the dataset stands.
class TFormRecDin : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormRecDin(QWidget* parent = nullptr);

    void Edit1Exit();                 // the number field left
    void SpeedButtonColor1Click();    // "Confirme "

    QLineEdit* Edit1 = nullptr;       // the comanda's number
    QLabel* Label2 = nullptr;         // its client's name
    TSpeedButtonColor1* SpeedButtonColor1 = nullptr;
    QPushButton* SpeedButtonClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void showClient();
    bool m_finishing = false;
};

void OpenFormRecDin(QWidget* parent);
