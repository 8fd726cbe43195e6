#pragma once
#include "core/data/LookupQueries.h"
#include "core/ui/LookupForm.h"

class QButtonGroup;
class QGroupBox;

// Product and composition search. However it closes, the row under the grid's cursor is
// handed back: Session().SelectedCode the bare code, Session().SelectedProductCode the code
// as an item code ("*" in front for a composition); both are the window's result.
//
//   const auto choice = TFormLcPro::Execute(this); // choice.productCode, choice.code
class TFormLcPro : public TLookupForm {
    Q_OBJECT
public:
    explicit TFormLcPro(QWidget* parent = nullptr);
    ~TFormLcPro() override;

    static ProductLookup::Choice Execute(QWidget* parent = nullptr);
    ProductLookup::Choice choice() const { return m_choice; }
    ProductLookup& lookup() { return m_lookup; }

protected:
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioGroup1Click(int index);
    void Edit1Change(const QString& text);

    ProductLookup m_lookup;
    ProductLookup::Choice m_choice;
    QGroupBox* m_radioGroup = nullptr;
    QButtonGroup* m_options = nullptr;
};
