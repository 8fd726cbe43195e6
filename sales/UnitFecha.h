#pragma once
#include "core/report/RichCupom.h"
#include "core/ui/ThemedForm.h"

class QLineEdit;
class QRadioButton;
class QToolButton;
class TSpeedButtonColor1;

// Cash closing report window: asks for a cash register number and prints its closing as
// the 40-column text report (through the receipts' text output) or previews the 80-column
// form TFormfecQui80. The sums are read by sales/CashClosingReport.h; nothing is written.
// Widgets: "Edit1" the number (digits only; Enter prints), "SpeedButton1" the cash register
// picker, "RadioButtonResumido" / "RadioButtonCompleto" the report type, "RadioButtonVisualizar"
// / "RadioButtonImprimir" the output of the 40-column report, "SpeedButtonColor14" "Imprimir".
class TFormFecha : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormFecha(QWidget* parent = nullptr);

    void SpeedButton1Click();        // picks the number with TFormVerCaixa
    void SpeedButtonColor14Click();  // "Imprimir"

    QLineEdit* numberField() const { return m_number; }
    // The buffer of the last 40-column report.
    const RichCupom& richCupom() const { return m_richCupom; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printText(int cashNumber);
    void previewForm(int cashNumber);
    void showMessage(const QString& text);

    QLineEdit* m_number = nullptr;
    QToolButton* m_pick = nullptr;
    QRadioButton* m_summary = nullptr;
    QRadioButton* m_complete = nullptr;
    QRadioButton* m_view = nullptr;
    QRadioButton* m_print = nullptr;
    TSpeedButtonColor1* m_printButton = nullptr;
    RichCupom m_richCupom;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormFecha(QWidget* parent);
