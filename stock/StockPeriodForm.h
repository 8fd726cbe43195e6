#pragma once
#include "core/ui/ThemedForm.h"

class QGridLayout;
class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;

// The entry and exit listings' window: a heading, optionally a product code with its
// search button, the period and "Confirme ". Enter moves on through the fields and the
// end date's Enter presses "Confirme "; entering a date enables it again after a run.
class TStockPeriodForm : public TThemedForm {
    Q_OBJECT
public:
    TStockPeriodForm(const QString& objectName, const QString& caption, const QString& heading, bool withProduct,
                     QWidget* parent);

    void SpeedButtonColor14Click(); // "Confirme "

protected:
    // Runs the listing for the checked period; true when the window should close.
    virtual bool run(const QDate& first, const QDate& last) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* m_product = nullptr; // Edit1
    QLineEdit* m_first = nullptr;   // MaskEdit1
    QLineEdit* m_last = nullptr;    // MaskEdit2
    TSpeedButtonColor1* m_confirm = nullptr;
};
