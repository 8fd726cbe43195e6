#pragma once
#include "core/ui/ThemedForm.h"

class QPlainTextEdit;

// ":: Gerar Endereços de E-mails ::": every client's e-mail address, one per line, to
// copy into a mail program.
class TFormEmails : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormEmails(QWidget* parent = nullptr);
    void SpeedButtonColor14Click();  // "Confirme "

private:
    QPlainTextEdit* Memo1 = nullptr;
};

void OpenFormEmails(QWidget* parent);
