#pragma once
#include "core/ui/SalonDialog.h"

class QLabel;
class QPushButton;

// "Ajuda ao Primeiro acesso.": the user name and password of a new installation (settings
// whose defaults are "MORLEST" and "5807") and where to change the password afterwards.
class TFormAjuAcesso : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormAjuAcesso(QWidget* parent = nullptr);

    QLabel* LabelNome = nullptr;
    QLabel* LabelSenha = nullptr;
    QPushButton* Button1 = nullptr; // "Fechar"
};
