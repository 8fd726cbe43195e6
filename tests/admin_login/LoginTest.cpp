#include "admin/LoginCheck.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/PasswordHash.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "core/data/UserAuth.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Writes a user row; the password stored as given (a hash, or an old clear password).
int addUser(const QString& name, const QString& storedPassword, const QString& master, int chave)
{
    const int id = NextGeneratorId("MORLEST");
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (?, ?, ?, ?, ?)",
            {id, name, storedPassword, master, chave});
    return id;
}

QString storedPassword(int id) { return ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = ?", {id}).toString(); }

class Login : public ::testing::Test {
protected:
    void SetUp() override { testdb::ClearTables({"MORLEST"}); }
};

TEST_F(Login, NameAndPasswordIgnoreCaseAndBlanksAndTheLastMatchingRowWins)
{
    const int ana1 = addUser("ana", HashPassword("abc1"), "N", 1);
    addUser("MARIA", HashPassword("x"), "S", 63);
    const int ana2 = addUser(" ANA ", HashPassword("ABC1"), "S", 12);
    const int ana3 = addUser("Ana", HashPassword("OTHER"), "N", 32); // same name, other password

    const struct {
        const char* name;
        const char* password;
        int expectedId; // 0: refused
    } cases[] = {
        {"ANA", "ABC1", ana2},     {"  ana", "abc1  ", ana2}, {"ANA", "OTHER", ana3},
        {"ANA", "ABC", 0},         {"AN", "ABC1", 0},         {"ANA ABC1", "", 0},
        {"MARIA", "ABC1", 0},      {"", "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<UserRecord> u = AuthenticateUser(c.name, c.password);
        EXPECT_EQ(u ? u->id : 0, c.expectedId) << c.name << " / " << c.password;
    }
    // The later row's MASTER and CHAVE are the ones recorded.
    const std::optional<UserRecord> u = AuthenticateUser("ana", "abc1");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->master, "S");
    EXPECT_EQ(u->rights, 12);
    EXPECT_EQ(u->name, " ANA ");
    (void)ana1;

    // A name longer than the column is simply not found.
    EXPECT_FALSE(AuthenticateUser("A NAME FAR LONGER THAN FIFTEEN LETTERS", "ABC1"));
    EXPECT_FALSE(AuthenticateUser(QString(300, 'A'), "ABC1"));
}

TEST_F(Login, AClearPasswordSignsInOnceAndIsRewrittenAsAHash)
{
    const int id = addUser("JOAO", "  senha7 ", "N", 2); // an old row, as the entry fields stored it
    EXPECT_FALSE(AuthenticateUser("JOAO", "SENHA8"));
    EXPECT_EQ(storedPassword(id), "  senha7 ");

    const std::optional<UserRecord> u = AuthenticateUser("joao", "SENHA7");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->id, id);
    const QString stored = storedPassword(id);
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("SENHA7", Qt::CaseInsensitive));
    EXPECT_TRUE(AuthenticateUser("JOAO", "senha7"));
    EXPECT_FALSE(AuthenticateUser("JOAO", "SENHA8"));

}

// Another workstation holds the row (in the middle of an edit) when a user with an old clear
// password signs in: the sign-in does not wait for it, and the hash is written at a later
// sign-in.
TEST_F(Login, AHeldClearPasswordRowSignsInAtOnceAndIsHashedLater)
{
    const int id = addUser("LUCIA", "SENHA9", "N", 2);
    {
        // Held for a minute at most: a sign-in that waits for it takes that long.
        testdb::HeldRow held(testdb::DatabasePath(),
                             QString("UPDATE MORLEST SET MASTER = MASTER WHERE ID = %1").arg(id));
        ASSERT_TRUE(held.held());
        QElapsedTimer elapsed;
        elapsed.start();
        const std::optional<UserRecord> u = AuthenticateUser("lucia", "senha9");
        EXPECT_LT(elapsed.elapsed(), 1000);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->id, id);
        EXPECT_EQ(storedPassword(id), "SENHA9");
    }
    ASSERT_TRUE(AuthenticateUser("LUCIA", "SENHA9"));
    EXPECT_TRUE(VerifyPassword(storedPassword(id), "SENHA9"));
    EXPECT_TRUE(IsPasswordHash(storedPassword(id)));
}

