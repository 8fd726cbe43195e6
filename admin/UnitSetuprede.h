#pragma once
#include "core/ui/ThemedForm.h"

class QLineEdit;
class QTextEdit;
class TSpeedButtonColor1;

// "Setup da Rede": the database server's address, written to "SetupRede.Ini". Once it is
// written the program must end, so the next start connects with the new address: the
// opener ends it when restartRequired() says so.
class TFormSetupRede : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget* parent = nullptr);

    // True once a new address has been written (the window is then closed).
    bool restartRequired() const { return m_restart; }

    QLineEdit* Edit1 = nullptr;
    QTextEdit* Memo1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Confirme "

private:
    void confirme();

    bool m_restart = false;
};
