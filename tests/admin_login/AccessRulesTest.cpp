#include "core/data/AccessRules.h"

#include <gtest/gtest.h>

namespace {

const AccessUser manager{"S", 0};          // a manager holding no right bit
const AccessUser employee{"N", 0};
const AccessUser employeeWith4{"N", 4};
const AccessUser counterUser{"C", 63};

const Reauthentication nobody{false, {}, 0};
const Reauthentication reManager{true, "S", 0};
const Reauthentication reEmployee{true, "N", 0};
const Reauthentication reEmployeeAll{true, "N", 63};
const Reauthentication reCounter{true, "C", 0};

struct Case {
    const char* what;
    AccessRule rule;
    AccessUser logged;
    std::optional<Reauthentication> reauth; // nullopt: the first decision
    AccessStep expected;
};

const char* name(AccessStep s)
{
    return s == AccessStep::Pass ? "Pass" : s == AccessStep::Refuse ? "Refuse" : "AskAgain";
}

TEST(AccessRules, EveryKindWithAndWithoutTheBit)
{
    using K = AccessKind;
    using S = AccessStep;
    const Case cases[] = {
        {"open", {K::Open}, employee, {}, S::Pass},

        {"manager only: manager", {K::ManagerOnly}, manager, {}, S::Pass},
        {"manager only: employee holding everything", {K::ManagerOnly}, AccessUser{"N", 63}, {}, S::Refuse},
        {"manager only: counter user", {K::ManagerOnly}, counterUser, {}, S::Refuse},

        {"manager or re-auth manager: logged manager", {K::ManagerOrReauthManager}, manager, {}, S::Pass},
        {"manager or re-auth manager: employee asks", {K::ManagerOrReauthManager}, employee, {}, S::AskAgain},
        {"manager or re-auth manager: manager signs", {K::ManagerOrReauthManager}, employee, reManager, S::Pass},
        {"manager or re-auth manager: employee with all bits signs", {K::ManagerOrReauthManager}, employee,
         reEmployeeAll, S::Refuse},
        {"manager or re-auth manager: window closed", {K::ManagerOrReauthManager}, employee, nobody, S::Refuse},

        {"manager or bit 8: logged manager without the bit", {K::ManagerOrBit, 8}, manager, {}, S::Pass},
        {"manager or bit 8: employee with the bit still asks", {K::ManagerOrBit, 8}, AccessUser{"N", 8}, {},
         S::AskAgain},
        {"manager or bit 8: employee holding 8 signs", {K::ManagerOrBit, 8}, employee, Reauthentication{true, "N", 8},
         S::Pass},
        {"manager or bit 8: employee holding 1+2+4+16+32 signs", {K::ManagerOrBit, 8}, employee,
         Reauthentication{true, "N", 55}, S::Refuse},
        {"manager or bit 8: manager without bits signs", {K::ManagerOrBit, 8}, employee, reManager, S::Pass},
        {"manager or bit 8: window closed", {K::ManagerOrBit, 8}, employee, nobody, S::Refuse},
        {"manager or bit 1: bit 1 signs", {K::ManagerOrBit, 1}, employee, Reauthentication{true, "N", 1}, S::Pass},
        {"manager or bit 2: bit 1 signs", {K::ManagerOrBit, 2}, employee, Reauthentication{true, "N", 1}, S::Refuse},
        {"manager or bit 16: bit 16 signs", {K::ManagerOrBit, 16}, employee, Reauthentication{true, "G", 16},
         S::Pass},
        {"manager or bit 32: bit 32 signs", {K::ManagerOrBit, 32}, employee, Reauthentication{true, "N", 32},
         S::Pass},

        {"own bit 4: employee holding it", {K::OwnBitOrReauthBit, 4}, employeeWith4, {}, S::Pass},
        {"own bit 4: manager without it asks", {K::OwnBitOrReauthBit, 4}, manager, {}, S::AskAgain},
        {"own bit 4: manager without it signs again", {K::OwnBitOrReauthBit, 4}, manager, reManager, S::Refuse},
        {"own bit 4: employee holding 4 signs", {K::OwnBitOrReauthBit, 4}, manager, Reauthentication{true, "N", 4},
         S::Pass},
        {"own bit 4: employee holding the others signs", {K::OwnBitOrReauthBit, 4}, employee,
         Reauthentication{true, "N", 59}, S::Refuse},
        {"own bit 4: window closed", {K::OwnBitOrReauthBit, 4}, employee, nobody, S::Refuse},

        {"always re-auth: logged manager still asks", {K::AlwaysReauthManager}, manager, {}, S::AskAgain},
        {"always re-auth: manager signs", {K::AlwaysReauthManager}, employee, reManager, S::Pass},
        {"always re-auth: employee signs", {K::AlwaysReauthManager}, manager, reEmployeeAll, S::Refuse},
        {"always re-auth: window closed", {K::AlwaysReauthManager}, manager, nobody, S::Refuse},

        {"counter cash bit 1: logged manager asks", {K::AlwaysReauthBit, 1}, AccessUser{"S", 63}, {}, S::AskAgain},
        {"counter cash bit 1: manager without bit 1", {K::AlwaysReauthBit, 1}, manager, Reauthentication{true, "S", 2},
         S::Refuse},
        {"counter cash bit 1: employee holding 1", {K::AlwaysReauthBit, 1}, employee, Reauthentication{true, "N", 1},
         S::Pass},
        {"counter cash bit 2: employee holding 2", {K::AlwaysReauthBit, 2}, employee, Reauthentication{true, "N", 2},
         S::Pass},
        {"counter cash bit 2: window closed", {K::AlwaysReauthBit, 2}, employee, nobody, S::Refuse},

        {"receivable delete: counter user signs", {K::AlwaysReauthManagerOrCounter}, employee, reCounter, S::Pass},
        {"receivable delete: manager signs", {K::AlwaysReauthManagerOrCounter}, employee, reManager, S::Pass},
        {"receivable delete: employee signs", {K::AlwaysReauthManagerOrCounter}, counterUser, reEmployeeAll,
         S::Refuse},
        {"receivable delete: asks whoever is logged", {K::AlwaysReauthManagerOrCounter}, counterUser, {},
         S::AskAgain},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(name(DecideAccess(c.rule, c.logged, c.reauth)), name(c.expected)) << c.what;
}

TEST(AccessRules, CheckAccessAsksOnlyWhenTheRuleNeedsIt)
{
    int asked = 0;
    auto answer = [&](Reauthentication r) {
        return [&asked, r] {
            ++asked;
            return r;
        };
    };
    EXPECT_TRUE(CheckAccess({AccessKind::ManagerOrBit, 8}, manager, answer(nobody)));
    EXPECT_FALSE(CheckAccess({AccessKind::ManagerOnly}, employee, answer(reManager)));
    EXPECT_EQ(asked, 0);

    EXPECT_TRUE(CheckAccess({AccessKind::ManagerOrBit, 8}, employee, answer(Reauthentication{true, "N", 8})));
    EXPECT_FALSE(CheckAccess({AccessKind::OwnBitOrReauthBit, 4}, manager, answer(reManager)));
    EXPECT_EQ(asked, 2);
}

} // namespace
