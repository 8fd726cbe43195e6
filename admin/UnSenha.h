#pragma once
#include "core/ui/SalonDialog.h"
#include <QString>

class QLabel;
class QLineEdit;
class TSpeedButtonColor1;

// What the login window leaves to its caller.
struct LoginResult {
    QString LoggedUserName;   // NOME of the user who signed in; empty: nobody did
    QString LoggedUserMaster; // MASTER of that user
    int rights = 0;           // CHAVE of that user
    bool attemptsExhausted = false; // the fourth failure: the caller ends the program
    bool quit = false;              // "Sair": the caller ends the program
};

// The login window ".: Velkia :.": the login picture chosen by EMPRESA.SCL3, the user name
// and password, "Sair" and "Confirme". A confirmation loads the company identity and, when
// the user matches, records their rights in the session (RightsMask, CurrentUserRights) and
// closes; the fourth failed confirmation in a row closes it with attemptsExhausted set.
class TFormProtecao : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormProtecao(QWidget* parent = nullptr);

    const LoginResult& result() const { return m_result; }
    // The picture shown, a resource path (for tests).
    const QString& pictureResource() const { return m_picture; }

    // Opens the first-access help window; no control of this window carries it.
    void ShowFirstAccessHelp();

    QLabel* Image1 = nullptr;
    QLineEdit* EditNome = nullptr;
    QLineEdit* EditSenha = nullptr;
    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Sair"
    TSpeedButtonColor1* SpeedButtonColor2 = nullptr; // "Confirme"

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void confirm();
    void showPicture();

    LoginResult m_result;
    QString m_picture;
};

// Shows the login window modally and answers its result.
LoginResult RunLoginWindow(QWidget* parent = nullptr);