// Rows carried over from older databases without a password, or with neither name nor
// password, never let anyone in: a blank name or a blank password is always refused, and a
// refused attempt writes nothing.
TEST_F(Login, ABlankNameOrPasswordNeverSignsIn)
{
    const int nullPassword = addUser("CAIXA", QString(), "S", 63);
    const int emptyPassword = addUser("PEDRO", "", "S", 63);
    const int blankPassword = addUser("BIA", "   ", "S", 63);
    const int nothing = NextGeneratorId("MORLEST");
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (?, NULL, NULL, 'S', 63)", {nothing});
    const int emptyRow = addUser("", "", "S", 63);
    addUser("ANA", HashPassword("1"), "N", 0);

    const struct {
        const char* name;
        const char* password;
    } attempts[] = {
        {"CAIXA", ""}, {"CAIXA", "   "}, {"caixa", " "}, {"PEDRO", ""}, {"BIA", ""}, {"BIA", "   "},
        {"", ""},      {"  ", "  "},     {"", "X"},      {"", "1"},     {"ANA", ""}, {" ", "1"},
    };
    SalonSession s;
    for (const auto& a : attempts) {
        EXPECT_FALSE(AuthenticateUser(a.name, a.password)) << a.name << "|" << a.password;
        EXPECT_FALSE(ConfirmRestrictedSignIn(a.name, a.password, s)) << a.name << "|" << a.password;
        EXPECT_EQ(s.AccessGranted, "N");
    }
    BeginLogin(s);
    EXPECT_EQ(ConfirmLogin("", "", s).outcome, LoginOutcome::Refused);
    EXPECT_EQ(s.LoginAttemptCount, 1);

    EXPECT_TRUE(ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = ?", {nullPassword}).isNull());
    EXPECT_EQ(storedPassword(emptyPassword), "");
    EXPECT_EQ(storedPassword(blankPassword), "   ");
    EXPECT_TRUE(ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = ?", {nothing}).isNull());
    EXPECT_EQ(storedPassword(emptyRow), "");
    EXPECT_TRUE(AuthenticateUser("ana", "1")); // a real user still signs in
}

TEST_F(Login, TheFourthFailureEndsTheLoginAndASuccessRecordsTheRights)
{
    ExecSql("UPDATE EMPRESA SET EMPRESA = ?, ENDERECO = ?, CIDADE = ?, ESTADO = ?, CNPJ = ?, IESTADUAL = ?, FAX = ?, "
            "FISCAL = ?",
            {"VARAR BELA", "RUA A", "SALVADOR", "BA", "12.345", "678", "3333-4444", "N"});
    addUser("BETE", HashPassword("1"), "N", 40);
    SalonSession s;
    s.LoginAttemptCount = 7; // left by restricted-operation checks
    BeginLogin(s);

    EXPECT_EQ(ConfirmLogin("BETE", "1", s).outcome, LoginOutcome::LoggedIn);
    EXPECT_EQ(s.RightsMask, 40);
    EXPECT_EQ(s.CurrentUserRights, 40);
    EXPECT_EQ(s.CompanyName, "VARAR BELA");
    EXPECT_EQ(QStringList({s.CompanyAddress, s.CompanyCity, s.CompanyState, s.CompanyCnpj, s.CompanyIe, s.CompanyFax,
                           s.CompanyFiscal}),
              QStringList({"RUA A", "SALVADOR", "BA", "12.345", "678", "3333-4444", "N"}));

    BeginLogin(s);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const LoginStep step = ConfirmLogin("BETE", "2", s);
        EXPECT_EQ(step.outcome, LoginOutcome::Refused) << attempt;
    }
    EXPECT_EQ(s.LoginAttemptCount, 3);
    EXPECT_EQ(ConfirmLogin("BETE", "2", s).outcome, LoginOutcome::AttemptsExhausted);
    EXPECT_EQ(s.RightsMask, 40); // nothing recorded by a failure
}

TEST_F(Login, TheRestrictedOperationSignInAnswersMasterAndRights)
{
    addUser("GERENTE", HashPassword("9"), "S", 0);
    addUser("LIA", HashPassword("8"), "N", 8);
    SalonSession s;
    s.AccessGranted = "S";
    s.RightsMask = 99;

    EXPECT_FALSE(ConfirmRestrictedSignIn("LIA", "9", s));
    EXPECT_EQ(s.AccessGranted, "N");
    EXPECT_EQ(s.RightsMask, 99); // unchanged without a match
    EXPECT_EQ(s.LoginAttemptCount, 1);

    ASSERT_TRUE(ConfirmRestrictedSignIn("lia", "8", s));
    EXPECT_EQ(s.AccessGranted, "N");
    EXPECT_EQ(s.RightsMask, 8);
    ASSERT_TRUE(ConfirmRestrictedSignIn("GERENTE", "9", s));
    EXPECT_EQ(s.AccessGranted, "S");
    EXPECT_EQ(s.RightsMask, 0);
}

// Reconnects the shared module to another database for the duration of a test.
struct UseDatabase {
    explicit UseDatabase(const QString& path) { EXPECT_TRUE(LOGON->ConnectTo(path).connected); }
    ~UseDatabase() { LOGON->ConnectTo(testdb::DatabasePath()); }
};

TEST(FreshInstall, HoldsTheFirstAccessManagerHashedNamedBySettings)
{
    EXPECT_EQ(FirstAccessUser(), "MORLEST");
    EXPECT_EQ(FirstAccessPassword(), "5807");
    ASSERT_TRUE(SettingsFile::writeLines(FirstAccessSettingsPath(), {"ADMIN", " 9911 "}));
    const QString path = testdb::CreateExtraDatabase("fresh.fdb");
    EXPECT_EQ(FirstAccessUser(), "ADMIN");
    EXPECT_EQ(FirstAccessPassword(), "9911");
    // A blank line falls back to the default.
    ASSERT_TRUE(SettingsFile::writeLines(FirstAccessSettingsPath(), {"", "1234"}));
    EXPECT_EQ(FirstAccessUser(), "MORLEST");
    QFile::remove(FirstAccessSettingsPath());

    UseDatabase use(path);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST").toInt(), 1);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST WHERE SENHA NOT LIKE '$argon2id$%' OR SENHA IS NULL").toInt(), 0);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM MORLEST WHERE SENHA CONTAINING '9911'").toInt(), 0);
    const std::optional<UserRecord> u = AuthenticateUser("admin", "9911");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->master, "S"); // may open the users window
}

