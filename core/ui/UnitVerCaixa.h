#pragma once
#include "core/data/LookupQueries.h"
#include "core/ui/LookupForm.h"

class QLabel;

// Cash register picker. It clears Session().SelectedCode when it opens; a double click or
// any character key typed in the grid (Enter, Esc, a letter, a digit) picks the row under
// the cursor: Session().SelectedCode := its number, which is also the window's result. The
// close button closes without picking (result ""). However it closes, the hidden label
// "Label9" holds the number under the cursor (labelNumber()), which the charts read.
class TFormVerCaixa : public TLookupForm {
    Q_OBJECT
public:
    explicit TFormVerCaixa(QWidget* parent = nullptr);
    ~TFormVerCaixa() override;

    static QString Execute(QWidget* parent = nullptr);
    // The picked number, "" when none was picked.
    QString pickedCash() const { return m_picked; }
    // Label9's text: the number under the cursor (after closing, at the close).
    QString labelNumber() const;
    CashRegisterLookup& lookup() { return m_lookup; }

protected:
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();

    CashRegisterLookup m_lookup;
    QString m_picked;
    QLabel* m_label9 = nullptr;
};
