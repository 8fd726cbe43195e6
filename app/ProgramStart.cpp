#include "app/ProgramStart.h"

#include "app/WindowRegistry.h"

#include "core/data/Paths.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "core/ui/UnitErro.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardPaths>

namespace {
// The named mutex of the original workstations, as a lock file in the runtime folder.
QString instanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + "/InstanciaIniciadaVelkia26.lock";
}
}

int RunProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLockFile guard(instanceLockPath());
    guard.setStaleLockTime(0);
    if (!guard.tryLock(0)) {
        QMessageBox::warning(nullptr, "ATENÇÃO", "Ja existe uma copia do programa em execução.",
                             QMessageBox::Yes | QMessageBox::No);
        return 1;
    }
    app.setApplicationName("Velkia 26 Plus");

    TLOGON logon;
    const TLOGON::ConnectResult r = logon.Connect([](const QString& addressLine, const QString&) {
        TFormErro erro(addressLine);
        erro.exec();
        return erro.connectChosen() ? TLOGON::FailureChoice::ConnectLocal : TLOGON::FailureChoice::Abort;
    });
    if (r.aborted)
        return 1;
    if (!r.connected) {
        // Without the database nothing of the program can work: say which and why, and end.
        QMessageBox::critical(nullptr, "ATENÇÃO",
                              "Não foi possível abrir o banco de dados\n" + r.databaseName + "\n\n" + r.error);
        return 1;
    }
    TTabela tabela;
    RegisterAllWindows();
    UpgradeSchema();

    QMainWindow main;
    main.setWindowTitle("Velkia Salão de Beleza 26");
    main.showMaximized();
    return app.exec();
}
