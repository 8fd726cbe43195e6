// The first start on an older salon's database while an older workstation is in the middle
// of an edit: the upgrade does not wait for it, the start reaches the login, and what the
// upgrade left is done at the next start.
#include "MainWindowSupport.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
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
}

TEST(UpgradeAtStart, AHeldProductRowDoesNotKeepTheStartFromTheLogin)
{
    const QString path = testdb::CreateOldWayExtraDatabase("old-salon-at-start.fdb");
    UseDatabase use(path);
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (1, '10', 'SHAMPOO', 12.3)");
    ResetSession();
    MainWindowRig rig;
    rig.loginAnswer = {"MARIA", "S"};
    ScopedMessageAnswerer messages;
    {
        // Held for a minute at most: a start that waits for it takes that long.
        testdb::HeldRow product(path, "UPDATE PRODUTOS SET NOME = 'SHAMPOO NEUTRO' WHERE ID = 1");
        ASSERT_TRUE(product.held());
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(rig.make().Startup(), AfterLogin::MainWindow);
        EXPECT_LT(elapsed.elapsed(), 30000);
        EXPECT_EQ(rig.loginCalls, 1);
        EXPECT_TRUE(ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE ID = 1").isNull());
        rig.window.reset();
    }
    // The next start gives the old product its type: it is on sale.
    EXPECT_EQ(rig.make().Startup(), AfterLogin::MainWindow);
    EXPECT_EQ(rig.loginCalls, 2);
    EXPECT_EQ(ScalarSql("SELECT TIPOPROD FROM PRODUTOS WHERE ID = 1").toString(), "Vendas");
    EXPECT_EQ(ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 12.3);
    EXPECT_TRUE(messages.calls().isEmpty());
    rig.window.reset();
}
