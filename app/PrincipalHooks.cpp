/*
 * Builds the default hooks the main window calls for login, picture choice, calculator start and
 * calendar, each a lambda over the real window, dialog or process.
 */
#include "app/UnitPrincipal.h"

#include "admin/UnSenha.h"
#include "core/ui/UnitCalender.h"

#include <QFileDialog>
#include <QProcess>

PrincipalHooks DefaultPrincipalHooks()
{
    PrincipalHooks h;
    h.login = [](QWidget* parent) {
        const LoginResult r = RunLoginWindow(parent);
        // Quitting and running out of attempts both become the answer's third field.
        return LoginAnswer{r.LoggedUserName, r.LoggedUserMaster, r.quit || r.attemptsExhausted};
    };
    h.choosePicture = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, "Imagem Central", QString(),
                                            "Imagens (*.jpg *.jpeg *.png *.bmp *.gif);;Todos os arquivos (*)");
    };
    h.startCalculator = [](const QString& command) {
        QStringList args = QProcess::splitCommand(command);
        // A command that splits into nothing starts no process and reports false.
        if (args.isEmpty())
            return false;
        const QString program = args.takeFirst();
        return QProcess::startDetached(program, args);
    };
    h.openCalendar = [](QWidget* parent) { OpenCalendarOnce(parent); };
    return h;
}
