#pragma once
#include "clients/ClientReturns.h"
#include "core/ui/SalonDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// ".: Programar retorno do Cliente :.": after a counter-sale line that asked for it, the
// day the client should come back, with an observation. Logic in clients/ClientReturns.h.
class TFormInsHisto : public TSalonDialog {
    Q_OBJECT
public:
    // shown: the service date, service, professional and client code the window shows.
    TFormInsHisto(const returns::Request& shown, const QString& clientName, QWidget* parent = nullptr);

    void BitBtn1Click();  // "&Confirmar"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    returns::Request m_shown;
    QLineEdit* MaskEdit1 = nullptr;  // "Retornar em"
    QLineEdit* Edit1 = nullptr;      // "Observação"
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// Opens the window for one counter-sale line, modally, and frees it.
void OpenFormInsHisto(QWidget* parent, const returns::Request& shown, const QString& clientName);
