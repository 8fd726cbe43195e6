#pragma once
#include "core/data/AccessRules.h"
#include "core/ui/ThemedForm.h"

#include <functional>

class QLabel;
class QLineEdit;
class TSpeedButtonColor1;

// "Operação Restrita": asks, on the spot, for the name and password of someone who may do
// a restricted operation, and answers who signed in (their MASTER and CHAVE). Closed with
// its close button it answers that nobody did. Each confirmation also records the answer
// in the session (AccessGranted, RightsMask) and counts a failure in LoginAttemptCount.
class TFormAcessos : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormAcessos(QWidget* parent = nullptr);

    // Who signed in; not authenticated until a name and password matched.
    const Reauthentication& answer() const { return m_answer; }

    QLineEdit* EditNome = nullptr;
    QLineEdit* EditSenha = nullptr;
    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Confirme"

private:
    void confirm();

    Reauthentication m_answer;
};

// Opens the window modally and answers who signed in.
Reauthentication AskRestrictedAccess(QWidget* parent = nullptr);

// Applies an access rule for the logged user of the session: asks again through the window
// only when the rule needs it (after presetting AccessGranted "N" and RightsMask 0), and on
// a refusal shows "     Usuario não autorizado      ". True when the operation may go on.
bool RunAccessCheck(const AccessRule& rule, QWidget* parent = nullptr);

// ---- Test hook ----------------------------------------------------------------------------
// While set, AskRestrictedAccess shows no window and answers with the function instead.
using RestrictedAccessAnswerer = std::function<Reauthentication()>;
RestrictedAccessAnswerer SetRestrictedAccessAnswerer(RestrictedAccessAnswerer answerer);
