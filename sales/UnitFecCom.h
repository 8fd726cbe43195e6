#pragma once
#include "core/ui/AppKeyHandler.h"
#include "sales/CheckoutScreen.h"
#include "sales/ComandaClose.h"

#include "core/ui/SalonDialog.h"
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Fechar Servico": pays and closes one comanda. The window only binds its fields to the
// checkout's logic (sales/CheckoutScreen.h) and to the close (sales/ComandaClose.h); the
// receipt is printed once the sale is written.
class TFormFecCom : public TSalonDialog {
    Q_OBJECT
public:
    // The comanda is named by its number (CABMESA.MESA); the window reads it at once.
    explicit TFormFecCom(int comanda, QWidget* parent = nullptr);
    ~TFormFecCom() override;

    // Filled by the opener before showing: the comanda's client (read by nothing but kept
    // as the counter sale hands it) and the caption beside "Comanda".
    void setClientField(const QString& code);
    void setComandaCaption(const QString& caption);

    // True once the sale was written (the window then closes).
    bool saleClosed() const { return m_closed; }
    const checkout::CloseResult& lastClose() const { return m_lastClose; }

    // Handlers, also called by tests.
    void Edit12Exit();        // client code left
    void SpeedButton1Click(); // client search
    void MaskEdit2Exit();     // due date left
    void Edit6Exit();         // fee left
    void Edit9Exit();         // discount left
    void AmountExit();        // amount 1, 2 or 3 left
    void BitBtn1Click();      // "Fechar/Imprimir" / "&Atualizar Arquivo"
    void BitBtn2Click();      // "&Retornar sem" / "fechar Comanda"
    void BitBtn3Click();      // "&5-Imp Promissória"

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit9 = nullptr, *Edit12 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
    QLabel *Label5 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label15 = nullptr, *Label24 = nullptr,
           *Label34 = nullptr, *Label36 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *SpeedButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void build();
    void load();
    void showTotals();
    void showRest(const checkout::Rest& rest);
    void showClient(const checkout::ClientFound& c, int nameWidth);
    void message(const QString& text);
    int saleClientCode();
    QComboBox* combo(int i) const;
    QLineEdit* amount(int i) const;

    int m_number = 0;
    checkout::ComandaView m_comanda;
    std::vector<checkout::PaymentMethod> m_methods;
    Money m_total;
    Money m_refusedPaid; // what the last refused close attempt had put on the methods
    checkout::CloseResult m_lastClose;
    bool m_closed = false;
    bool m_finishing = false;
    bool m_inHandler = false;
    std::unique_ptr<ScopedAppKeyHandler> m_keys;
};

// Opens the checkout for the comanda whose number is in Session().SelectedCode, as the
// counter sale hands it over; true when the comanda was closed.
bool OpenFormFecCom(QWidget* parent);
