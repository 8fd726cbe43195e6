#pragma once
#include "core/data/QueryRows.h"
#include "core/ui/ThemedForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QueryRowsModel;
class TSpeedButtonColor1;

// "Cancelar Vendas": lists a closed sale's stock exits and, after the operator confirms,
// deletes every row the checkout wrote under its control number (logic in
// sales/SaleCancellation.h). The sales list panel picks a number from the invoices.
class TFormCancel : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormCancel(QWidget* parent = nullptr);

    void SpeedButton1Click();         // the listing
    void SpeedButtonColor11Click();   // "Ver Arquivo"
    void SpeedButtonColor13Click();   // the panel's "Confirme"
    void SpeedButtonColor14Click();   // "Confirme ": cancels the sale

    QWidget* salesPanel() const { return m_panel; }
    QueryRows& sales() { return m_sales; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessage(const QString& text);

    QLineEdit* m_number = nullptr;   // Edit1
    QLabel* m_date = nullptr;        // Label5
    QPlainTextEdit* m_memo = nullptr;  // Memo1
    QWidget* m_panel = nullptr;      // Panel1
    QTableView* m_grid = nullptr;    // DBGrid1
    QueryRows m_sales;
    QueryRowsModel* m_model = nullptr;
};
