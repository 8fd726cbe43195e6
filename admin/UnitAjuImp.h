#pragma once
#include "core/ui/SalonDialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

// "Ajuda na Configuração da Impressora": how to name the main and the kitchen printer,
// locally or shared on the network.
class TFormAjuImp : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormAjuImp(QWidget* parent = nullptr);

    // The header label's text before the session's caption is put in.
    static QString designCaption();

    QLabel* Label1 = nullptr;   // header text
    QLabel* Image1 = nullptr;   // header picture
    QTextEdit* Memo1 = nullptr;
    QPushButton* ButtonRetornar = nullptr;
};
