/*
 * Decides restricted operations in two rounds. DecideAccess without a re-authentication looks only
 * at the logged user. CheckAccess calls the sign-in callback only when that first round answers
 * AskAgain, then decides again from whoever signed in.
 */
#include "core/data/AccessRules.h"

#include "core/text/Rights.h"

namespace {
bool isManager(const QString& master) { return master == QLatin1String("S"); }
// A right is held when CheckRightBit answers "S" for that bit of the mask; any other answer counts
// as not held.
bool holds(int mask, int bit) { return CheckRightBit(mask, bit) == QLatin1String("S"); }
AccessStep passIf(bool ok) { return ok ? AccessStep::Pass : AccessStep::Refuse; }
}

AccessStep DecideAccess(const AccessRule& rule, const AccessUser& logged, const std::optional<Reauthentication>& reauth)
{
    // First the logged user alone.
    if (!reauth) {
        switch (rule.kind) {
        case AccessKind::Open:
            return AccessStep::Pass;
        case AccessKind::ManagerOnly:
            return passIf(isManager(logged.master));
        case AccessKind::ManagerOrReauthManager:
        case AccessKind::ManagerOrBit:
            return isManager(logged.master) ? AccessStep::Pass : AccessStep::AskAgain;
        case AccessKind::OwnBitOrReauthBit:
            return holds(logged.rights, rule.bit) ? AccessStep::Pass : AccessStep::AskAgain;
        case AccessKind::AlwaysReauthManager:
        case AccessKind::AlwaysReauthBit:
        case AccessKind::AlwaysReauthManagerOrCounter:
            return AccessStep::AskAgain;
        }
        // Reached only for a kind value outside the listed ones, which is refused.
        return AccessStep::Refuse;
    }

    // Then whoever signed in again; nobody signing in refuses.
    if (!reauth->authenticated)
        return AccessStep::Refuse;
    const QString& master = reauth->master;
    switch (rule.kind) {
    case AccessKind::Open:
        return AccessStep::Pass;
    case AccessKind::ManagerOnly:
        // ManagerOnly never asks again in the first round, so even here it judges the logged user,
        // not whoever signed in.
        return passIf(isManager(logged.master));
    case AccessKind::ManagerOrReauthManager:
    case AccessKind::AlwaysReauthManager:
        return passIf(isManager(master));
    case AccessKind::ManagerOrBit:
        return passIf(isManager(master) || holds(reauth->rights, rule.bit));
    case AccessKind::OwnBitOrReauthBit:
    case AccessKind::AlwaysReauthBit:
        return passIf(holds(reauth->rights, rule.bit));
    case AccessKind::AlwaysReauthManagerOrCounter:
        // A counter user passes only in this kind; everywhere else "C" is not a manager.
        return passIf(isManager(master) || master == QLatin1String("C"));
    }
    return AccessStep::Refuse;
}

bool CheckAccess(const AccessRule& rule, const AccessUser& logged, const std::function<Reauthentication()>& askAgain)
{
    const AccessStep first = DecideAccess(rule, logged);
    if (first != AccessStep::AskAgain)
        return first == AccessStep::Pass;
    // The sign-in window opens at most once, and its answer is final.
    return DecideAccess(rule, logged, askAgain()) == AccessStep::Pass;
}
