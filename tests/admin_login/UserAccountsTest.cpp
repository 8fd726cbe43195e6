/*
 * Checks the mapping between the user window's six tick boxes and the CHAVE bit mask, and between
 * the access-type choice and MASTER. It then checks how SaveUser, DeleteUser and ListUsers store
 * users. SaveUser takes an optional id (none means a new row), a name, a typed password, an access
 * type and the ticks, and returns ok, the id and a message. Each test starts from an empty
 * MORLEST, so ids and counts come only from what the test saves.
 */
#include "admin/UserAccounts.h"
#include "core/data/PasswordHash.h"
#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(UserAccounts, MasterAndChaveEncodeAndDecode)
{
    // Tick boxes in the window's order: caixa, imprimir caixa, produtos, receber, pagar, estoque.
    EXPECT_EQ(EncodeRights({false, false, false, false, false, false}), 0);
    // Each tick sets the bit of its position, counting from 0. The second box gives 2, and boxes
    // one and three give 1 + 4 = 5.
    EXPECT_EQ(EncodeRights({false, true, false, false, false, false}), 2);
    EXPECT_EQ(EncodeRights({true, false, true, false, false, false}), 5);
    EXPECT_EQ(EncodeRights({true, true, true, true, true, true}), 63);
    // The last three boxes give 8 + 16 + 32 = 56.
    EXPECT_EQ(EncodeRights({false, false, false, true, true, true}), 56);
    // Encoding every decoded mask from 0 to 63 gives back the same mask, so the six boxes cover
    // all six bits.
    for (int mask = 0; mask < 64; ++mask)
        EXPECT_EQ(EncodeRights(DecodeRights(mask)), mask) << mask;
    EXPECT_EQ(DecodeRights(5), (RightTicks{true, false, true, false, false, false}));
    // 72 is 64 + 8. Bit 3 becomes the fourth tick, and bit 6 has no box and is dropped.
    EXPECT_EQ(DecodeRights(64 + 8), (RightTicks{false, false, false, true, false, false})); // unknown bits ignored

    EXPECT_EQ(EncodeAccessType(0), "S");
    EXPECT_EQ(EncodeAccessType(1), "N");
    EXPECT_EQ(DecodeAccessType("S"), 0);
    // Only an exact upper-case "S" decodes to manager (0). Any other value, "G", empty or
    // lower-case "s" included, decodes to employee (1).
    for (const char* other : {"N", "G", "C", "", "s"})
        EXPECT_EQ(DecodeAccessType(other), 1) << other;
}

class Users : public ::testing::Test {
protected:
    void SetUp() override { testdb::ClearTables({"MORLEST"}); }
    static QString stored(int id) { return ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = ?", {id}).toString(); }
    static QString masterOf(int id) { return ScalarSql("SELECT MASTER FROM MORLEST WHERE ID = ?", {id}).toString(); }
};

TEST_F(Users, SavesANewUserHashedAndEditsItKeepingThePassword)
{
    // No id means a new row. Access type 1 is stored as MASTER "N", and the second tick alone as
    // CHAVE 2.
    const UserChange added = SaveUser({std::nullopt, "MARIA", "abc", 1, {false, true, false, false, false, false}});
    ASSERT_TRUE(added.ok) << added.message.toStdString();
    const QVector<UserRecord> users = ListUsers();
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].id, added.id);
    EXPECT_EQ(users[0].name, "MARIA");
    EXPECT_EQ(users[0].master, "N");
    EXPECT_EQ(users[0].rights, 2);
    EXPECT_TRUE(stored(added.id).startsWith("$argon2id$"));
    // Signs in with a lower-case name and an upper-case password, against a user saved as
    // "MARIA"/"abc".
    EXPECT_TRUE(AuthenticateUser("maria", "ABC"));

    // An empty password field keeps the stored one; a typed one replaces it.
    const QString hash = stored(added.id);
    // Access type 0 turns MARIA into a manager; the empty password field leaves the stored hash
    // byte for byte.
    ASSERT_TRUE(SaveUser({added.id, "MARIA", "", 0, {true, true, true, true, true, true}}).ok);
    EXPECT_EQ(stored(added.id), hash);
    EXPECT_EQ(masterOf(added.id), "S");
    // Empty ticks ({}) save CHAVE 0, and the new password replaces the old one.
    ASSERT_TRUE(SaveUser({added.id, "MARIA", "NOVA", 0, {}}).ok);
    EXPECT_FALSE(AuthenticateUser("MARIA", "ABC"));
    EXPECT_TRUE(AuthenticateUser("MARIA", "NOVA"));

    // A user stored with MASTER "G" is saved back as an employee.
    ExecSql("UPDATE MORLEST SET MASTER = 'G' WHERE ID = ?", {added.id});
    // A "G" row read back decodes to 1, so saving it writes "N".
    ASSERT_TRUE(SaveUser({added.id, "MARIA", "", DecodeAccessType("G"), {}}).ok);
    EXPECT_EQ(masterOf(added.id), "N");
}

