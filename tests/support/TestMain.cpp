// Test entry shared by every test binary: an application object (offscreen for windows),
// a fresh root folder with a fresh embedded database, the connection and tables modules.
#include "support/TestDatabase.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testdb {
QString& rootRef();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir tmp(QDir::tempPath() + "/salon-test-XXXXXX");
    if (!tmp.isValid())
        return 3;
    testdb::rootRef() = tmp.path();
    qputenv("MORLEST_ROOT", tmp.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    QDir().mkpath(tmp.path() + "/varar");
    try {
        CreateSuppliedDatabase(testdb::DatabasePath(), ConnectionSettings::defaultUser(),
                               ConnectionSettings::defaultPassword());
    } catch (const std::exception& e) {
        fprintf(stderr, "cannot create the test database: %s\n", e.what());
        return 3;
    }
    int rc = 0;
    {
        TLOGON logon;
        const auto r = logon.ConnectTo(testdb::DatabasePath());
        if (!r.connected) {
            fprintf(stderr, "cannot connect to the test database: %s\n", qPrintable(r.error));
            return 3;
        }
        // Tests work on the upgraded schema, as the program does after its first start.
        UpgradeSchema();
        TTabela tabela;
        rc = RUN_ALL_TESTS();
        tabela.closeAll();
    }
    QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    return rc;
}
