#pragma once
#include "core/ui/ThemedForm.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TSpeedButtonColor1;

// ".: Movimento de Produto por clientes :.": what one client consumed within a range of
// cash register numbers, previewed through TFormFicCliQui. Logic in clients/ClientMovement.h.
class TFormFicCli : public TThemedForm {
    Q_OBJECT
public:
    // The searches and the cash register picker it opens; tests put stand-ins in their place.
    struct Lookups {
        std::function<QString(QWidget*)> client;   // a client's code
        std::function<QString(QWidget*)> cash;     // a cash register number, "" for none
        std::function<QString(QWidget*)> product;  // a product code
    };
    explicit TFormFicCli(QWidget* parent = nullptr, Lookups lookups = {});

    bool Edit1Exit();                // leaving the client code: false when no client carries it
    void SpeedButton1Click();        // client search
    void SpeedButton3Click();        // first cash number's picker
    void SpeedButton4Click();        // second cash number's picker
    void SpeedButton5Click();        // product search
    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickCash(QLineEdit* field);

    Lookups m_lookups;
    QLineEdit* Edit1 = nullptr;  // client code
    QLabel* Label3 = nullptr;    // client name
    QLineEdit* Edit2 = nullptr;  // first cash number
    QLineEdit* Edit3 = nullptr;  // last cash number
    QButtonGroup* m_kind = nullptr;  // RadioGroup1: 0 "Analítico", 1 "Sintético"
    QLineEdit* Edit4 = nullptr;  // product code
    QProgressBar* ProgressBar1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
    bool m_checking = false;
};

void OpenFormFicCli(QWidget* parent);
