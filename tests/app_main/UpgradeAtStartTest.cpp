// The first start on an older salon's database while an older workstation is in the middle
// of an edit: the upgrade does not wait for it, the start reaches the login with every
// window working as it will once the upgrade is done, and what the upgrade left is done at
// the next start.
#include "MainWindowSupport.h"
#include "admin/LoginCheck.h"
#include "core/data/LookupQueries.h"
#include "core/data/PasswordHash.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "stock/ProductCatalogue.h"
#include "core/ui/uMensagem.h"
#include "support/HeldRow.h"
#include "support/OldDatabase.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
// The program's connection on another database for the length of a test.
struct UseDatabase {
    explicit UseDatabase(const QString& path) { EXPECT_TRUE(LOGON->ConnectTo(path).connected); }
    ~UseDatabase() { LOGON->ConnectTo(testdb::DatabasePath()); }
};

// The codes the product search lists for a typed name.
QStringList productsFound(const QString& typed)
{
    ProductLookup lookup;
    lookup.open();
    lookup.search(typed);
    QStringList codes;
    for (int r = 0; r < lookup.rows().rowCount(); ++r)
        codes << lookup.rows().text(r, "CODIGO");
    return codes;
}

// What a start would have changed: each row's version (any write gives a new one), the
// record formats and the indexes.
QStringList writtenState()
{
    QStringList state;
    for (const char* table : {"PRODUTOS", "MORLEST", "FORMAPAGA", "VENDEDOR"}) {
        QSqlQuery q = ExecSql(QString("SELECT ID, RDB$RECORD_VERSION FROM %1 ORDER BY ID").arg(table));
        while (q.next())
            state << QString("%1 %2 %3").arg(table, q.value(0).toString(), q.value(1).toString());
    }
    state << "formats " + ScalarSql("SELECT COUNT(*) FROM RDB$FORMATS").toString();
    state << "indexes " + ScalarSql("SELECT COUNT(*) FROM RDB$INDICES").toString();
    return state;
}
}

TEST(UpgradeAtStart, HeldRowsKeepNeitherTheStartNorTheSignInWaitingAndTheNextStartFinishes)
{
    const QString path = testdb::CreateOldWayExtraDatabase("old-salon-at-start.fdb");
    UseDatabase use(path);
    const QString product = "INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, ESTGERAL) VALUES (?, ?, ?, ?, ?)";
    ExecSql(product, {1, "10", "SHAMPOO", 25.9, 12.3});
    ExecSql(product, {2, "11", "ESMALTE VERMELHO", 8.5, 1000.1});
    ExecSql(product, {3, "12", "ESMALTE BASE", 7.0, 3.0});
    ResetSession();
    MainWindowRig rig;
    ScopedMessageAnswerer messages;
    {
        // Held for a minute at most: a start or a sign-in that waits for them takes that long.
        testdb::HeldRow heldProduct(path, "UPDATE PRODUTOS SET NOME = 'SHAMPOO NEUTRO' WHERE ID = 1");
        testdb::HeldRow heldUser(path, "UPDATE MORLEST SET MASTER = MASTER WHERE ID = 1");
        ASSERT_TRUE(heldProduct.held() && heldUser.held());
        QElapsedTimer elapsed;
        qint64 toLogin = -1, signIn = -1;
        QStringList shampoo, esmalte, opening;
        QString catalogueType;
        LoginStep step;
        PrincipalHooks hooks = rig.hooks();
        hooks.login = [&](QWidget*) {
            toLogin = elapsed.elapsed();
            // The old products are found while their type is still to be filled.
            shampoo = productsFound("shampoo");
            esmalte = productsFound("esmalte");
            ProductLookup lookup;
            lookup.open();
            for (int r = 0; r < lookup.rows().rowCount(); ++r)
                opening << lookup.rows().text(r, "CODIGO");
            // The catalogue shows them with the type they will get.
            catalogue::ProductCatalogue products;
            products.open();
            catalogueType = products.fields().type;
            products.close();
            // The held user signs in with the first-access password still in the clear.
            QElapsedTimer confirm;
            confirm.start();
            BeginLogin(Session());
            step = ConfirmLogin("morlest", "5807", Session());
            signIn = confirm.elapsed();
            return LoginAnswer{step.user.name, step.user.master};
        };
        rig.window = std::make_unique<TFormPrincipal>(hooks);
        elapsed.start();
        EXPECT_EQ(rig.window->Startup(), AfterLogin::MainWindow);
        // One short wait for the whole upgrade, not one for each step that met a held row
        // (each of those would end 1 to 2 s after it began: four, 4 s at least).
        EXPECT_GE(toLogin, 0);
        EXPECT_LT(toLogin, 4000);
        EXPECT_EQ(shampoo, QStringList({"10"}));
        EXPECT_EQ(esmalte, QStringList({"12", "11"})); // by name
        EXPECT_EQ(opening, QStringList({"12", "11", "10"}));
        EXPECT_EQ(catalogueType, catalogue::kTypeSale);
        EXPECT_EQ(step.outcome, LoginOutcome::LoggedIn);
        EXPECT_LT(signIn, 1000);
        // What met the held rows was left for later.
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS NULL").toInt(), 3);
        EXPECT_EQ(ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = 1").toString(), "5807");
        rig.window.reset();
    }
    // The next start finishes every step: the old products are on sale, the password is
    // hashed, the stock reads as the older installation showed it.
    rig.loginAnswer = {"MORLEST", "S"};
    EXPECT_EQ(rig.make().Startup(), AfterLogin::MainWindow);
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS DISTINCT FROM 'Vendas'").toInt(), 0);
    const QString password = ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = 1").toString();
    EXPECT_TRUE(IsPasswordHash(password) && VerifyPassword(password, "5807"));
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 12.3);
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 2").toDouble(), 1000.1);
    EXPECT_EQ(ScalarSql("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), "SHAMPOO");
    EXPECT_EQ(productsFound("esmalte"), QStringList({"12", "11"}));
    rig.window.reset();
    // A later start changes nothing.
    const QStringList finished = writtenState();
    EXPECT_EQ(rig.make().Startup(), AfterLogin::MainWindow);
    EXPECT_EQ(writtenState(), finished);
    EXPECT_TRUE(messages.calls().isEmpty());
    rig.window.reset();
}

