#pragma once
#include "clients/ClientAccount.h"
#include "core/ui/ThemedForm.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TSpeedButtonColor1;

// "Contas a Receber": one client's current account (debit and credit lines with the balance
// owed) and, with the cash register open, a debit or a payment typed for the client with the
// release of one sale's pending commissions. Logic in clients/Receivables.h.
class TFormCadDup : public TThemedForm {
    Q_OBJECT
public:
    // The client search; tests put a stand-in in its place. It answers the chosen code.
    using ClientSearch = std::function<QString(QWidget*)>;
    explicit TFormCadDup(QWidget* parent = nullptr, ClientSearch search = {});

    void Edit2Exit();                // leaving the client code
    void SpeedButton3Click();        // rebuild the statement
    void SpeedButtonColor15Click();  // "Localizar"
    void SpeedButtonColor14Click();  // "Confirme "
    void SpeedButtonColor12Click();  // "Excluir"

    const std::vector<account::Line>& lines() const { return m_lines; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cashOpen() const;
    void showStatement(account::Occasion occasion);
    void clearStatement();

    ClientSearch m_search;
    bool m_cashOpen = false; // not known to be closed: open, or not read when the window opened
    int m_client = 0;  // the client whose statement is shown, 0 for none
    QString m_clientName;
    std::vector<account::Line> m_lines;
    QObject* m_entered = nullptr;

    QLineEdit* Edit2 = nullptr;      // client code
    QLabel* Label3 = nullptr;        // client name
    QToolButton* SpeedButton3 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;  // date
    QLineEdit* Edit1 = nullptr;      // sale number of the release
    QLineEdit* Edit3 = nullptr;      // history
    QComboBox* ComboBox2 = nullptr;  // D/C
    QLineEdit* Edit5 = nullptr;      // LV
    QLineEdit* Edit4 = nullptr;      // amount
    QLabel* Label13 = nullptr;       // cash register state
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* m_model = nullptr;
    TSpeedButtonColor1* SpeedButtonColor15 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor12 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormCadDup(QWidget* parent);