TEST_F(Users, RefusesEmptyNamesAndPasswordsAndReportsFailedSaves)
{
    // A name of only spaces counts as missing, like an empty one.
    EXPECT_EQ(SaveUser({std::nullopt, "   ", "1", 0, {}}).message, kUserNameMissing);
    EXPECT_EQ(SaveUser({std::nullopt, "ANA", "  ", 0, {}}).message, kUserPasswordMissing);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST").toInt(), 0);

    // An old row without a password cannot be saved without one.
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (500, 'VELHO', NULL, 'S', 0)");
    // The kept-password rule needs a stored password to keep; a NULL one is refused.
    EXPECT_EQ(SaveUser({500, "VELHO", "", 0, {}}).message, kUserPasswordMissing);
    // The name is checked even when the row exists and a password is typed.
    EXPECT_EQ(SaveUser({500, "", "X", 0, {}}).message, kUserNameMissing);

    // A name longer than NOME is refused before the database sees it, nothing written.
    const UserChange tooLong = SaveUser({std::nullopt, "A NAME OF TWENTY-ONE", "1", 0, {}});
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.message, kUserNameTooLong);
    // A user deleted by another workstation meanwhile.
    const UserChange gone = SaveUser({999, "NINGUEM", "1", 0, {}});
    EXPECT_FALSE(gone.ok);
    EXPECT_TRUE(gone.message.startsWith("Não foi possível gravar o usuário.")) << gone.message.toStdString();
    // The single row is the one inserted with id 500; none of the refused saves added a row.
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST").toInt(), 1);
}

TEST_F(Users, TheLastManagerCanBeNeitherDeletedNorDemoted)
{
    const int boss = SaveUser({std::nullopt, "CHEFE", "1", 0, {}}).id;
    // Access type 1 with the first tick makes an employee with CHAVE 1.
    const int clerk = SaveUser({std::nullopt, "CAIXA", "2", 1, {true, false, false, false, false, false}}).id;
    ASSERT_GT(boss, 0);
    ASSERT_GT(clerk, 0);

    EXPECT_EQ(DeleteUser(boss).message, kLastManagerKept);
    EXPECT_EQ(SaveUser({boss, "CHEFE", "", 1, {}}).message, kLastManagerKept);
    EXPECT_EQ(masterOf(boss), "S");
    // Keeping access type 0 while changing the ticks passes, because the row stays a manager.
    EXPECT_TRUE(SaveUser({boss, "CHEFE", "", 0, {true, true, false, false, false, false}}).ok); // still a manager

    // With a second manager either may go.
    ASSERT_TRUE(SaveUser({clerk, "CAIXA", "", 0, {}}).ok);
    // Demoting is allowed now that CAIXA is also a manager.
    EXPECT_TRUE(SaveUser({boss, "CHEFE", "", 1, {}}).ok);
    // After the demotion CAIXA is the only manager left, so the guard now protects it.
    EXPECT_EQ(DeleteUser(clerk).message, kLastManagerKept);
    EXPECT_TRUE(DeleteUser(boss).ok);
    EXPECT_EQ(ListUsers().size(), 1);
}

} // namespace
