#pragma once
#include <QString>
#include <functional>
#include <optional>

// How an operation reserved to managers or to holders of a right decides. Rights bits of
// MORLEST.CHAVE: 1 cash register open and close, 2 cash closing print, 4 product registry,
// 8 receivables, 16 payables, 32 stock movement.
enum class AccessKind {
    Open,                     // no check
    ManagerOnly,              // the logged user's MASTER must be "S"
    ManagerOrReauthManager,   // a logged manager passes; otherwise someone must sign in as a manager
    ManagerOrBit,             // a logged manager passes; otherwise a manager or a holder of the bit signs in
    OwnBitOrReauthBit,        // the logged user's own bit passes; otherwise a holder of the bit (no manager pass)
    AlwaysReauthManager,      // a manager must sign in, whoever is logged
    AlwaysReauthBit,          // a holder of the bit must sign in, whoever is logged (no manager pass)
    AlwaysReauthManagerOrCounter, // a manager ("S") or a counter user ("C") must sign in
};

struct AccessRule {
    AccessKind kind = AccessKind::Open;
    int bit = 0; // for the kinds that test a bit
};

// The logged user's MASTER and CHAVE.
struct AccessUser {
    QString master;
    int rights = 0;
};

// What the restricted-operation window answered: who signed in there, or nobody (the window
// was closed without a matching name and password).
struct Reauthentication {
    bool authenticated = false;
    QString master;
    int rights = 0;
};

enum class AccessStep { Pass, Refuse, AskAgain };

// The one decision of every restricted operation. Without a re-authentication yet, it says
// whether the operation passes at once, is refused at once, or must ask again; with one, it
// passes or refuses.
AccessStep DecideAccess(const AccessRule& rule, const AccessUser& logged,
                        const std::optional<Reauthentication>& reauth = std::nullopt);

// Runs the decision, calling askAgain (the restricted-operation window) only when needed.
bool CheckAccess(const AccessRule& rule, const AccessUser& logged, const std::function<Reauthentication()>& askAgain);

// The refusal every caller shows.
inline const QString kAccessRefusedText = QStringLiteral("     Usuario não autorizado      ");
