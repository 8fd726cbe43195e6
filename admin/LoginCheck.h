#pragma once
#include "core/data/UserAuth.h"

struct SalonSession;

// The login window's "Confirme" without the window.
enum class LoginOutcome {
    LoggedIn,          // the user is recorded; the window closes
    Refused,           // wrong name or password; the window stays open
    AttemptsExhausted, // the fourth failure in a row: the program ends
};

struct LoginStep {
    LoginOutcome outcome = LoginOutcome::Refused;
    UserRecord user; // when logged in
};

// Failed confirmations the login window allows; one more ends the program.
inline constexpr int kAllowedLoginFailures = 3;

// Copies the company identity from EMPRESA into the session (every confirmation does it,
// whether or not the user matches). Throws DatabaseError.
void LoadCompanyIdentity(SalonSession& session);

// Starts a login: no failed attempt yet.
void BeginLogin(SalonSession& session);

// One confirmation: loads the company identity, signs the user in and records their CHAVE
// as RightsMask and CurrentUserRights; a failure counts in LoginAttemptCount. Throws
// DatabaseError when a table cannot be read.
LoginStep ConfirmLogin(const QString& typedName, const QString& typedPassword, SalonSession& session);
