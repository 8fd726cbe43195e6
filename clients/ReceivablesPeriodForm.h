#pragma once
#include "clients/ReceivablesReports.h"
#include "core/ui/ThemedForm.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
namespace report {
class OutputChoiceGroup;
}

// The dialogs of the receivables reports: an optional client code with its search, a
// period, the title-type list or the status choice, the output choice and "&Imprimir" /
// "&Retornar". Each report is a small subclass saying which fields it has and what
// "&Imprimir" prints (clients/UnitRelPeriodo.h and the others).
class TReceivablesPeriodForm : public TThemedForm {
    Q_OBJECT
public:
    using ClientSearch = std::function<QString(QWidget*)>;
    struct Setup {
        QString objectName, caption;
        QString clientLabel;          // empty: no client field
        bool closesOnBadClient = false;  // leaving the client field with a text that is no number closes
        bool typeChoice = false;      // "Tipo": "T - Todos", "1" … "6"
        bool statusChoice = false;    // "So em aberto" / "Baixados" / "Todos"
    };

    TReceivablesPeriodForm(const Setup& setup, ClientSearch search, QWidget* parent = nullptr);

    void BitBtn2Click();      // "&Imprimir"
    void SpeedButton1Click(); // client search

    recreports::Request request() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Prints the report of a request that passed the checks; false (with the message shown)
    // when it could not, and the window then stays open.
    virtual bool print(const recreports::Request& r) = 0;
    report::OutputChoiceGroup* outputChoice() const { return m_output; }
    QProgressBar* progress() const { return m_progress; }
    QLineEdit* clientField() const { return m_client; }

private:
    Setup m_setup;
    ClientSearch m_search;
    QLineEdit* m_client = nullptr;  // Edit1
    QLineEdit* m_first = nullptr;   // MaskEdit1
    QLineEdit* m_last = nullptr;    // MaskEdit2
    QComboBox* m_types = nullptr;   // ComboBox1
    report::OutputChoiceGroup* m_output = nullptr;  // RadioGroup1
    QButtonGroup* m_status = nullptr;               // RadioGroup2
    QProgressBar* m_progress = nullptr;
    QPushButton* m_print = nullptr;  // BitBtn2
    QObject* m_entered = nullptr;
};

// The short reason of a failure, for a message.
QString FailureReason(const std::exception& e);
