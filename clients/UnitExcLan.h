#pragma once
#include "clients/ClientAccount.h"
#include "core/ui/ThemedForm.h"

#include <vector>

class QLineEdit;
class QPushButton;

// ".: Excluir lançamento :.": deletes one entry of the client shown in the receivables
// window by its "Cod Lanc" number; only a number among the shown lines deletes anything.
class TFormExcLan : public TThemedForm {
    Q_OBJECT
public:
    TFormExcLan(int clientCode, std::vector<account::Line> shown, QWidget* parent = nullptr);

    void BitBtn1Click();  // "Confirmar"
    bool deleted() const { return m_deleted; }

private:
    int m_client;
    std::vector<account::Line> m_shown;
    bool m_deleted = false;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
