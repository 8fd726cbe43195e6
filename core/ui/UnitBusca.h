#pragma once
#include "core/data/LookupQueries.h"
#include "core/ui/LookupForm.h"

// Client search: finds a client by any part of the name. However it closes, the code of the
// client under the grid's cursor ("" for an empty list) goes to Session().SelectedCode and
// is the window's result.
//
//   const QString code = TFormBusca::Execute(this);
class TFormBusca : public TLookupForm {
    Q_OBJECT
public:
    explicit TFormBusca(QWidget* parent = nullptr);
    ~TFormBusca() override;

    static QString Execute(QWidget* parent = nullptr);
    // The code handed back (set when the window closes).
    QString chosenCode() const { return m_code; }
    ClientLookup& lookup() { return m_lookup; }

protected:
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edit1Change(const QString& text);

    ClientLookup m_lookup;
    QString m_code;
};
