#include "app/ProgramStart.h"

#include "app/TerminationSignals.h"
#include "app/UnitPrincipal.h"
#include "app/WindowRegistry.h"

#include "core/data/Paths.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "core/ui/Portuguese.h"
#include "core/ui/SalonApplication.h"
#include "core/ui/UnitErro.h"
#include "core/ui/uMensagem.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

namespace {
// The named mutex of the older Windows installations, as a lock file in the runtime folder.
QString instanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + "/InstanciaIniciadaVelkia26.lock";
}
}

TLOGON::ConnectResult ConnectAtStart(TLOGON& logon)
{
    return logon.Connect([](const QString& addressLine, ConnectionFailure failure) {
        InstallTerminationSignals();
        TFormErro erro(addressLine, ConnectionFailureText(failure), ConnectionFailureAdvice(failure));
        erro.exec();
        return erro.connectChosen() ? TLOGON::FailureChoice::ConnectLocal : TLOGON::FailureChoice::Abort;
    });
}

int RunProgram(int argc, char** argv)
{
    PortugueseSystemLocale machine;
    SalonApplication app(argc, argv);
    machine.release();
    UsePortuguese();
    QLockFile guard(instanceLockPath());
    guard.setStaleLockTime(0);
    if (!guard.tryLock(0)) {
        ShowMessageForm("ATENÇÃO", "Ja existe uma copia do programa em execução.", "2", "");
        return 1;
    }
    app.setApplicationName("Velkia 26 Plus");
    InstallTerminationSignals([&guard] { guard.unlock(); });

    TLOGON logon;
    const TLOGON::ConnectResult r = ConnectAtStart(logon);
    InstallTerminationSignals();
    if (r.aborted)
        return 1;
    if (!r.connected) {
        // Without the database nothing of the program can work: say which and why, and end.
        QMessageBox::critical(nullptr, "ATENÇÃO",
                              "Não foi possível abrir o banco de dados\n" + r.databaseName + "\n\n" +
                                  ConnectionFailureText(r.failure));
        return 1;
    }
    TTabela tabela;
    RegisterAllWindows();

    // The main window's creation does the rest of the start-up, the schema upgrade and the
    // login included; nobody logged in ends the program here.
    TFormPrincipal main;
    if (main.Startup() == AfterLogin::End)
        return 0;
    main.ShowMain();
    return app.exec();
}
