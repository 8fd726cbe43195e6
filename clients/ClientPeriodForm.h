#pragma once
#include "core/ui/ThemedForm.h"

class QDate;
class QLineEdit;
class QProgressBar;
class TSpeedButtonColor1;

// The clients' reports over a period of dates: a heading, "Periodo" MaskEdit1 "a" MaskEdit2,
// for a long read a note and a progress bar, and "Imprimir". Enter in the first date moves
// to the second, whose Enter prints; a date that does not read is said and nothing runs. A
// report shown closes the window; a failure is said and leaves it open.
class TClientPeriodForm : public TThemedForm {
    Q_OBJECT
public:
    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    struct Setup {
        QString objectName, caption, title;
        int width = 0, height = 0;
        QString heading;
        QString progressNote;  // empty: no progress bar (the read is quick)
        QString readFailure;   // said with the database's reason when the rows cannot be read
    };
    TClientPeriodForm(const Setup& setup, QWidget* parent);

    // Reads the period's rows and shows the report; throws DatabaseError or
    // report::ReportError.
    virtual void run(const QDate& first, const QDate& last) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* MaskEdit2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;  // only with a progress note
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;

private:
    QString m_readFailure;
};
