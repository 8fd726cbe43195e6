#pragma once
#include "core/ui/SalonDialog.h"

class QLineEdit;
class QPlainTextEdit;

// "::  Gerar E-mails (endereços) ::": the e-mail addresses of the clients due to return
// in a period, on one line to copy into a mail program.
class TFormHistemail : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormHistemail(QWidget* parent = nullptr);
    void BitBtn1Click();  // "&Confirme"

private:
    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* MaskEdit2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};

void OpenFormHistemail(QWidget* parent);