// Every user's SENHA by ID; NULL shown as "<null>".
QMap<int, QString> storedPasswords()
{
    QMap<int, QString> all;
    QSqlQuery q = ExecSql("SELECT ID, SENHA FROM MORLEST");
    while (q.next())
        all[q.value(0).toInt()] = q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString();
    return all;
}

int senhaWidth()
{
    return ScalarSql("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f "
                     "ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                     "WHERE r.RDB$RELATION_NAME = 'MORLEST' AND r.RDB$FIELD_NAME = 'SENHA'")
        .toInt();
}

// A database made the old way: no upgrade columns, SENHA ten letters wide, passwords in the
// clear. The first start widens the column and hashes every clear password; blank ones stay
// unusable, hashes are not touched and later starts change nothing.
TEST(SchemaUpgradePassword, OldDatabaseKeepsNoClearPasswordAfterTheFirstStart)
{
    const QString path = testdb::CreateExtraDatabase("oldusers.fdb");
    UseDatabase use(path);
    ExecSql("DROP TABLE MORLEST");
    ExecSql("CREATE TABLE MORLEST (ID INTEGER NOT NULL, NOME VARCHAR(15), SENHA VARCHAR(10), MASTER VARCHAR(1), "
            "RECEBER VARCHAR(1), ESTOQUE VARCHAR(1), PAGAR VARCHAR(1), CHAVE INTEGER, PRIMARY KEY (ID))");
    const struct {
        int id;
        const char* name;
        QVariant password; // as the old program stored it
        const char* typed; // what the user types; nullptr: no password is usable
    } users[] = {
        {1, "MORLEST", "5807", "5807"},
        {2, "ANA", " abc1 ", "ABC1"},
        {3, "CAIXA", "XY Z", "xy z"},
        {4, "JOAO", QVariant(), nullptr},
        {5, "PEDRO", "", nullptr},
        {6, "BIA", "   ", nullptr},
        {7, nullptr, QVariant(), nullptr}, // neither name nor password
    };
    for (const auto& u : users)
        ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (?, ?, ?, 'S', 63)",
                {u.id, u.name ? QVariant(QString(u.name)) : QVariant(), u.password});
    ASSERT_EQ(senhaWidth(), 10);

    EXPECT_EQ(UpgradeSchema().size(), 7); // the widening is not one of the added columns
    EXPECT_EQ(senhaWidth(), kUserPasswordColumnLength);
    const QMap<int, QString> first = storedPasswords();
    for (const auto& u : users) {
        if (u.typed) {
            EXPECT_TRUE(IsPasswordHash(first[u.id])) << u.id;
            EXPECT_TRUE(VerifyPassword(first[u.id], u.typed)) << u.id;
        } else {
            EXPECT_EQ(first[u.id], u.password.isNull() ? QString("<null>") : u.password.toString()) << u.id;
        }
    }

    // A second start changes nothing.
    EXPECT_FALSE(UpgradeUserPasswordColumn());
    EXPECT_EQ(UpgradeSchema(), QStringList());
    EXPECT_EQ(storedPasswords(), first);

    // A clear password left by an earlier version in the already wide column is hashed at the
    // next start; the hashes already there stay as they are.
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (8, 'LIA', '77', 'N', 0)");
    EXPECT_EQ(HashClearUserPasswords(), 1);
    QMap<int, QString> second = storedPasswords();
    EXPECT_TRUE(VerifyPassword(second.take(8), "77"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(HashClearUserPasswords(), 0);

    // Each user signs in with the old password.
    for (const auto& u : users) {
        if (u.typed) {
            EXPECT_EQ(AuthenticateUser(u.name, u.typed).value_or(UserRecord{}).id, u.id) << u.id;
        }
    }
    EXPECT_EQ(AuthenticateUser("lia", "77").value_or(UserRecord{}).id, 8);
}

} // namespace
