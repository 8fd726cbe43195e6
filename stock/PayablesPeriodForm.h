#pragma once
#include "core/ui/ThemedForm.h"
#include "stock/PayablesReports.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QProgressBar;
class TSpeedButtonColor1;
namespace report {
class Layout;
class OutputChoiceGroup;
class RowSource;
}

// The dialogs of the payables period reports: a period, a supplier code (or a settlement
// type), the output choice and for the due-date reports the status; "Confirme " stages the
// titles and prints or previews them. Each report is a small subclass naming its texts and
// its layout (stock/UnitRelBaixaX.h and the others).
class TPayablesPeriodForm : public TThemedForm {
    Q_OBJECT
public:
    struct Setup {
        payreports::Kind kind = payreports::Kind::Settled;
        QString objectName, caption, heading;
        QString supplierLabel;         // empty: no supplier field (the type list instead)
        bool supplierUnformatted = false;  // the search writes the code as it is, and focuses the field
        bool statusChoice = false;     // "So em aberto" / "Baixados" / "Todos"
        bool staysOpen = false;        // runs again without closing
        std::function<std::unique_ptr<report::Layout>(std::shared_ptr<const report::RowSource>,
                                                      const QString& period, const QString& company)>
            makeLayout;
    };

    TPayablesPeriodForm(const Setup& setup, QWidget* parent = nullptr);
    ~TPayablesPeriodForm() override;

    void SpeedButtonColor14Click();  // "Confirme "
    void SpeedButton1Click();        // supplier search

    payreports::Request request() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Setup m_setup;
    QLineEdit* m_supplier = nullptr;  // Edit1
    QLineEdit* m_first = nullptr;     // MaskEdit1
    QLineEdit* m_last = nullptr;      // MaskEdit2
    QComboBox* m_types = nullptr;     // ComboBox1
    report::OutputChoiceGroup* m_output = nullptr;  // RadioGroup1
    QButtonGroup* m_status = nullptr; // RadioGroup2
    QProgressBar* m_progress = nullptr;
    TSpeedButtonColor1* m_confirm = nullptr;
};
