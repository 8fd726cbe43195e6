// Test entry shared by every test binary: an application object (offscreen for windows),
// a fresh root folder with a fresh embedded database, the connection and tables modules.
#include "support/TestDatabase.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/DatabaseCreator.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "core/ui/Portuguese.h"
#include "core/ui/SalonApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testdb {
QString& rootRef();
}

int main(int argc, char** argv)
{
    QTemporaryDir tmp(QDir::tempPath() + "/salon-test-XXXXXX");
    if (!tmp.isValid())
        return 3;
    // Windows are tried on the screen the salon's workstations have: 1366 x 768.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = tmp.path() + "/screen.json";
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "salon", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    }
    testdb::rootRef() = tmp.path();
    // The machine's server is reached with its installation's password, read before the
    // test's root folder takes the installation's place.
    testdb::TakeServerCredentials();
    qputenv("MORLEST_ROOT", tmp.path().toUtf8());
    PortugueseSystemLocale machine;  // as the program does: windows are tried in Portuguese
    SalonApplication app(argc, argv);
    machine.release();
    UsePortuguese();
    ::testing::InitGoogleTest(&argc, argv);

    QDir().mkpath(tmp.path() + "/varar");
    testdb::WriteServerCredentials();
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
