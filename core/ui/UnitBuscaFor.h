#pragma once
#include "core/data/LookupQueries.h"
#include "core/ui/LookupForm.h"

// Supplier search: every supplier in name order; typing moves the cursor to the first name
// beginning with the text. However it closes, the code under the cursor goes to
// Session().SelectedCode and is the window's result.
class TFormBuscaFor : public TLookupForm {
    Q_OBJECT
public:
    explicit TFormBuscaFor(QWidget* parent = nullptr);
    ~TFormBuscaFor() override;

    static QString Execute(QWidget* parent = nullptr);
    QString chosenCode() const { return m_code; }
    SupplierLookup& lookup() { return m_lookup; }

protected:
    void closing() override;

private:
    void Edit1Change(const QString& text);

    SupplierLookup m_lookup;
    QString m_code;
};
