#pragma once
#include "core/ui/ThemedForm.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QToolButton;
class TSpeedButtonColor1;
namespace report {
class OutputChoiceGroup;
}

// ".: Relatório por cliente :.": one client's current account, printed on a normal page
// (TFormRelREmiQui) or a narrow one (TFormRelREmiQui40). Logic in clients/ClientStatement.h.
class TFormRelEmi : public TThemedForm {
    Q_OBJECT
public:
    // The client search; tests put a stand-in in its place.
    using ClientSearch = std::function<QString(QWidget*)>;
    explicit TFormRelEmi(QWidget* parent = nullptr, ClientSearch search = {});

    void Edit1Exit();                // leaving the client code
    void SpeedButton2Click();        // the client search
    void SpeedButtonColor14Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientSearch m_search;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    report::OutputChoiceGroup* RadioGroup1 = nullptr;
    QButtonGroup* m_kind = nullptr;  // RadioGroup2: 0 "40 colunas", 1 "80 colunas"
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;
};

void OpenFormRelEmi(QWidget* parent);
