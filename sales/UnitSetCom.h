#pragma once
#include "core/ui/ThemedForm.h"
#include "sales/TicketSettings.h"

class QComboBox;
class QLineEdit;
class TSpeedButtonColor1;

// "Setup da Comanda": edits "setup.INI", the receipt's printer, font size, paper feed,
// whether to print, and the two message lines at its foot. The lines the window does not
// show are kept as they were read and written back in place.
class TFormSetCom : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormSetCom(QWidget* parent = nullptr);

    // "Confirme ": applies the saving rules, writes the file and closes; a file that cannot
    // be written is reported and the window stays open.
    void SpeedButtonColor14Click();
    // "Imprimir Cupom / Pagamento Serviço" left: anything but S or N becomes S.
    void EditImprimirExit();

    const TicketSettings& settings() const { return m_settings; }

    QComboBox* ComboBoxImpressora = nullptr;  // "Tipo de Impressora -"
    QComboBox* ComboBoxFonte = nullptr;       // "Tamanho da fonte"
    QLineEdit* EditGaveta = nullptr;          // "Utiliza Gaveta Confirme (S/N)"
    QLineEdit* EditAvanco = nullptr;          // "Avanço do Papel ..."
    QLineEdit* EditImprimir = nullptr;        // "Imprimir Cupom / Pagamento Serviço"
    QLineEdit* EditMensagem1 = nullptr;
    QLineEdit* EditMensagem2 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr; // "Confirme "

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldsToSettings();

    TicketSettings m_settings;
};

// Creates the window, shows it modally and frees it.
void OpenFormSetCom(QWidget* parent);
