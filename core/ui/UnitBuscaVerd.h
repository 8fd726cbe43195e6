#pragma once
#include "core/data/LookupQueries.h"
#include "core/ui/LookupForm.h"

// Professional search: the first twenty professionals by name, then at most twenty-five
// whose names contain the typed text. Enter moves between the field and the grid. However
// it closes, the code under the cursor ("0" for an empty list) goes to
// Session().SelectedCode and is the window's result.
class TFormBuscaVend : public TLookupForm {
    Q_OBJECT
public:
    explicit TFormBuscaVend(QWidget* parent = nullptr);
    ~TFormBuscaVend() override;

    static QString Execute(QWidget* parent = nullptr);
    QString chosenCode() const { return m_code; }
    ProfessionalLookup& lookup() { return m_lookup; }

protected:
    void closing() override;

private:
    void Edit1Change(const QString& text);

    ProfessionalLookup m_lookup;
    QString m_code;
};
